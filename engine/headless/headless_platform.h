// Runs the engine without a window, on a virtual clock: every frame advances time by exactly the
// director's frame interval, and frames run only when asked. Tests and scripted play use it.
#pragma once

#include "engine/core/geometry.h"

namespace eng {

class Application;

class HeadlessPlatform {
public:
    // Resets the engine; the window is 854 x 480 pixels unless given.
    explicit HeadlessPlatform(Size windowPixels = Size(854, 480));
    ~HeadlessPlatform();

    bool launch(Application& app);

    void runFrame();
    void runFrames(int count);
    // Frames for `seconds` of virtual time, rounded to whole frames; none for a negative or NaN
    // time, and at most INT_MAX.
    void runSeconds(double seconds);
    static int framesFor(double seconds);

    // Touches in design points.
    void touchBegan(Vec2 design, int id = 0);
    void touchMoved(Vec2 design, int id = 0);
    void touchEnded(Vec2 design, int id = 0);
    // Begins, runs a frame, ends at the same point, runs a frame.
    void tap(Vec2 design);
    // Touches in window pixels (origin top left), through the letter-box; false on a bar.
    bool touchBeganAtPixel(Vec2 pixel, int id = 0);
    bool touchEndedAtPixel(Vec2 pixel, int id = 0);

    void backKey();
    void enterBackground();
    void enterForeground();

    double time() const;

private:
    Application* app_ = nullptr;
};

}  // namespace eng
