// How many frames of a fixed interval an animation-frame step runs: as many as the real time since
// the last step holds, so the game keeps its pace on a screen faster or slower than 60 Hz. A frame
// runs half an interval early rather than late, so that a display at the game's own rate runs one
// frame every step despite its jitter; a stall (a hidden tab, a slow frame) is not caught up beyond
// kMaxOwedSeconds, nor by more than kMaxFramesPerStep frames in one step.
#pragma once

#include <algorithm>

namespace eng {

class FramePacer {
public:
    static constexpr double kMaxOwedSeconds = 0.25;
    static constexpr int kMaxFramesPerStep = 4;

    explicit FramePacer(double interval) : interval_(interval) {}

    // The frames to run at `now` (seconds); the first step runs one.
    int framesAt(double now) {
        owed_ = last_ < 0 ? interval_ : std::min(owed_ + std::max(0.0, now - last_), kMaxOwedSeconds);
        last_ = now;
        int frames = 0;
        while (frames < kMaxFramesPerStep && owed_ > interval_ / 2) {
            owed_ -= interval_;
            ++frames;
        }
        return frames;
    }
    // Time away (a hidden page) is owed nothing: the next step runs as a first one.
    void restart() { last_ = -1; }
    void setInterval(double interval) { interval_ = interval; }

private:
    double interval_;
    double last_ = -1;
    double owed_ = 0;
};

}  // namespace eng
