/*
 * Sends the app to the background and back through the platform and checks what the audio, the
 * director, the scene stack and the notification log show on each side. One parameterized test
 * makes the same round trip from several moments; each moment carries a function that drives the
 * game there and the screen and music to be found on arrival. State is recorded before the app
 * leaves and compared after it returns, so those readings have to come first. A separate test
 * counts logo frames across the pause.
 */
#include "app/app_delegate.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "app/launch_test.h"

namespace {

class AppDelegateTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        notifications_ = eng::RefPtr<NotificationLog>(new NotificationLog);
        // Gives back the reference the object was created with, so emptying the RefPtr in TearDown
        // destroys the log.
        notifications_->release();  // the RefPtr holds the only reference
    }
    void TearDown() override {
        notifications_ = eng::RefPtr<NotificationLog>();
        LaunchTest::TearDown();
    }
    // Called once the moment has been reached, so `posted` holds only what the round trip itself
    // sends. The strings are compared letter for letter with what is posted.
    void observe() {
        notifications_->observe("backGrounding");
        notifications_->observe("forGraounding");
    }
    eng::RefPtr<NotificationLog> notifications_;
};

// Declared ahead because Moment's function takes a BackgroundTest, while BackgroundTest in turn
// needs Moment complete as its parameter type.
class BackgroundTest;

// Where the app is sent to the background: every screen of this stretch of the game.
struct Moment {
    // Also becomes the end of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(BackgroundTest&)> reach;
    const char* screen;  // the running scene's main layer then
    bool music;          // whether music plays there
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

// The helpers are public because the lambdas in the parameter list call them from outside the
// class.
class BackgroundTest : public AppDelegateTest, public ::testing::WithParamInterface<Moment> {
public:
    void logo() {
        launch();
        step(5);
    }
    void title() { launchToTitle(); }
    void popupUp() {
        // With `member` set, start opens a popup over the title and the main layer stays
        // EscapeTitleScene; without it the same button leads on to SplashScene.
        eng::saveStore().setBool("member", true);
        launchToTitle();
        ASSERT_TRUE(press("start"));
    }
    // The hand-over scene's tenth of a second, after `button` with or without a save.
    void handOver(bool member, const char* button) {
        eng::saveStore().setBool("member", member);
        launchToTitle();
        // A failed ASSERT leaves only this helper; the test body then goes on to its own check of
        // the screen.
        ASSERT_TRUE(press(button));
    }
};

TEST_P(BackgroundTest, PausesAndResumesTheMusicAndPostsBothNotifications) {
    GetParam().reach(*this);
    ASSERT_EQ(sceneName(), GetParam().screen);
    eng::Audio& audio = eng::Audio::instance();
    ASSERT_EQ(audio.isBackgroundMusicPlaying(), GetParam().music);
    std::string music = audio.currentBackgroundMusic();
    std::vector<std::string> stack = stackNames();
    observe();

    // Marks the current end of the audio log, so the comparison below sees only the calls made
    // after it.
    size_t calls = audioCallCount();
    platform_->enterBackground();
    // The pause is sent in silent moments too: Logo and HandOverToASave expect the same single
    // call.
    EXPECT_EQ(audioCalls(calls), std::vector<std::string>{"pauseMusic"});
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(notifications_->posted, std::vector<std::string>{"backGrounding"});
    EXPECT_FALSE(eng::Director::instance().isAnimating());

    // Nothing moves while the app is away: no frame, so no timer and no scene change.
    double time = eng::Director::instance().totalTime();
    step(120);
    EXPECT_EQ(eng::Director::instance().totalTime(), time);
    EXPECT_EQ(stackNames(), stack);

    calls = audioCallCount();
    platform_->enterForeground();
    EXPECT_EQ(audioCalls(calls), std::vector<std::string>{"resumeMusic"});
    // Resuming brings back what was there before: a silent moment has to stay silent.
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), GetParam().music);
    EXPECT_EQ(audio.currentBackgroundMusic(), music);
    EXPECT_EQ(notifications_->posted, (std::vector<std::string>{"backGrounding", "forGraounding"}));
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    step();
    EXPECT_GT(eng::Director::instance().totalTime(), time);
}

INSTANTIATE_TEST_SUITE_P(
    , BackgroundTest,
    ::testing::Values(Moment{"Logo", [](BackgroundTest& t) { t.logo(); }, "Splash0Scene", false},
                      Moment{"Title", [](BackgroundTest& t) { t.title(); }, "EscapeTitleScene", true},
                      Moment{"TitlePopup", [](BackgroundTest& t) { t.popupUp(); }, "EscapeTitleScene", true},
                      Moment{"HandOverToANewGame", [](BackgroundTest& t) { t.handOver(false, "start"); },
                             "SplashScene", true},
                      Moment{"HandOverToASave", [](BackgroundTest& t) { t.handOver(true, "continue"); },
                             "SplashScene", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDelegateTest, TheLogoWaitsOutTheBackground) {
    launch();
    step(10);
    platform_->enterBackground();
    step(120);
    platform_->enterForeground();
    // 10 frames before the pause and 19 after it make 29; had the 120 steps in between counted,
    // the logo would be long gone.
    step(19);
    EXPECT_EQ(sceneName(), "Splash0Scene") << "29 frames of logo have run";
    step(3);
    EXPECT_EQ(sceneName(), "EscapeTitleScene");
}

}  // namespace
