// The audio seam on the page's audio elements: music looped or once, paused and resumed, effects
// that may overlap themselves, the player's volume applied to both.
//
// Browsers play sound only after the player has touched the page: until then the music asked for
// (with its pause) is kept and starts on the first touch, and effects are dropped as on a machine
// without sound.
#pragma once

#include "engine/audio/audio.h"

namespace eng {

class WebAudio : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setVolume(const Volume& volume) override;
};

}  // namespace eng
