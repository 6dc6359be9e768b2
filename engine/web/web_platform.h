// Runs an Application in the page's canvas: one step per animation frame, the design area
// letter-boxed into the canvas, pointer events (fingers, mouse, pen) as touches, Escape as the back
// key, a hidden page as the app in the background.
//
// Each step runs as many frames of the director's fixed interval as the real time since the last
// step holds (frame_pacer.h), so the game keeps its pace on a screen faster or slower than 60 Hz.
//
// Touches: each pointer is a touch of its own. One that begins on a letter-box bar goes nowhere,
// nor do its moves and end; one that began inside keeps its moves and end wherever they are. Going
// to the background cancels the touches that are down.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/web/frame_pacer.h"

namespace eng {

class Application;
struct Volume;
class WebAudio;
class WebRenderer;
class WebText;

class WebPlatform {
public:
    WebPlatform();
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Launches `app` (through `launch` when given, which calls its applicationDidFinishLaunching) and
    // steps it on every animation frame from then on; false (logged) when the launch fails. Returns
    // at once: the browser calls the steps.
    using Launcher = std::function<bool(Application&)>;
    bool run(Application& app, const Launcher& launch = {});
    // One animation frame: `now` in seconds of the page's clock.
    void step(double now);

    // From the page: the canvas is `css` in CSS pixels, `dpr` canvas pixels each.
    void resized(Size css, float dpr);
    enum class Phase { Began, Moved, Ended, Cancelled };
    // A pointer at `css` (CSS pixels from the canvas's top left).
    void pointer(Phase phase, int id, Vec2 css);
    void backKey();
    void visible(bool shown);
    // The window's sound keys: 0 turns the sound off or on (M), -1 and +1 step the volume (- and +),
    // which also turns it on.
    void volumeKey(int step);

    // After every frame that ran.
    void setOnFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }
    // After a sound key changed the volume, to keep it.
    void setOnVolumeChanged(std::function<void(const Volume&)> changed) { onVolumeChanged_ = std::move(changed); }
    WebRenderer& renderer() { return *renderer_; }

    // The platform the page's events go to while one runs.
    static WebPlatform* current();

private:
    void began(int id, Vec2 pixel);
    void cancelTouches();

    std::unique_ptr<WebRenderer> renderer_;
    std::unique_ptr<WebText> text_;
    std::unique_ptr<WebAudio> audio_;
    Application* app_ = nullptr;
    std::function<void()> onFrame_;
    std::function<void(const Volume&)> onVolumeChanged_;
    std::map<int, Vec2> down_;  // touches that began inside the design area, at their last point
    bool background_ = false;
    FramePacer pacer_{1.0 / 60};
};

}  // namespace eng
