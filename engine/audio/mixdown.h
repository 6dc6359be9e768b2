// The last stage of a mixer: the music faded in and out, the effects added, the player's volume
// ramped, so that no stop, start, pause, mute or volume change steps the output (a click).
//
// A backend's audio callback hands it the music of the moment (or silence) and gets the mix back;
// its other calls come from the main thread, and the backend holds one lock over both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// How long a fade or a ramp of the volume takes: long enough not to click, short enough that a stop
// is a stop. The page's Web Audio ramps take the same.
inline constexpr double kAudioFadeSeconds = 0.03;

// A gain that moves to its target in a straight line over a fixed number of frames.
class GainRamp {
public:
    GainRamp(size_t frames, float gain) : frames_(frames), gain_(gain), target_(gain) {}
    void setTarget(float target);
    // Jumps to `gain` and stays (where nothing is heard yet, so nothing steps).
    void set(float gain) { gain_ = target_ = gain, step_ = 0; }
    float gain() const { return gain_; }
    float target() const { return target_; }
    bool settled() const { return gain_ == target_; }
    // The gain for the next frame.
    float next();

private:
    size_t frames_;
    float gain_, target_, step_ = 0;
};

class Mixdown {
public:
    // At most this many effects sound at once; a further one is not heard.
    static constexpr size_t kMostEffects = 16;

    // `rate` frames a second of `channels` interleaved 16-bit samples.
    Mixdown(int rate, int channels);

    // The music's stream starts now, from its first sample: faded in.
    void startMusic();
    // Fades the music out (a stop, a pause, a change of piece); musicSilent() once it is gone.
    void fadeMusicOut();
    // Fades the music back in where it was (a resume, or a stop taken back).
    void fadeMusicIn();
    bool musicSilent() const { return music_.gain() == 0 && music_.target() == 0; }
    bool musicFading() const { return !music_.settled(); }

    // The player's volume, 0 to 1, for the music and the effects alike, or for each; ramped to.
    void setVolume(float gain) { setVolumes(gain, gain); }
    void setVolumes(float music, float effects) {
        musicVolume_.setTarget(music);
        effectsVolume_.setTarget(effects);
    }
    float volume() const { return musicVolume(); }
    float musicVolume() const { return musicVolume_.target(); }
    float effectsVolume() const { return effectsVolume_.target(); }

    // Plays `frames` frames of samples (in the output's format, kept alive by the caller) once.
    void addEffect(const int16_t* samples, size_t frames);
    size_t effectsPlaying() const { return effects_.size(); }
    // Drops every effect that plays `samples` (before the caller frees them).
    void dropEffect(const int16_t* samples);

    // `out` holds `frames` frames of the music as decoded (silence when none); on return, the mix.
    void process(int16_t* out, size_t frames);

private:
    struct Voice {
        const int16_t* samples;
        size_t frames, at;
    };

    int channels_;
    GainRamp music_, musicVolume_, effectsVolume_;
    std::vector<Voice> effects_;
};

}  // namespace eng
