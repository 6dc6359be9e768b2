/*
 * Turns SDL events into the engine's touches, back key, application state changes and desktop
 * hooks. Mouse and fingers both pass through began(), moved() and ended(), which convert window
 * pixels to design points, tell the recorder if there is one, then the dispatcher. down_ holds the
 * touches the game knows of: a move or release without an entry there is dropped. Going to the
 * background cancels them all and blocks new ones until the return.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/director/recorder.h"
#include "engine/director/touch_dispatcher.h"

namespace eng {
namespace {

// The mouse acts as one touch with a fixed id; fingers take theirs from nextFingerId_.
constexpr int kMouseTouch = 0;

uint64_t frameNow() { return Director::instance().frameCount(); }

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

SdlInput::SdlInput(Application* app, Recorder* recorder, Hooks hooks)
    : app_(app), recorder_(recorder), hooks_(std::move(hooks)) {}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: call(hooks_.quit); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL's mouse events made from a finger are skipped here and below, or one finger
            // would give two touches.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                began(kMouseTouch, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                moved(kMouseTouch, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ended(kMouseTouch, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN: began(fingerId(e.tfinger.fingerId, true), fingerPixel(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: {
            int id = fingerId(e.tfinger.fingerId, false);
            if (id >= 0) moved(id, fingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerId(e.tfinger.fingerId, false);
            // Forgotten after the lookup but whatever the result, so the same SDL finger gets a
            // new id at its next press.
            fingers_.erase(e.tfinger.fingerId);
            if (id >= 0) ended(id, fingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_KEYDOWN: key(e.key); break;
        case SDL_WINDOWEVENT: window(e.window); break;
        default: break;
    }
}

// Maps SDL's 64-bit finger ids to small ints. Only a press may make one; a move or release of an
// unknown finger gets -1 and is ignored.
int SdlInput::fingerId(SDL_FingerID finger, bool make) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!make) return -1;
    return fingers_[finger] = nextFingerId_++;
}

// SDL gives finger positions as fractions of the window: 0.25 in a window 800 wide is pixel 200.
Vec2 SdlInput::fingerPixel(float x, float y) const {
    Size window = Director::instance().windowSize();
    return Vec2(x * window.width, y * window.height);
}

void SdlInput::began(int id, Vec2 pixel) {
    Vec2 design;
    // A press refused here leaves no entry in down_, so its moves and release are ignored too.
    if (background_ || down_.count(id) || !Director::instance().windowToDesign(pixel, design)) return;
    down_[id] = Down{design};
    if (recorder_) recorder_->touchBegan(id, design, frameNow());
    TouchDispatcher::instance().touchBegan(id, design);
}

void SdlInput::moved(int id, Vec2 pixel) {
    auto it = down_.find(id);
    if (it == down_.end()) return;
    Vec2 design;
    // The result is not checked, unlike in began(): a touch once accepted is followed to its end.
    Director::instance().windowToDesign(pixel, design);
    // Kept for enterBackground(), which has no event to take a position from.
    it->second.last = design;
    if (recorder_) recorder_->touchMoved(id, design);
    TouchDispatcher::instance().touchMoved(id, design);
}

void SdlInput::ended(int id, Vec2 pixel) {
    auto it = down_.find(id);
    if (it == down_.end()) return;
    // Removed before the handlers run, so a cancellation they set off does not reach this touch
    // again.
    down_.erase(it);
    Vec2 design;
    Director::instance().windowToDesign(pixel, design);
    if (recorder_) recorder_->touchEnded(id, design, frameNow());
    TouchDispatcher::instance().touchEnded(id, design);
}

void SdlInput::key(const SDL_KeyboardEvent& k) {
    // A held key acts once; otherwise the toggles would flicker.
    if (k.repeat) return;
    switch (k.keysym.sym) {
        case SDLK_ESCAPE:
            if (background_) return;
            // The hook has the first say; when it takes nothing, Escape goes on as the back key.
            if (escapeTaken()) return;
            [[fallthrough]];
        case SDLK_AC_BACK:
            if (background_) return;
            if (recorder_) recorder_->backKey(frameNow());
            Director::instance().dispatchBackKey();
            break;
        case SDLK_F11: call(hooks_.toggleFullscreen); break;
        case SDLK_F12: call(hooks_.screenshot); break;
        case SDLK_h: call(hooks_.toggleHotspots); break;
        case SDLK_m: call(hooks_.toggleMute); break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            if (hooks_.stepVolume) hooks_.stepVolume(-1);
            break;
        // SDL reports the unshifted key, so plus on a US keyboard arrives as equals.
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            if (hooks_.stepVolume) hooks_.stepVolume(+1);
            break;
        case SDLK_q:
            if (k.keysym.mod & KMOD_CTRL) call(hooks_.quit);
            break;
        default: break;
    }
}

// The hook returns what it pressed, or an empty string if it did nothing. A press is recorded
// under that text instead of as a back key.
bool SdlInput::escapeTaken() {
    if (!hooks_.escape) return false;
    std::string pressed = hooks_.escape();
    if (pressed.empty()) return false;
    if (recorder_) recorder_->press(pressed, frameNow());
    return true;
}

void SdlInput::window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Size size(static_cast<float>(w.data1), static_cast<float>(w.data2));
            // The director learns the size first, so the hook already finds it up to date.
            Director::instance().setWindowSize(size);
            if (hooks_.resized) hooks_.resized(size);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising can send both events; background_ makes them one change, so the application
        // is told once.
        case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
        case SDL_WINDOWEVENT_CLOSE: call(hooks_.quit); break;
        default: break;
    }
}

void SdlInput::enterBackground() {
    if (background_) return;
    // Raised before the cancellations, so began() adds nothing to down_ while it is being walked.
    background_ = true;
    for (const auto& [id, down] : down_) {
        if (recorder_) recorder_->touchCancelled(id);
        TouchDispatcher::instance().touchCancelled(id, down.last);
    }
    down_.clear();
    // Fingers still held are forgotten: their later moves and releases do nothing, and they must
    // press again after the return.
    fingers_.clear();
    if (recorder_) recorder_->appBackground(frameNow());
    if (app_) app_->applicationDidEnterBackground();
}

void SdlInput::enterForeground() {
    // A focus event without a background before it, as when the window first opens, is not passed
    // on.
    if (!background_) return;
    background_ = false;
    if (recorder_) recorder_->appForeground(frameNow());
    if (app_) app_->applicationWillEnterForeground();
}

}  // namespace eng
