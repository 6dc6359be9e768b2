/*
 * Drives the director through single frames and checks scene changes, fades, drawing, key and
 * touch routing, and stopping. LoggingScene writes its life-cycle calls and its probe's touches
 * into one shared log, so most checks on order compare a list of strings. A change of scene is
 * only requested by the call; a frame has to run before the running scene follows. The director is
 * one instance shared by all tests, so its state must be reset between them: the fixture leaves
 * that to its platform, while the two tests at the end, which have no platform, reset it
 * themselves.
 */
#include "engine/director/director.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/app/application.h"
#include "engine/director/scheduler.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "support/recording_renderer.h"
#include "support/touch_probe.h"

namespace {

using eng::Director;
using eng::Scene;
using eng::Vec2;
using Log = std::vector<std::string>;

// A scene that logs its enter and exit, with a touch probe over its whole area.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::string name, Log* log) {
        // The new scene is held only by the autorelease pool, so a test must hand it to the
        // director or to a RefPtr before the next frame ends.
        auto* scene = eng::createWithInit<LoggingScene>();
        // The name has to be set before the probe is made, because the probe's label is built from
        // it: scene "a" gets "a touch".
        scene->name = std::move(name);
        scene->log = log;
        scene->probe = TouchProbe::create(scene->name + " touch", log);
        scene->addChild(scene->probe);
        return scene;
    }
    void onEnter() override {
        // Logged ahead of the base call, so this entry comes before anything that entering the
        // children might cause.
        log->push_back(name + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back(name + " shown");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log->push_back(name + " exit");
        Scene::onExit();
    }
    std::string name;
    // Not owned. It points to the fixture's log, which has to outlive the scene because onExit
    // still writes to it.
    Log* log = nullptr;
    TouchProbe* probe = nullptr;
};

class DirectorTest : public testing::Test {
protected:
    LoggingScene* make(const std::string& name) { return LoggingScene::create(name, &log); }
    // Gives raw pointers, bottom scene first, so that a test can compare the stack with a braced
    // list.
    std::vector<Scene*> stack() const {
        std::vector<Scene*> out;
        for (const auto& s : director.sceneStack()) out.push_back(s.get());
        return out;
    }
    // Whether a tap in the middle of the screen reaches any scene.
    bool tapReachesAScene() {
        // The probe writes to the log when a touch reaches it, so a longer log means the tap
        // arrived. The extra entries are cut off again, which lets callers go on comparing the log
        // with scene events alone. The point is the centre of the 854 by 480 design area.
        size_t before = log.size();
        platform.touchBegan(Vec2(427, 240));
        platform.touchEnded(Vec2(427, 240));
        bool reached = log.size() > before;
        log.resize(before);
        return reached;
    }

    Log log;  // before the platform, whose reset still makes scenes log their exit
    eng::HeadlessPlatform platform;
    Director& director = Director::instance();
};

