// The audio seam on the page's Web Audio (engine/web/escape1_web.js): each file decoded once into a
// buffer, the music a buffer source that loops itself (looped or once, paused and resumed), effects
// that may overlap themselves, the player's volume applied to both; every start, stop, pause and
// volume change is a gain ramp as long as the desktop mixer's fades. A file that cannot be decoded
// is named once in the console and plays nothing.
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
