// SDL events, made by hand, through the letter-box of a 1200 x 480 window (bars of 173 pixels at the sides).
#include "engine/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/director/recorder.h"
#include "engine/director/touch.h"
#include "engine/scene/scene.h"
#include "sdl_events.h"

using namespace eng;

namespace {

// Feeds hand-made SDL events to SdlInput and checks where each one ends up. Touches and the back
// key travel through the director to a logging layer in the running scene, changes between
// background and foreground go to a logging application, and desktop keys and window events call
// hooks that log their names. The tests compare these logs whole, so an extra, missing or
// misplaced entry fails them. Two tests also attach a Recorder and read the script it writes. The
// engine is global state, reset before and after every test.
class TouchLog : public Layer {
public:
    static TouchLog* create() {
        auto* layer = new TouchLog;
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* t) override { return add("began", t); }
    void onTouchMoved(Touch* t) override { add("moved", t); }
    void onTouchEnded(Touch* t) override { add("ended", t); }
    void onTouchCancelled(Touch* t) override { add("cancelled", t); }
    void keyBackClicked() override { events.push_back("back"); }

    std::vector<std::string> events;

private:
    // Coordinates are rounded to whole points, so small float errors from the letter-box do not
    // reach the compared strings. The true returned is also onTouchBegan's answer, by which the
    // layer claims the touch.
    bool add(const char* what, Touch* t) {
        std::ostringstream s;
        s << what << " " << t->id << " " << std::lround(t->location.x) << "," << std::lround(t->location.y);
        events.push_back(s.str());
        return true;
    }
};

class LifecycleLog : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

using namespace sdl_events;

class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        Director::instance().setWindowSize(Size(1200, 480));
        layer_ = TouchLog::create();
        layer_->setTouchEnabled(true);
        layer_->setKeypadEnabled(true);
        Scene* scene = Scene::create();
        scene->addChild(layer_);
        Director::instance().runWithScene(scene);
        // This one frame is what the recorder tests find as their opening wait: 1/60 of a second,
        // written 0.0167.
        Director::instance().mainLoop(Director::instance().frameInterval());
        // The escape hook is left unset, so in tests that do not set it Escape goes straight to
        // the back key.
        hooks_.quit = [this] { hooksCalled_.push_back("quit"); };
        hooks_.toggleFullscreen = [this] { hooksCalled_.push_back("fullscreen"); };
        hooks_.screenshot = [this] { hooksCalled_.push_back("screenshot"); };
        hooks_.toggleHotspots = [this] { hooksCalled_.push_back("hotspots"); };
        hooks_.toggleMute = [this] { hooksCalled_.push_back("mute"); };
        hooks_.stepVolume = [this](int step) { hooksCalled_.push_back("volume " + std::to_string(step)); };
        hooks_.resized = [this](Size s) { hooksCalled_.push_back("resized " + std::to_string(int(s.width))); };
    }
    void TearDown() override { resetEngine(); }

    // Not owned here: the layer is autoreleased and belongs to the running scene, so it may be
    // used only until resetEngine().
    TouchLog* layer_ = nullptr;
    LifecycleLog app_;
    SdlInput::Hooks hooks_;
    std::vector<std::string> hooksCalled_;
};

TEST_F(SdlInputTest, MouseDragIsAMovingTouchInDesignPoints) {
    SdlInput input(&app_, nullptr, hooks_);
    // The 854 points of the design area sit in the middle of 1200 pixels, so x loses the bar of
    // (1200 - 854) / 2 = 173, and y is turned over: the move to pixel (673, 140) arrives as (500,
    // 340). The mouse is touch 0.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 173 + 427, 240));
    input.handle(mouseMotion(173 + 500, 140));
    input.handle(mouseMotion(173 + 510, 140, 0));  // button up: a hover, not a drag
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 173 + 600, 0));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"began 0 427,240", "moved 0 500,340", "ended 0 600,480"}));
}

TEST_F(SdlInputTest, ClickOnABarGoesNowhere) {
    SdlInput input(&app_, nullptr, hooks_);
    // Two pixels on each bar; the right one starts at 173 + 854 = 1027. A press there begins no
    // touch, so the motion and release that follow inside the design area have nothing to move or
    // end.
    for (int x : {0, 100, 1100, 1199}) {
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, 240));
        input.handle(mouseMotion(600, 240));
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, 600, 240));
    }
    // The message is built only on failure, when the log has an entry, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(layer_->events.empty()) << layer_->events.front();
}

TEST_F(SdlInputTest, TouchThatLeavesTheDesignAreaKeepsItsEnd) {
    SdlInput input(&app_, nullptr, hooks_);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 173 + 10, 240));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 50, 240));
    ASSERT_EQ(layer_->events.size(), 2u);
    // 50 - 173 = -123: the point is passed on as it is, not clamped to the design area.
    EXPECT_EQ(layer_->events[1], "ended 0 -123,240");
}

TEST_F(SdlInputTest, OnlyTheLeftButtonTouchesAndSynthesisedClicksAreIgnored) {
    SdlInput input(&app_, nullptr, hooks_);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 240, SDL_BUTTON_RIGHT));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 600, 240, SDL_BUTTON_RIGHT));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 600, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(layer_->events.empty()) << layer_->events.front();
}

