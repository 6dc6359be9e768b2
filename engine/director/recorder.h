// Writes a windowed session as a script of scripted play, so that it can be replayed headless:
// each touch becomes `tap FX FY` where it began (fractions of the design area, origin bottom left),
// preceded by `wait S` for the virtual time since the previous line's frames had run. The back key
// and the app going to the background and back are written as `key back`, `app background` and
// `app foreground`; a key the game answered as one of its buttons, as `press NAME`. Every line is
// flushed at once, so a session that crashes keeps what it recorded.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/geometry.h"

namespace eng {

class Recorder {
public:
    // Writes to `out` (not owned). `designSize` and `frameInterval` turn points and frames into the
    // script's fractions and seconds.
    Recorder(std::ostream& out, Size designSize, float frameInterval);
    // A recorder writing to a new file; null with `error` naming the file when it cannot be written.
    static std::unique_ptr<Recorder> open(const std::string& path, Size designSize, float frameInterval,
                                          std::string& error);
    // For an app that sets its design size and frame interval when it launches, after the file was opened.
    void setScale(Size designSize, float frameInterval) {
        design_ = designSize;
        interval_ = frameInterval;
    }

    // `frame` is the number of frames run before the event (the director's frame count).
    void touchBegan(int id, Vec2 design, uint64_t frame);
    void touchMoved(int id, Vec2 design);
    void touchEnded(int id, Vec2 design, uint64_t frame);
    // A touch taken away (the app went to the background): no tap is written.
    void touchCancelled(int id);
    void backKey(uint64_t frame);
    // A key that the game answered as a press of its button `name` (Escape closing an overlay).
    void press(const std::string& name, uint64_t frame);
    void appBackground(uint64_t frame);
    void appForeground(uint64_t frame);

private:
    void waitUntil(uint64_t frame);
    void line(const std::string& text);

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    Size design_;
    float interval_;
    uint64_t ranUntil_ = 0;  // frames a replay has run after the last line
    bool down_ = false;
    int touchId_ = 0;
    Vec2 start_, last_;
};

}  // namespace eng
