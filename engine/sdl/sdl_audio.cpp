/*
 * Plays music and effects through a mixer device that opens on its own thread. The opener's error
 * text travels through a promise; update() polls the future, joins the thread and calls settle(),
 * which either goes silent or sets up the mixdown and replays the requests kept meanwhile. From
 * then on SDL_mixer streams the music, while effects go as samples to the mixdown, which runs in
 * the audio callback. Stops, pauses and changes of piece only begin a fade, and a later update()
 * completes them. mixLock_ guards the mixdown; the other playback state stays with the calling
 * thread.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/sdl/library_messages.h"
#include "engine/sdl/mixer_library.h"

namespace eng {

// Each failure undoes what was started before it, so a non-empty result leaves nothing for the
// destructor to close.
std::string SdlAudio::openDevice() {
    std::string error;
    const mixer::Library* mix = mixer::library(error);
    if (!mix) return error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("the audio system cannot start (") + SDL_GetError() + ")";
    mix->init(MIX_INIT_MP3 | MIX_INIT_OGG);  // the effects are MP3, the music Ogg Vorbis
    // A buffer of 2048 frames at 44100 Hz is about 46 ms of sound.
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The reason is read before the shutdown calls, which could replace SDL's error text.
        error = std::string("no audio device opens (") + SDL_GetError() + ")";
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return {};
}

// The future comes from opened_, so opened_ must stay declared before opening_: members are
// initialised in that order.
SdlAudio::SdlAudio(Opener open, Start start) : opener_(std::move(open)), opening_(opened_.get_future()) {
    if (start == Start::now) startOpening();
}

void SdlAudio::startOpening() {
    if (started_) return;
    started_ = true;
    // Done before the thread starts, so that the driver's probe already prints to the log.
    routeLibraryMessagesToDebugLog();
    thread_ = SDL_CreateThread(runOpening, "escape1-audio", this);
    // Without a thread the promise is fulfilled here; otherwise waitUntilSettled() would block
    // forever.
    if (!thread_) opened_.set_value(std::string("no thread can open the audio device (") + SDL_GetError() + ")");
}

// Runs on the opening thread and touches only the opener and the promise; the rest is set up later
// by settle() on the caller's thread.
int SdlAudio::runOpening(void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->opened_.set_value(audio->opener_());
    return 0;
}

SdlAudio::~SdlAudio() {
    if (!started_) return;
    waitUntilSettled();
    if (!open_) return;
    // The callback lets go of the effects' samples before they are freed.
    mix_->setPostMix(nullptr, nullptr);
    mix_->haltMusic();
    if (music_) mix_->freeMusic(music_);
    for (auto& [path, chunk] : effects_)
        if (chunk) mix_->freeChunk(chunk);
    // Music and effects are freed while the device is still open; then openDevice()'s steps are
    // undone in reverse.
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread. With two channels a frame is 4 bytes, so a stream of 8192 bytes is
// 2048 frames.
void SdlAudio::mixDown(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->mixLock_);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(audio->channels_);
    audio->mixdown_->process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
}

bool SdlAudio::update() {
    if (settled_) {
        if (open_ && afterFade_ != AfterFade::nothing) finishFade();
        return true;
    }
    // A wait of zero seconds only polls, so a frame is not held up. Before startOpening() nothing
    // fulfils the promise, and this returns false as well.
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (thread_) SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    settle(opening_.get());
    return true;
}

void SdlAudio::waitUntilSettled() {
    if (settled_) return;
    // An opening put off until later must start now, or the wait below would not end.
    startOpening();
    opening_.wait();
    update();
}

void SdlAudio::settle(const std::string& error) {
    // Set first because the calls below go through update() again; it must not take the future's
    // value a second time.
    settled_ = true;
    std::string why = error;
    // The opening loaded the mixer; one that opened without it (a test's) is as good as silent.
    if (why.empty()) mix_ = mixer::library(why);
    open_ = why.empty();
    std::optional<KeptMusic> music = std::move(keptMusic_);
    std::set<std::string> preloads = std::move(keptPreloads_);
    // An optional that was moved from still holds a value, so it is cleared by hand.
    keptMusic_.reset();
    if (!open_) {
        log::warning("no sound: %s", why.c_str());
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may have opened with another rate or channel count than asked for; the mixdown
    // and the frame sizes follow the real ones.
    mix_->querySpec(&rate, &format, &channels);
    channels_ = channels;
    mixdown_ = std::make_unique<Mixdown>(rate, channels);
    // Every voice plays at full level; the mixdown applies the player's volume, ramped.
    mix_->volumeMusic(MIX_MAX_VOLUME);
    mix_->volume(-1, MIX_MAX_VOLUME);
    // Installed only once mixdown_ exists, since the callback uses it without a check.
    mix_->setPostMix(mixDown, this);
    applyVolume();
    for (const std::string& path : preloads) effect(path);
    if (!music) return;
    playMusic(music->path, music->loop);
    if (music->paused) pauseMusic();
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!update()) {
        // A later request replaces the earlier one: only the last piece asked for starts.
        keptMusic_ = KeptMusic{path, loop, false};
        return;
    }
    if (!open_) return;
    playing_ = true;
    paused_ = false;
    {
        // Released before any mixer call: SDL holds its audio lock while the callback waits for
        // mixLock_, so calling the mixer with mixLock_ held could deadlock. The other methods keep
        // to the same order.
        std::lock_guard lock(mixLock_);
        if (!music_ || mixdown_->musicSilent()) {
            nextMusic_.reset();
            afterFade_ = AfterFade::nothing;
        } else {
            // The piece before fades out first; the new one starts from its first sample after.
            nextMusic_ = KeptMusic{path, loop, false};
            mixdown_->fadeMusicOut();
            afterFade_ = AfterFade::next;
            return;
        }
    }
    haltMusic();
    startMusic(path, loop, false);
}

// Callers halt the old music first, as music_ is overwritten here.
void SdlAudio::startMusic(const std::string& path, bool loop, bool paused) {
    music_ = mix_->loadMusic(path.c_str());
    if (!music_) {
        log::warnOnce("music:" + path, "cannot play music " + path + ": " + SDL_GetError());
        playing_ = false;
        return;
    }
    // Started while silent, then faded in: the callback in between mixes it at nothing.
    if (mix_->playMusic(music_, loop ? -1 : 0) != 0) {
        // The loaded piece stays in music_ and is freed by the next haltMusic() or the destructor.
        log::warnOnce("music:" + path, "cannot play music " + path + ": " + SDL_GetError());
        playing_ = false;
        return;
    }
    // The mixdown is left silent; resumeMusic() fades it in.
    if (paused) {
        mix_->pauseMusic();
        return;
    }
    std::lock_guard lock(mixLock_);
    mixdown_->startMusic();
}

void SdlAudio::haltMusic() {
    mix_->haltMusic();
    if (music_) mix_->freeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::fadeOutThen(AfterFade after) {
    std::lock_guard lock(mixLock_);
    mixdown_->fadeMusicOut();
    afterFade_ = after;
}

// Once the music has faded out, the mixer does what was asked: stops it, pauses it, or starts the
// next piece.
void SdlAudio::finishFade() {
    {
        std::lock_guard lock(mixLock_);
        // Still audible: the next update() looks again.
        if (!mixdown_->musicSilent()) return;
    }
    const AfterFade after = std::exchange(afterFade_, AfterFade::nothing);
    if (after == AfterFade::pause) {
        mix_->pauseMusic();
        return;
    }
    haltMusic();
    if (after != AfterFade::next || !nextMusic_) return;
    const KeptMusic next = *std::exchange(nextMusic_, std::nullopt);
    // Takes paused_ as it is now, so a pause or resume made during the fade counts.
    startMusic(next.path, next.loop, paused_);
}

void SdlAudio::stopMusic() {
    if (!update()) keptMusic_.reset();
    if (!open_) return;
    playing_ = paused_ = false;
    // Also drops a piece that was waiting for the fade, so it does not start after the stop.
    nextMusic_.reset();
    if (music_) fadeOutThen(AfterFade::stop);
}

void SdlAudio::pauseMusic() {
    if (!update() && keptMusic_) keptMusic_->paused = true;
    if (!open_ || !playing_) return;
    paused_ = true;
    // A change of piece under way goes on; the next piece then starts paused.
    if (afterFade_ != AfterFade::next) fadeOutThen(AfterFade::pause);
}

void SdlAudio::resumeMusic() {
    if (!update() && keptMusic_) keptMusic_->paused = false;
    if (!open_ || !playing_) return;
    paused_ = false;
    // The waiting piece reads paused_ when it starts, so clearing the flag is enough.
    if (afterFade_ == AfterFade::next) return;
    if (afterFade_ == AfterFade::pause) afterFade_ = AfterFade::nothing;  // not paused yet: fades back
    if (mix_->pausedMusic()) mix_->resumeMusic();
    std::lock_guard lock(mixLock_);
    mixdown_->fadeMusicIn();
}

// Needs the open device, since the mixer converts the samples to its format. A failed file is kept
// as null and not tried again.
Mix_Chunk* SdlAudio::effect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    Mix_Chunk* chunk = mix_->loadWavFrom(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) log::warnOnce("effect:" + path, "cannot play effect " + path + ": " + SDL_GetError());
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
    // Too many at once is not an error worth a line: the effect is simply not heard.
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return;
    // The chunk's length is in bytes: 176400 bytes in stereo are 44100 frames.
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    std::lock_guard lock(mixLock_);
    mixdown_->addEffect(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / frameBytes);
}

void SdlAudio::setVolume(const Volume& volume) {
    // Kept even while opening; settle() applies it.
    volume_ = volume;
    if (update() && open_) applyVolume();
}

void SdlAudio::applyVolume() {
    std::lock_guard lock(mixLock_);
    mixdown_->setVolumes(volume_.musicGain(), volume_.effectsGain());
}

// A waiting piece counts as playing even if the old one ended during its fade. After a stop this
// is false at once, though the fade may still sound.
bool SdlAudio::isMusicPlaying() const { return open_ && playing_ && (nextMusic_ || mix_->playingMusic() != 0); }
bool SdlAudio::isMusicPaused() const { return isMusicPlaying() && paused_; }
// Adding 0.5 rounds to the nearest step: a gain of 0.7 gives 89.6, so 90.
int SdlAudio::musicVolume() const { return open_ ? static_cast<int>(volume_.musicGain() * MIX_MAX_VOLUME + 0.5f) : 0; }
int SdlAudio::effectVolume() const { return open_ ? static_cast<int>(volume_.effectsGain() * MIX_MAX_VOLUME + 0.5f) : 0; }

}  // namespace eng
