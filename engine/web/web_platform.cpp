/*
 * Connects the page to the engine's director, audio, text and touch singletons. run() registers
 * the backends, launches the app and starts the animation-frame loop, whose steps ask the pacer
 * how many director frames to run. The page's events come in through the exported C functions at
 * the end, which forward them to the running platform and do nothing when there is none. The
 * background flag gates new touches and keys, and the map of touches that are down decides which
 * moves and ends are passed on.
 */
#include "engine/web/web_platform.h"

#include <emscripten/emscripten.h>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/render/text.h"
#include "engine/web/web_audio.h"
#include "engine/web/web_js.h"
#include "engine/web/web_renderer.h"
#include "engine/web/web_text.h"

namespace eng {
namespace {

// Set by run() and cleared by a failed launch or by the destructor; the loop and the page's events
// reach the platform through it.
WebPlatform* running = nullptr;

void stepRunning() {
    // emscripten_get_now() counts milliseconds, while step() and the pacer work in seconds.
    if (running) running->step(emscripten_get_now() / 1000.0);
}

}  // namespace

WebPlatform::WebPlatform()
    : renderer_(std::make_unique<WebRenderer>()), text_(std::make_unique<WebText>()), audio_(std::make_unique<WebAudio>()) {}

WebPlatform::~WebPlatform() {
    if (running == this) {
        emscripten_cancel_main_loop();
        running = nullptr;
    }
    // The singletons hold plain pointers to this object's members, so they are cleared before the
    // members are destroyed.
    Director::instance().setRenderer(nullptr);
    Audio::instance().setBackend(nullptr);
    setTextBackend(nullptr);
}

WebPlatform* WebPlatform::current() { return running; }

bool WebPlatform::run(Application& app, const Launcher& launch) {
    escape1_web_expose();
    Director::instance().setRenderer(renderer_.get());
    setTextBackend(text_.get());
    Audio::instance().setBackend(audio_.get());
    app_ = &app;
    // Set before the launch, so that code running during it already finds the platform through
    // current().
    running = this;
    if (!(launch ? launch(app) : app.applicationDidFinishLaunching())) {
        log::error("the game did not launch");
        running = nullptr;
        return false;
    }
    // The app sets the design size at launch: the canvas is measured, and the text scaled, after it.
    float size[3] = {0, 0, 1};
    escape1_canvas_size(size);
    resized(Size(size[0], size[1]), size[2]);
    // The first frame is drawn now rather than at the next animation frame, which then shows it.
    step(emscripten_get_now() / 1000.0);
    // A rate of 0 means the browser's animation frames, and false makes the call return instead of
    // unwinding the stack. The app and this platform must therefore outlive run().
    emscripten_set_main_loop(stepRunning, 0, false);
    return true;
}

void WebPlatform::step(double now) {
    Director& director = Director::instance();
    const double interval = director.frameInterval();
    // Read anew at each step, so a changed frame interval takes effect at the next one.
    pacer_.setInterval(interval);
    // The pacer is asked once per step, as asking changes what it owes. With an interval of 1/60 s
    // and nothing owed, a step 1/30 s after the last runs two frames.
    for (int i = pacer_.framesAt(now); i > 0; --i) {
        const uint64_t before = director.frameCount();
        director.mainLoop(static_cast<float>(interval));
        // mainLoop() may return without counting a frame; the callback then stays silent.
        if (director.frameCount() != before && onFrame_) onFrame_();
    }
}

void WebPlatform::resized(Size css, float dpr) {
    Director& director = Director::instance();
    // A ratio of zero or less counts as 1.
    const float ratio = dpr > 0 ? dpr : 1;
    director.setWindowSize(css);
    // A canvas given its size again is cleared, even when the size is the same.
    renderer_->invalidate();
    director.setFramePixels(Size(css.width * ratio, css.height * ratio));
    const Size design = director.designSize();
    // The scale is frame pixels per design unit: a letter-boxed area 1200 pixels wide for a design
    // 800 wide gives 1.5. Without a design size the old scale stays.
    if (design.width > 0) text_->setRenderScale(letterBox(design, director.framePixels()).size.width / design.width);
}

void WebPlatform::pointer(Phase phase, int id, Vec2 css) {
    if (phase == Phase::Began) {
        began(id, css);
        return;
    }
    auto it = down_.find(id);
    if (it == down_.end()) return;
    Vec2 design;
    // The result is not tested here, unlike in began(), so a touch dragged onto a bar still gets
    // its moves and end.
    Director::instance().windowToDesign(css, design);
    if (phase == Phase::Moved) {
        it->second = design;
        TouchDispatcher::instance().touchMoved(id, design);
        return;
    }
    // Removed before the dispatch, so a handler that leads to cancelTouches() does not cancel this
    // touch as well.
    down_.erase(it);
    if (phase == Phase::Ended) TouchDispatcher::instance().touchEnded(id, design);
    else TouchDispatcher::instance().touchCancelled(id, design);
}

void WebPlatform::began(int id, Vec2 css) {
    Vec2 design;
    // A pointer refused here is never recorded, so pointer() drops its later moves and end. An id
    // already down is not begun twice.
    if (background_ || down_.count(id) || !Director::instance().windowToDesign(css, design)) return;
    down_[id] = design;
    TouchDispatcher::instance().touchBegan(id, design);
}

void WebPlatform::backKey() {
    if (!background_) Director::instance().dispatchBackKey();
}

void WebPlatform::volumeKey(int step) {
    if (background_) return;
    Volume v = Audio::instance().volume();
    if (step == 0) {
        v.muted = !v.muted;
    } else {
        v.level += step;
        v.muted = false;
    }
    Audio::instance().setVolume(v);
    // Read back from Audio, so the log and the callback report the volume it holds after the
    // change.
    const Volume& now = Audio::instance().volume();
    log::info("sound %s, volume %d of %d", now.muted ? "muted" : "on", now.level, Volume::kLoudest);
    if (onVolumeChanged_) onVolumeChanged_(now);
}

void WebPlatform::cancelTouches() {
    // Hiding the page brings no pointer position, so each touch is cancelled at its last recorded
    // point.
    for (const auto& [id, last] : down_) TouchDispatcher::instance().touchCancelled(id, last);
    down_.clear();
}

void WebPlatform::visible(bool shown) {
    // A repeated notice changes nothing, so the app gets its background and foreground calls
    // strictly in turn.
    if (shown == !background_) return;
    background_ = !shown;
    if (background_) {
        cancelTouches();
        if (app_) app_->applicationDidEnterBackground();
        return;
    }
    // Forgets the time away, so the next step runs one frame instead of catching up.
    pacer_.restart();
    if (app_) app_->applicationWillEnterForeground();
}

}  // namespace eng

