// The audio seam on SDL2_mixer: music streamed (looped or once, paused, resumed), effects decoded
// once and kept, the player's volume applied to both. The mixer's last stage (engine/audio/mixdown.h)
// fades the music in on a start and out on a stop, a pause or a change of piece, mixes the effects
// and ramps the volume, so that none of them clicks; a stop or a pause takes effect on the mixer once
// its fade is over (seen by update(), each frame).
//
// The output device is the one SDL_AUDIODRIVER selects, opened on a thread of its own so that the
// first frame does not wait for the driver's probe (which takes a tenth of a second or more, most
// of all when it fails), nor for the mixer's library, which that thread loads (mixer_library.h). Until the opening has settled, effects are dropped as on a machine without
// sound, and the music asked for last (with its pause) is kept and started once the device is open.
// When no device opens, or the mixer cannot be loaded, the backend logs one warning and every call
// does nothing. A file that cannot
// be decoded is logged once by name and plays nothing.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/mixdown.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;
struct SDL_Thread;
namespace eng::mixer {
struct Library;
}

namespace eng {

class SdlAudio : public AudioBackend {
public:
    // Opens SDL's audio and the mixer's device; empty on success, else why it failed. Runs on the
    // opening thread.
    using Opener = std::function<std::string()>;
    static std::string openDevice();

    // Starts opening the device with `open` (a test passes one it holds back) now, or at
    // startOpening(): until then the backend is as while opening.
    enum class Start { now, later };
    explicit SdlAudio(Opener open = openDevice, Start start = Start::now);
    // Waits for an opening to settle, then closes the device.
    ~SdlAudio() override;
    // Starts opening the device, once. The window does so once its first frame is shown: loading the
    // mixer holds the loader's lock, for which every thread started meanwhile waits.
    void startOpening();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Takes the device over once its opening has settled, starting the music kept meanwhile; every
    // call does this first, and the platform calls it each frame. True once settled.
    bool update();
    // Waits until the opening has settled (tests, and the destructor).
    void waitUntilSettled();
    // Whether a device is open; false while opening or when silent.
    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setVolume(const Volume& volume) override;

    // What the mixer does, for tests: music playing (paused or not, or fading in) and paused (or
    // fading out to its pause).
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    size_t loadedEffects() const { return effects_.size(); }
    // The volumes the mixer ramps to (0 to 128), for tests.
    int musicVolume() const;
    int effectVolume() const;

private:
    struct KeptMusic {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    // What is done once the music has faded out.
    enum class AfterFade { nothing, stop, pause, next };
    static int runOpening(void* self);
    static void mixDown(void* self, unsigned char* stream, int bytes);
    void settle(const std::string& error);
    void applyVolume();
    Mix_Chunk* effect(const std::string& path);
    void startMusic(const std::string& path, bool loop, bool paused);
    void fadeOutThen(AfterFade after);
    void finishFade();
    void haltMusic();

    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only
    // for threads it made.
    Opener opener_;
    std::promise<std::string> opened_;
    std::future<std::string> opening_;
    SDL_Thread* thread_ = nullptr;
    bool started_ = false;
    bool settled_ = false;
    bool open_ = false;
    std::optional<KeptMusic> keptMusic_;  // asked for while opening
    std::set<std::string> keptPreloads_;
    Volume volume_;
    // The mixer's last stage, shared with the audio thread's callback under `mixLock_`.
    std::mutex mixLock_;
    std::unique_ptr<Mixdown> mixdown_;
    const mixer::Library* mix_ = nullptr;  // once open
    int channels_ = 2;
    Mix_Music* music_ = nullptr;
    AfterFade afterFade_ = AfterFade::nothing;
    std::optional<KeptMusic> nextMusic_;  // to start once the music before it has faded out
    bool playing_ = false, paused_ = false;
    std::map<std::string, Mix_Chunk*> effects_;  // null for files that cannot be decoded
};

}  // namespace eng
