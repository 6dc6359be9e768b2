/*
 * Mixes music and effects into one block of samples, in place. Each frame takes one step of three
 * ramps (the music's fade and the two volumes), so a new target set between blocks is approached
 * gradually.
 */
#include "engine/audio/mixdown.h"

#include <algorithm>
#include <cmath>

namespace eng {

void GainRamp::setTarget(float target) {
    target_ = target;
    // Measured from the present gain, so a fade turned back halfway still takes all its frames,
    // with half the step.
    step_ = std::fabs(target_ - gain_) / static_cast<float>(std::max<size_t>(frames_, 1));
    if (step_ == 0) gain_ = target_;
}

float GainRamp::next() {
    // The clamp lands exactly on the target, which settled() and musicSilent() need for their ==
    // tests.
    if (gain_ < target_) gain_ = std::min(target_, gain_ + step_);
    else if (gain_ > target_) gain_ = std::max(target_, gain_ - step_);
    return gain_;
}

namespace {
size_t fadeFrames(int rate) { return static_cast<size_t>(std::lround(kAudioFadeSeconds * rate)); }
}  // namespace

Mixdown::Mixdown(int rate, int channels)
    : channels_(std::max(channels, 1)), music_(fadeFrames(rate), 0), musicVolume_(fadeFrames(rate), 1),
      effectsVolume_(fadeFrames(rate), 1) {}

void Mixdown::startMusic() {
    // A new stream begins at zero even if the last fade was unfinished; fadeMusicIn() goes on from
    // the present gain.
    music_.set(0);
    music_.setTarget(1);
}

void Mixdown::fadeMusicOut() { music_.setTarget(0); }
void Mixdown::fadeMusicIn() { music_.setTarget(1); }

void Mixdown::addEffect(const int16_t* samples, size_t frames) {
    if (frames == 0 || effects_.size() >= kMostEffects) return;
    effects_.push_back({samples, frames, 0});
}

void Mixdown::dropEffect(const int16_t* samples) {
    std::erase_if(effects_, [samples](const Voice& v) { return v.samples == samples; });
}

void Mixdown::process(int16_t* out, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        const float music = music_.next() * musicVolume_.next(), effectsVolume = effectsVolume_.next();
        for (int c = 0; c < channels_; ++c) {
            int16_t& sample = out[f * channels_ + c];
            float effects = 0;
            for (const Voice& v : effects_)
                if (v.at + f < v.frames) effects += static_cast<float>(v.samples[(v.at + f) * channels_ + c]);
            const float mixed = music * static_cast<float>(sample) + effectsVolume * effects;
            // Loud sums are cut off, not wrapped: 30000 + 10000 becomes 32767.
            sample = static_cast<int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
        }
    }
    // Positions move once per block, as the loop adds f itself. With blocks of 256, a 500-frame
    // effect reaches 512 after two and is dropped.
    for (Voice& v : effects_) v.at += frames;
    std::erase_if(effects_, [](const Voice& v) { return v.at >= v.frames; });
}

}  // namespace eng
