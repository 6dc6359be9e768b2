// The audio seam on SDL2_mixer: music streamed (looped or once, paused, resumed), effects decoded
// once and kept.
//
// The output device is the one SDL_AUDIODRIVER selects. When none opens (a machine without sound)
// the backend logs one warning and every call does nothing. A file that cannot be decoded is logged
// once by name and plays nothing.
#pragma once

#include <map>
#include <string>

#include "engine/audio/audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device is open; false means silent.
    bool isOpen() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;

    // What the mixer does now, for tests: music playing (paused or not) and paused.
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    size_t loadedEffects() const { return effects_.size(); }

private:
    Mix_Chunk* effect(const std::string& path);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;  // null for files that cannot be decoded
};

}  // namespace eng