TEST_F(DirectorTest, RunPushPopAndReplaceWithoutFadeChangeTheStackAtTheNextFrame) {
    LoggingScene* a = make("a");
    director.runWithScene(a);
    EXPECT_EQ(director.runningScene(), nullptr) << "scene changes take effect in the frame loop";
    platform.runFrame();
    EXPECT_EQ(director.runningScene(), a);

    LoggingScene* b = make("b");
    director.pushScene(b);
    // The stack already holds b before any frame has run; only the running scene waits for the
    // frame.
    EXPECT_EQ(stack(), (std::vector<Scene*>{a, b}));
    platform.runFrame();
    EXPECT_EQ(director.runningScene(), b);
    EXPECT_TRUE(a->isRunning() == false && b->isRunning());

    LoggingScene* c = make("c");
    director.replaceScene(c);
    platform.runFrame();
    EXPECT_EQ(stack(), (std::vector<Scene*>{a, c}));
    director.popScene();
    platform.runFrame();
    EXPECT_EQ(director.runningScene(), a);
    EXPECT_EQ(stack(), (std::vector<Scene*>{a}));
    // Without a fade the old scene exits before the new one enters, so the two do not run side by
    // side. With a fade the order is the other way round, as FadeTest checks.
    EXPECT_EQ(log, (Log{"a enter", "a shown", "a exit", "b enter", "b shown", "b exit", "c enter", "c shown",
                        "c exit", "a enter", "a shown"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheLoop) {
    director.runWithScene(make("a"));
    platform.runFrame();
    director.popScene();
    EXPECT_TRUE(director.isEnded());
    // The count is taken after the loop has ended, so the three frames asked for next must add
    // nothing to it.
    uint64_t frames = director.frameCount();
    platform.runFrames(3);
    EXPECT_EQ(director.frameCount(), frames);
}

enum class Change { Push, Replace, Pop };

// One row of the fade table. framesOfFade is the length times 60, but at least 1: 0.5 s gives 30,
// and 0 s still gives 1.
struct FadeCase {
    const char* name;
    Change change;
    float seconds;
    int framesOfFade;  // frames during which no touch gets through, after the change starts
};

// GoogleTest finds this through argument-dependent lookup and prints a failing row by its name
// instead of as raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeTest : public DirectorTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, SceneChangeWithAFadeRunsBothScenesAndLetsNoTouchThroughUntilItEnds) {
    const FadeCase& c = GetParam();
    LoggingScene* a = make("a");
    director.runWithScene(a);
    platform.runFrame();
    LoggingScene* b = make("b");
    // A pop needs a second scene on the stack to take away, so b is pushed without a fade first.
    if (c.change == Change::Pop) {
        director.pushScene(b);
        platform.runFrame();
    }
    // Forgets the events of the setup, so the log below holds nothing but the change under test.
    log.clear();
    switch (c.change) {
        case Change::Push: director.pushScene(b, c.seconds); break;
        case Change::Replace: director.replaceScene(b, c.seconds); break;
        case Change::Pop: director.popScene(c.seconds); break;
    }
    // A pop brings back a, which lay below, while push and replace bring in b. The rest of the
    // test speaks only of incoming and outgoing and so serves all three changes.
    eng::RefPtr<LoggingScene> incoming(c.change == Change::Pop ? a : b);
    eng::RefPtr<LoggingScene> outgoing(c.change == Change::Pop ? b : a);  // kept to look at after it left
    EXPECT_TRUE(director.isTransitioning());
    EXPECT_FALSE(tapReachesAScene()) << "not even before the change starts";
    platform.runFrame();
    EXPECT_EQ(log, (Log{incoming->name + " enter"})) << "the incoming scene enters when the fade starts";
    EXPECT_EQ(director.runningScene(), incoming.get());
    EXPECT_TRUE(outgoing->isRunning()) << "both scenes run during the fade";
    // The frame above started the fade. With framesOfFade at 30 the loop runs 29 more, and the
    // frame after the loop is the 30th, which ends the fade. With 1 the loop does not run at all,
    // so a fade of zero seconds still takes one frame to start and one to end.
    for (int i = 1; i < c.framesOfFade; ++i) {
        platform.runFrame();
        EXPECT_FALSE(tapReachesAScene()) << "frame " << i << " of the fade";
        EXPECT_TRUE(director.isTransitioning());
    }
    platform.runFrame();
    EXPECT_FALSE(director.isTransitioning());
    // The outgoing scene exits only when the fade ends, and the incoming one is told it is fully
    // shown after that.
    EXPECT_EQ(log, (Log{incoming->name + " enter", outgoing->name + " exit", incoming->name + " shown"}));
    EXPECT_TRUE(tapReachesAScene());
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_EQ(director.sceneStack().back(), incoming.get());
    // A push keeps the old scene below the new one. Replace and pop both leave a single scene
    // here, since each began the change with one scene more or swapped the only one.
    EXPECT_EQ(director.sceneStack().size(), c.change == Change::Push ? 2u : 1u);
}

// The lambda makes each row's name part of the test's name, so the names have to be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Lengths, FadeTest,
                         testing::Values(FadeCase{"PushZeroSeconds", Change::Push, 0, 1},
                                         FadeCase{"PushHalfASecond", Change::Push, 0.5f, 30},
                                         FadeCase{"PushOneSecond", Change::Push, 1.0f, 60},
                                         FadeCase{"PushTwoSeconds", Change::Push, 2.0f, 120},
                                         FadeCase{"ReplaceZeroSeconds", Change::Replace, 0, 1},
                                         FadeCase{"ReplaceOneSecond", Change::Replace, 1.0f, 60},
                                         FadeCase{"PopZeroSeconds", Change::Pop, 0, 1},
                                         FadeCase{"PopTwoSeconds", Change::Pop, 2.0f, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, IncomingScenesTimersStartWhenTheFadeStarts) {
    director.runWithScene(make("a"));
    platform.runFrame();
    LoggingScene* b = make("b");
    uint64_t firedAt = 0;
    // Set while b is not yet running, so the half second must not start to count here. It starts
    // when b enters, in the frame that begins the fade, and 0.5 s from there is 30 frames.
    b->scheduleOnce("step", [&] { firedAt = director.frameCount(); }, 0.5f);
    director.pushScene(b, 1.0f);
    platform.runFrame();
    uint64_t fadeStart = director.frameCount();
    platform.runFrames(100);
    EXPECT_EQ(firedAt, fadeStart + 30) << "half-way through the one-second fade";
}

TEST_F(DirectorTest, PushedOverScenePausesAndResumesWhenPoppedBackTo) {
    LoggingScene* a = make("a");
    director.runWithScene(a);
    platform.runFrame();
    int ticks = 0;
    a->schedule("tick", [&](float) { ++ticks; }, 0, eng::Scheduler::kRepeatForever, 0);
    // The move needs 120 frames, and only 41 have run when the scene is covered. It is therefore
    // still unfinished, and the position can show both the pause and the later resumption.
    a->probe->runAction(eng::MoveBy::create(2.0f, Vec2(120, 0)));
    platform.runFrames(10);
    director.pushScene(make("b"), 0.5f);
    // One frame starts the fade and 30 more carry out its half second, 31 in all. One frame fewer
    // and the scene below would still be ticking when the counts are taken.
    platform.runFrames(31);  // through the fade, both scenes run
    int ticksWhenCovered = ticks;
    float xWhenCovered = a->probe->position().x;
    platform.runFrames(100);
    EXPECT_EQ(ticks, ticksWhenCovered) << "the scene below waits";
    EXPECT_EQ(a->probe->position().x, xWhenCovered);
    director.popScene(0);
    // A fade of zero seconds needs two frames, one to start and one to finish.
    platform.runFrames(2);
    EXPECT_FALSE(director.isTransitioning());
    platform.runFrames(10);
    EXPECT_GT(ticks, ticksWhenCovered);
    EXPECT_GT(a->probe->position().x, xWhenCovered);
    EXPECT_TRUE(tapReachesAScene());
}

TEST_F(DirectorTest, ReplacedSceneIsCleanedUpAndReleased) {
    LoggingScene* a = make("a");
    // Keeps the scene alive after the director has let go of it, so that its count and its timers
    // can still be looked at.
    eng::RefPtr<Scene> watch(a);
    director.runWithScene(a);
    platform.runFrame();
    int ticks = 0;
    a->schedule("tick", [&](float) { ++ticks; }, 0, eng::Scheduler::kRepeatForever, 0);
    director.replaceScene(make("b"), 0.25f);
    // The fade of 0.25 s takes 15 frames after the one that starts it, so 20 leave a few to spare.
    platform.runFrames(20);
    EXPECT_EQ(watch->refCount(), 1) << "only the test holds it";
    int after = ticks;
    platform.runFrames(10);
    EXPECT_EQ(ticks, after);
    // A paused timer would also have stopped ticking, so the check above is not enough: the key
    // itself has to be gone.
    EXPECT_FALSE(a->isScheduled("tick")) << "cleaned up, not only paused";
}

TEST_F(DirectorTest, TransitionDrawsTheOldSceneDarkeningThenTheNewOneComingOutOfBlack) {
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    auto* a = Scene::create();
    a->addChild(eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}));
    director.runWithScene(a);
    platform.runFrame();
    auto* b = Scene::create();
    b->addChild(eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}));
    director.pushScene(b, 1.0f);
    struct Seen {
        int frame;
        uint8_t sceneRed;
        uint8_t blackAlpha;
    };
    std::vector<Seen> seen;
    for (int frame = 1; frame <= 61; ++frame) {
        platform.runFrame();
        ASSERT_FALSE(renderer.calls.empty());
        // The first quad is the scene's colour layer, and a second one, when present, is the black
        // laid over it. A frame without a second quad counts as alpha 0.
        uint8_t alpha = renderer.calls.size() > 1 ? renderer.calls[1].color.a : 0;
        seen.push_back({frame, renderer.calls[0].color.r, alpha});
    }
    EXPECT_EQ(seen[0].sceneRed, 255) << "the old scene first";
    EXPECT_EQ(seen[0].blackAlpha, 0);
    // seen[0] is the frame that starts the fade, so seen[i] lies i frames into its 60. The screen
    // darkens over the first 30 and clears over the last 30, which puts both 15 and 45 near half
    // of 255. In between the red scene has given way to the blue one, whose red is 0.
    EXPECT_EQ(seen[15].sceneRed, 255);
    EXPECT_NEAR(seen[15].blackAlpha, 128, 10) << "a quarter of the way: half dark";
    EXPECT_EQ(seen[45].sceneRed, 0) << "three quarters: the new scene";
    EXPECT_NEAR(seen[45].blackAlpha, 128, 10);
    EXPECT_EQ(seen[60].sceneRed, 0);
    EXPECT_EQ(renderer.calls.size(), 1u) << "no black once the fade is over";
    // The director outlives this local renderer, so it must not keep the pointer past the end of
    // the test.
    director.setRenderer(nullptr);
}

