// SDL2_mixer, loaded on the audio device's opening thread rather than with the program: Debian's
// mixer brings its codecs' libraries (MOD, MIDI with its synthesiser and GLib, FLAC, Opus, MP3 ...),
// which made up a sixth of the libraries loaded before the first frame.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace eng::mixer {

// The functions of SDL2_mixer the audio backend calls (Mix_GetError is SDL's own SDL_GetError).
struct Library {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_SetPostMix) setPostMix;
    decltype(&::Mix_VolumeMusic) volumeMusic;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_LoadMUS) loadMusic;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_PausedMusic) pausedMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_LoadWAV_RW) loadWavFrom;
    decltype(&::Mix_FreeChunk) freeChunk;
};

// The system's SDL2_mixer.
inline constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

// Opens the shared library `file` and finds every function; false with `error` naming the file (and
// the missing function) when it cannot.
bool load(const char* file, Library& out, std::string& error);

// SDL2_mixer, loaded at the first call (on any thread) and kept; null with `error` set when it cannot be.
const Library* library(std::string& error);

}  // namespace eng::mixer