// Called by the page (web/loader.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void escape1_web_resized(float width, float height, float dpr) {
    if (auto* p = eng::WebPlatform::current()) p->resized(eng::Size(width, height), dpr);
}

// phase: 0 down, 1 move, 2 up, 3 cancel.
EMSCRIPTEN_KEEPALIVE void escape1_web_pointer(int phase, int id, float x, float y) {
    auto* p = eng::WebPlatform::current();
    // Checked before the cast: 0 to 3 must stay in the order of Phase's enumerators.
    if (!p || phase < 0 || phase > 3) return;
    p->pointer(static_cast<eng::WebPlatform::Phase>(phase), id, eng::Vec2(x, y));
}

EMSCRIPTEN_KEEPALIVE void escape1_web_back_key() {
    if (auto* p = eng::WebPlatform::current()) p->backKey();
}

EMSCRIPTEN_KEEPALIVE void escape1_web_volume_key(int step) {
    // Only the sign counts: a step of 5 becomes 1, and 0 stays the mute toggle.
    if (auto* p = eng::WebPlatform::current()) p->volumeKey(step < 0 ? -1 : step > 0 ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void escape1_web_visible(int shown) {
    if (auto* p = eng::WebPlatform::current()) p->visible(shown != 0);
}

// A face of the page's came in after text was drawn in its fallback: that text is made again.
EMSCRIPTEN_KEEPALIVE void escape1_web_faces_changed() { eng::textFacesChanged(); }
}
