/*
 * Checks the windowless platform that other engine tests run on: its virtual clock, the state a
 * new one starts from, the application lifecycle and its taps. Time moves by frames and not by the
 * wall clock, so frame counts can be compared exactly. The director is shared by the whole
 * program, and constructing a platform has to bring it back to its starting state.
 */
#include "engine/headless/headless_platform.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/scene.h"

namespace {

using eng::Director;
using eng::HeadlessPlatform;

// At 60 frames a second, 6 frames make 0.1 s. Another 2 s add 120 frames, which gives 126 frames
// and 2.1 s.
TEST(HeadlessPlatform, VirtualClockAdvancesOneFrameIntervalPerFrame) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.time(), 0);
    platform.runFrames(6);
    EXPECT_NEAR(platform.time(), 0.1, 1e-6);
    platform.runSeconds(2.0);
    EXPECT_EQ(Director::instance().frameCount(), 126u);
    EXPECT_NEAR(platform.time(), 2.1, 1e-5);
}

TEST(HeadlessPlatform, SecondsRoundToWholeFrames) {
    HeadlessPlatform platform;
    struct Case {
        double seconds;
        int frames;
    };
    // Seconds times 60, rounded to the nearest frame: 0.008 s is 0.48 and gives 0, 0.009 s is 0.54
    // and gives 1. 4e7 s would be 2.4e9 frames, more than an int holds, so it stops at INT_MAX.
    // Negative values and NaN give 0.
    for (Case c : {Case{0, 0}, Case{1.0, 60}, Case{0.05, 3}, Case{0.008, 0}, Case{0.009, 1}, Case{5.5, 330},
                   Case{86400, 5184000}, Case{4e7, INT_MAX}, Case{1e308, INT_MAX}, Case{-1, 0}, Case{-1e308, 0},
                   Case{std::nan(""), 0}})
        EXPECT_EQ(HeadlessPlatform::framesFor(c.seconds), c.frames) << c.seconds << " s";
}

TEST(HeadlessPlatform, StartsFromACleanEngineWithTheGivenWindow) {
    {
        // The inner block destroys this platform before the next is made, leaving a scene and five
        // frames that must not carry over.
        HeadlessPlatform first;
        Director::instance().runWithScene(eng::Scene::create());
        first.runFrames(5);
    }
    HeadlessPlatform second(eng::Size(1708, 960));
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(Director::instance().frameCount(), 0u);
    EXPECT_EQ(Director::instance().windowSize(), eng::Size(1708, 960));
}

class CountingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launched;
        return launchSucceeds;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int launched = 0, background = 0, foreground = 0;
    bool launchSucceeds = true;
};

TEST(HeadlessPlatform, PassesTheLifecycleToTheApplication) {
    HeadlessPlatform platform;
    platform.enterBackground();  // nothing launched yet: nobody to tell
    CountingApp app;
    EXPECT_TRUE(platform.launch(app));
    platform.enterBackground();
    platform.enterForeground();
    EXPECT_EQ(app.launched, 1);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    CountingApp failing;
    // launch() passes on the application's own answer, so a refused start is visible to the
    // caller.
    failing.launchSucceeds = false;
    EXPECT_FALSE(platform.launch(failing));
}

class TapLayer : public eng::Layer {
public:
    bool onTouchBegan(eng::Touch* t) override {
        began = t->location;
        beganFrame = Director::instance().frameCount();
        return true;
    }
    void onTouchEnded(eng::Touch*) override { endedFrame = Director::instance().frameCount(); }
    eng::Vec2 began;
    uint64_t beganFrame = 0, endedFrame = 0;
};

// tap() runs a frame between began and ended and one more after it. With the count at 1 before the
// tap, the touch begins at 1, ends at 2, and the call returns at 3.
TEST(HeadlessPlatform, TapBeginsAndEndsAFrameApartAtOnePoint) {
    HeadlessPlatform platform;
    auto* scene = eng::Scene::create();
    auto* layer = eng::createWithInit<TapLayer>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    platform.runFrame();
    platform.tap(eng::Vec2(12, 34));
    EXPECT_EQ(layer->began, eng::Vec2(12, 34));
    EXPECT_EQ(layer->endedFrame, layer->beganFrame + 1);
    EXPECT_EQ(Director::instance().frameCount(), layer->endedFrame + 1);
}

}  // namespace