TEST_F(DirectorTest, RedrawShowsTheScreenAsItStandsAndAdvancesNothing) {
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    auto* a = Scene::create();
    a->addChild(eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}));
    int ticks = 0;
    a->schedule("tick", [&](float) { ++ticks; }, 0, eng::Scheduler::kRepeatForever, 0);
    director.runWithScene(a);
    director.redraw();  // before the first frame: the scene that frame will run
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].color.r, 255);
    EXPECT_EQ(director.frameCount(), 0u);
    EXPECT_EQ(director.totalTime(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director.runningScene(), nullptr) << "the scene starts with the first frame, not with a picture of it";
    platform.runFrame();
    director.redraw();
    // Still one quad after a frame and a redraw: the redraw replaced the recorded picture and did
    // not add to it.
    EXPECT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(director.frameCount(), 1u);
    director.setRenderer(nullptr);
}

TEST_F(DirectorTest, BackKeyGoesToTheFrontMostVisibleKeypadLayer) {
    struct KeyLayer : eng::Layer {
        Log* log = nullptr;
        std::string name;
        void keyBackClicked() override { log->push_back(name); }
    };
    auto layer = [&](const std::string& name, bool keypad) {
        auto* l = eng::createWithInit<KeyLayer>();
        l->log = &log;
        l->name = name;
        l->setKeypadEnabled(keypad);
        return l;
    };
    auto* scene = Scene::create();
    KeyLayer* room = layer("room", true);
    KeyLayer* overlay = layer("overlay", true);
    // The front-most layer, at order 20, has its keypad off, so the key has to pass over it and
    // reach the overlay at 10.
    scene->addChild(room, 0);
    scene->addChild(overlay, 10);
    scene->addChild(layer("no keypad", false), 20);
    director.runWithScene(scene);
    platform.runFrame();
    platform.backKey();
    // A hidden layer must not take the key, so the next press goes to the room behind it.
    overlay->setVisible(false);
    platform.backKey();
    overlay->setVisible(true);
    director.pushScene(Scene::create(), 0.5f);
    platform.backKey();  // during the fade: nobody
    // The half-second fade takes 31 frames, so after 40 the new scene alone is running.
    platform.runFrames(40);
    platform.backKey();  // the new scene has no keypad layer
    // Four presses leave two entries. The press during the fade and the one over the empty scene
    // reach nobody, not even the layers of the scene below.
    EXPECT_EQ(log, (Log{"overlay", "room"}));
}

