#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/sdl/library_messages.h"

namespace eng {

std::string SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("the audio system cannot start (") + SDL_GetError() + ")";
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        std::string error = std::string("no audio device opens (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return {};
}

SdlAudio::SdlAudio(Opener open) : opener_(std::move(open)), opening_(opened_.get_future()) {
    routeLibraryMessagesToDebugLog();
    thread_ = SDL_CreateThread(runOpening, "escape1-audio", this);
    if (!thread_) opened_.set_value(std::string("no thread can open the audio device (") + SDL_GetError() + ")");
}

int SdlAudio::runOpening(void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->opened_.set_value(audio->opener_());
    return 0;
}

SdlAudio::~SdlAudio() {
    waitUntilSettled();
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

bool SdlAudio::update() {
    if (settled_) return true;
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    settle(opening_.get());
    return true;
}

void SdlAudio::waitUntilSettled() {
    if (settled_) return;
    opening_.wait();
    update();
}

void SdlAudio::settle(const std::string& error) {
    settled_ = true;
    open_ = error.empty();
    std::optional<KeptMusic> music = std::move(keptMusic_);
    std::set<std::string> preloads = std::move(keptPreloads_);
    keptMusic_.reset();
    if (!open_) {
        log::warning("no sound: %s", error.c_str());
        return;
    }
    applyVolume();
    for (const std::string& path : preloads) effect(path);
    if (!music) return;
    playMusic(music->path, music->loop);
    if (music->paused) pauseMusic();
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!update()) {
        keptMusic_ = KeptMusic{path, loop, false};
        return;
    }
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
    if (!update()) keptMusic_.reset();
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::pauseMusic() {
    if (!update() && keptMusic_) keptMusic_->paused = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (!update() && keptMusic_) keptMusic_->paused = false;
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
    if (!update()) keptPreloads_.insert(path);
    if (open_) effect(path);
}

void SdlAudio::playEffect(const std::string& path) {
    // While the device opens an effect is dropped: it belongs to its moment.
    if (!update() || !open_) return;
    // Every channel busy is not an error worth a line: the effect is simply not heard.
    if (Mix_Chunk* chunk = effect(path)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::setVolume(const Volume& volume) {
    volume_ = volume;
    if (update() && open_) applyVolume();
}

void SdlAudio::applyVolume() {
    Mix_VolumeMusic(static_cast<int>(volume_.musicGain() * MIX_MAX_VOLUME + 0.5f));
    Mix_Volume(-1, static_cast<int>(volume_.effectsGain() * MIX_MAX_VOLUME + 0.5f));
}

bool SdlAudio::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }
bool SdlAudio::isMusicPaused() const { return open_ && Mix_PausedMusic() != 0; }
int SdlAudio::musicVolume() const { return open_ ? Mix_VolumeMusic(-1) : 0; }
int SdlAudio::effectVolume() const { return open_ ? Mix_Volume(-1, -1) : 0; }

}  // namespace eng