TEST_F(SdlInputTest, FingersAreNormalisedToTheWindowAndToldApart) {
    SdlInput input(&app_, nullptr, hooks_);
    // Finger positions are fractions of the whole window, bars included: 0.5 of 1200 is pixel 600,
    // less 173 is 427, and 0.25 of 480 is row 120, which is y 360. The game sees touch 1, neither
    // SDL's id 77 nor the mouse's 0. Finger 78 goes down at pixel 24, on the bar, so its lift is
    // ignored too.
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERDOWN, 78, 0.02f, 0.5f));  // on the left bar
    input.handle(finger(SDL_FINGERUP, 78, 0.5f, 0.5f));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"began 1 427,240", "moved 1 427,360", "ended 1 427,360"}));
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndDesktopKeysReachTheirHooks) {
    SdlInput input(&app_, nullptr, hooks_);
    input.handle(key(SDLK_ESCAPE));
    input.handle(key(SDLK_ESCAPE, true));  // auto-repeat
    input.handle(key(SDLK_F11));
    input.handle(key(SDLK_F12));
    input.handle(key(SDLK_h));
    input.handle(key(SDLK_a));
    input.handle(key(SDLK_m));
    // Both minus keys step down. The equals key counts as a plus, so the last three step up.
    for (SDL_Keycode k : {SDLK_MINUS, SDLK_KP_MINUS, SDLK_EQUALS, SDLK_PLUS, SDLK_KP_PLUS}) input.handle(key(k));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"back"}));
    EXPECT_EQ(hooksCalled_, (std::vector<std::string>{"fullscreen", "screenshot", "hotspots", "mute", "volume -1",
                                                      "volume -1", "volume 1", "volume 1", "volume 1"}));
}

TEST_F(SdlInputTest, CtrlQQuitsAndQAloneDoesNothing) {
    const struct {
        Uint16 modifiers;
        bool quits;
    } cases[] = {{KMOD_NONE, false}, {KMOD_SHIFT, false}, {KMOD_ALT, false}, {KMOD_LCTRL, true}, {KMOD_RCTRL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers);
        hooksCalled_.clear();
        // A new input for each case, so that no state is carried from one key press to the next.
        SdlInput input(&app_, nullptr, hooks_);
        input.handle(key(SDLK_q, false, c.modifiers));
        EXPECT_EQ(hooksCalled_, c.quits ? std::vector<std::string>{"quit"} : std::vector<std::string>{});
    }
    EXPECT_TRUE(layer_->events.empty()) << "Q is no back key";
}

TEST_F(SdlInputTest, FocusAndMinimisingMoveTheAppToTheBackgroundOnce) {
    SdlInput input(&app_, nullptr, hooks_);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 240));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 600, 240));  // cancelled already
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 240));  // nothing reaches the game now
    input.handle(key(SDLK_ESCAPE));
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Losing focus and being minimised arrive as two events but count as one change, and so do the
    // two on the way back. Going to the background cancels the open touch where it was, so its
    // later release has no touch to end.
    EXPECT_EQ(app_.events, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"began 0 427,240", "cancelled 0 427,240"}));
    EXPECT_FALSE(input.inBackground());
}

TEST_F(SdlInputTest, ResizeAndCloseReachTheDirectorAndHooks) {
    SdlInput input(&app_, nullptr, hooks_);
    input.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 854, 700));
    EXPECT_EQ(Director::instance().windowSize(), Size(854, 700));
    input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit);
    EXPECT_EQ(hooksCalled_, (std::vector<std::string>{"resized 854", "quit", "quit"}));
    // Now 110-pixel bars above and below.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 427, 50));
    // Row 590 is 480 rows below the top of the design area, which gives y 0: the bottom edge
    // itself still counts as inside.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 427, 110 + 480));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"began 0 427,0"}));
}

TEST_F(SdlInputTest, RecorderHearsWhatTheGameGets) {
    std::ostringstream out;
    Recorder recorder(out, Size(854, 480), 1.0f / 60);
    SdlInput input(&app_, &recorder, hooks_);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 240));  // bar: not recorded either
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 50, 240));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 173 + 427, 360));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 173 + 427, 360));
    input.handle(key(SDLK_ESCAPE));
    // The tap is written in fractions of the design area, with y counted from the bottom: row 360
    // is y 120, and 120 / 480 = 0.25. As the wait and the tap must be adjacent, a record of the
    // click on the bar would break the match.
    std::string text = out.str();
    // One frame ran in SetUp.
    EXPECT_NE(text.find("wait 0.0167\ntap 0.5 0.25\nkey back\n"), std::string::npos) << text;
}

TEST_F(SdlInputTest, AnEscapeTheGameTookIsRecordedAsTheButtonItPressedAndIsNoBackKey) {
    std::ostringstream out;
    Recorder recorder(out, Size(854, 480), 1.0f / 60);
    std::string answer = "close";
    // The hook answers with the name of the button that Escape pressed, or with an empty string
    // when the game had no use for it. It reads answer by reference, so the second press gets the
    // new value.
    hooks_.escape = [&answer] { return answer; };
    SdlInput input(&app_, &recorder, hooks_);
    input.handle(key(SDLK_ESCAPE));
    answer = "";
    input.handle(key(SDLK_ESCAPE));
    EXPECT_EQ(layer_->events, (std::vector<std::string>{"back"}));
    // One frame ran in SetUp; the press's two frames come before the back key.
    EXPECT_NE(out.str().find("wait 0.0167\npress close\nkey back\n"), std::string::npos) << out.str();
}

}  // namespace