TEST_F(DirectorTest, DesignAreaWindowAndFrameSettings) {
    EXPECT_EQ(director.designSize(), eng::Size(854, 480));
    EXPECT_EQ(director.winSize(), eng::Size(854, 480));
    EXPECT_FLOAT_EQ(director.frameInterval(), 1.0f / 60);
    director.setWindowSize(eng::Size(1920, 1080));
    director.setContentScaleFactor(2);
    EXPECT_EQ(director.windowSize(), eng::Size(1920, 1080));
    EXPECT_EQ(director.winSize(), eng::Size(854, 480)) << "the game always sees the design area";
    EXPECT_EQ(director.contentScaleFactor(), 2);
    director.setFrameInterval(1.0f / 30);
    // framesFor follows the interval just set: one second in steps of 1/30 s is 30 frames.
    EXPECT_EQ(eng::HeadlessPlatform::framesFor(1.0), 30);
}

// The application goes to the background: no frames, no time, until it comes back.
class BackgroundApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::instance().runWithScene(Scene::create());
        return true;
    }
    // The pair has to stay matched: frames stop here and come back only through startAnimation.
    void applicationDidEnterBackground() override { Director::instance().stopAnimation(); }
    void applicationWillEnterForeground() override { Director::instance().startAnimation(); }
};

