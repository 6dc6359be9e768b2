/*
 * Drives the engine by direct calls in place of a window: frames go to the director, touches to
 * the touch dispatcher, and background changes to the launched application. Engine state lives in
 * shared singletons, so the constructor and destructor both reset it, and one platform should
 * exist at a time.
 */
#include "engine/headless/headless_platform.h"

#include <climits>
#include <cmath>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(Size windowPixels) {
    resetEngine();
    // Set after the reset, so that the reset cannot undo it.
    Director::instance().setWindowSize(windowPixels);
}

HeadlessPlatform::~HeadlessPlatform() { resetEngine(); }

bool HeadlessPlatform::launch(Application& app) {
    // The application is not owned and must outlive its use here; it is kept even when launching
    // returns false.
    app_ = &app;
    return app.applicationDidFinishLaunching();
}

void HeadlessPlatform::runFrame() {
    Director& d = Director::instance();
    d.mainLoop(d.frameInterval());
}

void HeadlessPlatform::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

int HeadlessPlatform::framesFor(double seconds) {
    // Rounds because the float interval is slightly above 1/60: 1 s divided by it is just under
    // 60, which truncation would turn into 59 frames.
    const double frames = std::round(seconds / Director::instance().frameInterval());
    // Written so that NaN gives no frame.
    if (!(frames > 0)) return 0;
    // Compared before the cast, since converting a double beyond the range of int is undefined.
    return frames >= INT_MAX ? INT_MAX : static_cast<int>(frames);
}

void HeadlessPlatform::runSeconds(double seconds) { runFrames(framesFor(seconds)); }

void HeadlessPlatform::touchBegan(Vec2 design, int id) { TouchDispatcher::instance().touchBegan(id, design); }
void HeadlessPlatform::touchMoved(Vec2 design, int id) { TouchDispatcher::instance().touchMoved(id, design); }
void HeadlessPlatform::touchEnded(Vec2 design, int id) { TouchDispatcher::instance().touchEnded(id, design); }

void HeadlessPlatform::tap(Vec2 design) {
    touchBegan(design);
    // This frame lets actions and timed calls run while the touch is held; the one after the
    // release runs what the release set off.
    runFrame();
    touchEnded(design);
    runFrame();
}

bool HeadlessPlatform::touchBeganAtPixel(Vec2 pixel, int id) {
    Vec2 design;
    if (!Director::instance().windowToDesign(pixel, design)) return false;
    touchBegan(design, id);
    return true;
}

bool HeadlessPlatform::touchEndedAtPixel(Vec2 pixel, int id) {
    Vec2 design;
    if (!Director::instance().windowToDesign(pixel, design)) return false;
    touchEnded(design, id);
    return true;
}

void HeadlessPlatform::backKey() { Director::instance().dispatchBackKey(); }

void HeadlessPlatform::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessPlatform::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

double HeadlessPlatform::time() const { return Director::instance().totalTime(); }

}  // namespace eng
