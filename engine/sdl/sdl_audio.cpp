#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"
#include "engine/sdl/library_messages.h"

namespace eng {

SdlAudio::SdlAudio() {
    routeLibraryMessagesToDebugLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("no sound: the audio system cannot start (%s)", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log::warning("no sound: no audio device opens (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log::warnOnce("music:" + path, "cannot play music " + path + ": " + Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        log::warnOnce("music:" + path, "cannot play music " + path + ": " + Mix_GetError());
}

void SdlAudio::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) log::warnOnce("effect:" + path, "cannot play effect " + path + ": " + Mix_GetError());
    effects_[path] = chunk;
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& path) {
    if (open_) effect(path);
}

void SdlAudio::playEffect(const std::string& path) {
    if (!open_) return;
    // Every channel busy is not an error worth a line: the effect is simply not heard.
    if (Mix_Chunk* chunk = effect(path)) Mix_PlayChannel(-1, chunk, 0);
}

bool SdlAudio::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }
bool SdlAudio::isMusicPaused() const { return open_ && Mix_PausedMusic() != 0; }

}  // namespace eng