TEST_F(DirectorTest, NoFramesRunWhileTheAppIsInTheBackground) {
    BackgroundApp app;
    ASSERT_TRUE(platform.launch(app));
    // The scene handed over at launch becomes the running one only in a frame, and the schedule
    // call below goes through runningScene, which is null until then.
    platform.runFrame();
    int ticks = 0;
    director.runningScene()->schedule("tick", [&](float) { ++ticks; }, 0, eng::Scheduler::kRepeatForever, 0);
    platform.runFrames(5);
    platform.enterBackground();
    EXPECT_FALSE(director.isAnimating());
    uint64_t frames = director.frameCount();
    double time = platform.time();
    platform.runFrames(100);
    EXPECT_EQ(director.frameCount(), frames);
    EXPECT_EQ(platform.time(), time);
    EXPECT_EQ(ticks, 5);
    platform.enterForeground();
    platform.runFrames(5);
    // Five ticks before and five after: the 100 frames asked for in the background are not made up
    // later.
    EXPECT_EQ(ticks, 10);
}

}  // namespace

namespace {

TEST(DirectorFramePixelsTest, AreTheWindowsSizeUntilAPlatformGivesItsOwnAndForgottenAtReset) {
    eng::Director& d = eng::Director::instance();
    // With no fixture to do it, the test clears whatever earlier tests left in the shared
    // director, and clears its own settings at the end.
    d.reset();
    d.setWindowSize(eng::Size(1280, 720));
    EXPECT_EQ(d.framePixels(), eng::Size(1280, 720));
    d.setFramePixels(eng::Size(2560, 1440));
    EXPECT_EQ(d.framePixels(), eng::Size(2560, 1440));
    EXPECT_EQ(d.windowSize(), eng::Size(1280, 720)) << "touches still go by the window's own units";
    d.reset();
    // Both sizes have to be forgotten. Had only the frame pixels been dropped, the fallback to the
    // window's size would give 1280 by 720 here.
    EXPECT_EQ(d.framePixels(), eng::Size(854, 480));
}

// What the platform shows over the game (its ads) is drawn after the scene, every frame.
TEST(DirectorOverlayTest, IsDrawnAfterTheSceneInEveryFrameUntilReset) {
    // Notes the kind of each drawing call and none of its contents, because only the order matters
    // here.
    struct Order : eng::Renderer {
        std::vector<std::string> calls;
        void drawColorQuad(const eng::Affine&, eng::Size, const eng::Color4B*) override { calls.push_back("scene"); }
        void endFrame() override { calls.push_back("end"); }
    } renderer;
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setRenderer(&renderer);
    // The cast holds because the renderer handed to the drawer is the one set just above, which is
    // an Order.
    d.setOverlayDrawer([](eng::Renderer& r) { static_cast<Order&>(r).calls.push_back("overlay"); });
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B{1, 2, 3, 255}));
    d.runWithScene(scene);
    // Without a platform the loop is stepped by hand, one frame interval at a time.
    d.mainLoop(d.frameInterval());
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"scene", "overlay", "end"}));
    d.reset();
    d.setRenderer(&renderer);
    renderer.calls.clear();
    d.runWithScene(eng::Scene::create());
    d.mainLoop(d.frameInterval());
    // The renderer was set again after the reset but the overlay drawer was not, and the empty
    // scene draws no quad. Only the end of the frame is left, which shows that reset dropped the
    // drawer.
    EXPECT_EQ(renderer.calls, std::vector<std::string>{"end"});
    d.reset();
}

}  // namespace
