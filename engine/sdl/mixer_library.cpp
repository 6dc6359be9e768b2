/*
 * Fills a table of SDL2_mixer function pointers by name from the shared library and hands out one
 * table for the whole process, which the audio backend calls through instead of linking to the
 * mixer.
 */
#include "engine/sdl/mixer_library.h"

#include "engine/shared_library/shared_library.h"

namespace eng::mixer {

bool load(const char* file, Library& out, std::string& error) {
    // A function added to Library needs its line here too, or its pointer is not looked up; the
    // name must fit the member's signature, which the compiler cannot check.
    return loadFunctions(file, "the sound", out, error, [](SharedLibrary& library, Library& lib) {
        library.find("Mix_Init", lib.init);
        library.find("Mix_Quit", lib.quit);
        library.find("Mix_OpenAudio", lib.openAudio);
        library.find("Mix_CloseAudio", lib.closeAudio);
        library.find("Mix_QuerySpec", lib.querySpec);
        library.find("Mix_SetPostMix", lib.setPostMix);
        library.find("Mix_VolumeMusic", lib.volumeMusic);
        library.find("Mix_Volume", lib.volume);
        library.find("Mix_LoadMUS", lib.loadMusic);
        library.find("Mix_FreeMusic", lib.freeMusic);
        library.find("Mix_PlayMusic", lib.playMusic);
        library.find("Mix_HaltMusic", lib.haltMusic);
        library.find("Mix_PauseMusic", lib.pauseMusic);
        library.find("Mix_ResumeMusic", lib.resumeMusic);
        library.find("Mix_PausedMusic", lib.pausedMusic);
        library.find("Mix_PlayingMusic", lib.playingMusic);
        // This one reads from an SDL_RWops, so the caller opens the file itself.
        library.find("Mix_LoadWAV_RW", lib.loadWavFrom);
        library.find("Mix_FreeChunk", lib.freeChunk);
    });
}

const Library* library(std::string& error) {
    static LoadedOnFirstUse<Library> mixer(kLibraryFile, load);
    return mixer.get(error);
}

}  // namespace eng::mixer
