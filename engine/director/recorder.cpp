/*
 * Turns live input into script lines timed in frames. Each event first writes the wait since the
 * point a replay has reached, then its own line, and lines that make the replay run frames move
 * that point on. A touch is written in two steps: its wait when it begins and its tap when it
 * ends. One finger is followed at a time.
 */
#include "engine/director/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

constexpr float kDragDistance = 8;  // design points a touch may move and still be a tap
constexpr uint64_t kTapFrames = 2;  // a replayed tap or press runs one frame held and one after the release

// Trims trailing zeros: 0.5000 becomes "0.5" and 1.0000 becomes "1". Text without a point returns
// early, or 10 would shrink to 1. A tiny negative that rounds to zero would read "-0", hence the
// last step.
std::string number(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

Recorder::Recorder(std::ostream& out, Size designSize, float frameInterval)
    : out_(&out), design_(designSize), interval_(frameInterval) {
    line("# escape1 session; replay with: escape1 --headless --script FILE");
}

std::unique_ptr<Recorder> Recorder::open(const std::string& path, Size designSize, float frameInterval,
                                         std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // The recorder keeps a pointer to the stream itself, which stays put when ownership of it
    // moves into file_ on the next line.
    auto recorder = std::make_unique<Recorder>(*file, designSize, frameInterval);
    recorder->file_ = std::move(file);
    return recorder;
}

void Recorder::line(const std::string& text) {
    *out_ << text << '\n';
    out_->flush();
}

// With 1/60 s frames, going from frame 30 to 90 writes "wait 1". An event earlier than ranUntil_
// gets no wait, and the mark never moves back, so the surplus comes off the next wait.
void Recorder::waitUntil(uint64_t frame) {
    if (frame > ranUntil_) line("wait " + number((frame - ranUntil_) * static_cast<double>(interval_), 4));
    ranUntil_ = std::max(ranUntil_, frame);
}

void Recorder::touchBegan(int id, Vec2 design, uint64_t frame) {
    // Further fingers are ignored until the followed one ends or is cancelled.
    if (down_) return;
    down_ = true;
    touchId_ = id;
    start_ = last_ = design;
    waitUntil(frame);
}

void Recorder::touchMoved(int id, Vec2 design) {
    if (down_ && id == touchId_) last_ = design;
}

void Recorder::touchEnded(int id, Vec2 design, uint64_t frame) {
    if (!down_ || id != touchId_) return;
    down_ = false;
    last_ = design;
    Vec2 d = last_ - start_;
    // Only the end points count: a move of (5, 6) is 7.8 points and a tap, (6, 6) is 8.5 and a
    // drag. The tap is written in both cases.
    if (std::hypot(d.x, d.y) > kDragDistance)
        line("# a drag to (" + number(last_.x / design_.width, 4) + ", " + number(last_.y / design_.height, 4) +
             ") is replayed as a tap where it began");
    line("tap " + number(start_.x / design_.width, 4) + " " + number(start_.y / design_.height, 4));
    // Counted from the touch's beginning, not its end. A touch held from frame 90 to 150 leaves
    // the mark at 92, so the held time goes into the next wait.
    ranUntil_ += kTapFrames;
}

void Recorder::touchCancelled(int id) {
    // The wait written at the beginning stays in the script and remains counted.
    if (id == touchId_) down_ = false;
}

void Recorder::backKey(uint64_t frame) {
    waitUntil(frame);
    line("key back");
}

void Recorder::press(const std::string& name, uint64_t frame) {
    waitUntil(frame);
    line("press " + name);
    // Unlike the back key and app lines, a press makes the replay run frames, which the next wait
    // must leave out.
    ranUntil_ += kTapFrames;
}

void Recorder::appBackground(uint64_t frame) {
    waitUntil(frame);
    line("app background");
}

void Recorder::appForeground(uint64_t frame) {
    waitUntil(frame);
    line("app foreground");
}

}  // namespace eng
