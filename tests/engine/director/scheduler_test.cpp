/*
 * Checks timers by the frame in which they run: callbacks note the director's frame count, and the
 * tests compare it with the count at scheduling time. One frame is 1/60 s, so a delay of 0.5 s
 * means 30 frames. The node under test hangs in a scene that is already running, because the
 * timers of a node outside the running tree wait. Later tests cover changes made from inside
 * callbacks, the place a call is made from, drift over long runs, pausing, and the lifetime of the
 * target.
 */
#include "engine/director/scheduler.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/core/notification_center.h"
#include "engine/director/touch.h"
#include "support/running_scene.h"

namespace {

using eng::Node;
using eng::Scheduler;

class SchedulerTest : public RunningSceneTest {
protected:
    void SetUp() override {
        // The base class has to go first, since it provides the scene that the node is added to.
        RunningSceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    static uint64_t frame() { return eng::Director::instance().frameCount(); }
    // Records the frame of each call.
    std::function<void()> recorder(std::vector<uint64_t>& frames) {
        // Holds the list by reference, so the list must still exist whenever the timer runs.
        return [&frames] { frames.push_back(frame()); };
    }

    Node* node = nullptr;
    std::vector<uint64_t> fired;
};

TEST_F(SchedulerTest, OneShotRunsOnceAfterItsDelay) {
    uint64_t start = frame();
    node->scheduleOnce("once", recorder(fired), 0.5f);
    EXPECT_TRUE(node->isScheduled("once"));
    platform.runFrames(120);
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 30}));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ZeroDelayRunsInTheNextFrame) {
    uint64_t start = frame();
    node->scheduleOnce("now", recorder(fired), 0);
    platform.runFrames(3);
    // Even with no delay the callback does not run inside scheduleOnce; it waits for the next
    // frame.
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 1}));
}

struct RepeatCase {
    // Counts the runs after the first, so 0 still runs once and 3 runs four times.
    unsigned repeat;
    float interval;
    float delay;
    std::vector<int> frames;  // after scheduling
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << "repeat " << c.repeat << " every " << c.interval << " s after " << c.delay << " s";
}

class RepeatTest : public SchedulerTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RepeatCountRRunsRPlusOneTimesFirstAfterTheDelayThenAtTheInterval) {
    const RepeatCase& c = GetParam();
    uint64_t start = frame();
    std::vector<float> steps;
    node->schedule("repeat", [&](float dt) {
        fired.push_back(frame());
        steps.push_back(dt);
    }, c.interval, c.repeat, c.delay);
    // The slowest row makes its last call in frame 60, so 300 frames leave ample room for a
    // surplus call to show itself.
    platform.runFrames(300);
    std::vector<uint64_t> want;
    for (int f : c.frames) want.push_back(start + f);
    EXPECT_EQ(fired, want) << "repeat " << c.repeat;
    EXPECT_FALSE(node->isScheduled("repeat"));
}

// In the third row 0.5 s is frame 30, and steps of 0.1 s add 6 frames each, up to 48. In the
// fourth the first call slips to frame 1, yet the second comes at 30 and not 31, because due times
// are counted from the start and not from the last run. An interval of 0 in the last row means
// every frame from the third on.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatTest,
                         testing::Values(RepeatCase{0, 0.1f, 0.5f, {30}},
                                         RepeatCase{1, 0.1f, 0.5f, {30, 36}},
                                         RepeatCase{3, 0.1f, 0.5f, {30, 36, 42, 48}},
                                         RepeatCase{2, 0.5f, 0, {1, 30, 60}},  // due at 0, 0.5 and 1.0 s; the first waits for a frame
                                         RepeatCase{4, 0, 0.05f, {3, 4, 5, 6, 7}}));

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesThePendingCall) {
    uint64_t start = frame();
    // Pushes a 1 that no expected result contains, so this call would be noticed if it ran after
    // all.
    node->scheduleOnce("step", [&] { fired.push_back(1); }, 1.0f);
    platform.runFrames(30);
    node->scheduleOnce("step", [&] { fired.push_back(frame() - start); }, 1.0f);
    platform.runFrames(120);
    // The second call was made 30 frames after the start and waits its own 60, hence 90.
    EXPECT_EQ(fired, (std::vector<uint64_t>{90})) << "only the second call ran, a full second after it was made";
}

TEST_F(SchedulerTest, KeysAndTargetsAreIndependent) {
    Node* other = Node::create();
    scene->addChild(other);
    int a = 0, b = 0, c = 0;
    node->scheduleOnce("step", [&] { ++a; }, 0.1f);
    node->scheduleOnce("other", [&] { ++b; }, 0.1f);
    other->scheduleOnce("step", [&] { ++c; }, 0.1f);
    platform.runFrames(10);
    // A one-shot can add only one, so a sum of 3 means that all three ran and none replaced
    // another.
    EXPECT_EQ(a + b + c, 3);
}

// A call at interval 0 runs every frame and is given the frame's step; the first, after its delay,
// is given the delay.
TEST_F(SchedulerTest, ACallEveryFrameIsGivenTheFramesStep) {
    std::vector<float> steps;
    // A repeat of 2 means three runs, in frames 3, 4 and 5.
    node->schedule("each", [&](float dt) { steps.push_back(dt); }, 0, 2, 0.05f);
    platform.runFrames(10);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], 0.05f);
    EXPECT_FLOAT_EQ(steps[1], 1.0f / 60);
    EXPECT_FLOAT_EQ(steps[2], 1.0f / 60);
}

// What a node still waits for: its own calls only, none that ran out or were unscheduled, and a
// repeated call until its last run.
TEST_F(SchedulerTest, PendingCallsAreTheNodesCallsStillToRun) {
    Node* other = Node::create();
    scene->addChild(other);
    node->scheduleOnce("soon", [] {}, 0.1f);
    node->schedule("twice", [](float) {}, 0.5f, 1, 0.2f);
    node->scheduleOnce("dropped", [] {}, 0.1f);
    other->scheduleOnce("theirs", [] {}, 0.1f);
    node->unschedule("dropped");
    EXPECT_EQ(node->pendingCalls(), (std::vector<std::string>{"soon", "twice"}));
    platform.runFrames(12);  // 0.2 s: "soon" ran, "twice" ran once
    EXPECT_EQ(node->pendingCalls(), (std::vector<std::string>{"twice"}));
    // The second and last run of "twice" is due at 0.7 s, which is frame 42, exactly the 12 + 30
    // frames run so far.
    platform.runFrames(30);
    EXPECT_TRUE(node->pendingCalls().empty());
    EXPECT_EQ(other->pendingCalls(), std::vector<std::string>{}) << "its call ran too";
}

TEST_F(SchedulerTest, UnscheduleOneLeavesTheOthersAndUnscheduleAllStopsEveryCall) {
    int a = 0, b = 0;
    node->schedule("a", [&](float) { ++a; }, 0, Scheduler::kRepeatForever, 0);
    node->schedule("b", [&](float) { ++b; }, 0, Scheduler::kRepeatForever, 0);
    platform.runFrames(5);
    node->unschedule("a");
    platform.runFrames(5);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 10);
    node->unscheduleAll();
    platform.runFrames(5);
    EXPECT_EQ(b, 10);
    EXPECT_FALSE(node->isScheduled("b"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfOrScheduleItsOwnKeyAgain) {
    int forever = 0, chained = 0;
    node->schedule("forever", [&](float) {
        // Unscheduling happens while the timer's own callback is still running, so the scheduler
        // must cope with losing the entry it is working on.
        if (++forever == 3) node->unschedule("forever");
    }, 0, Scheduler::kRepeatForever, 0);
    // The function refers to itself, so it has to stay in scope while the frames run. Each run
    // schedules the key that is just finishing. If the end of the old call also removed the new
    // one, chained would stop at 1.
    std::function<void()> chain = [&] {
        if (++chained < 4) node->scheduleOnce("chain", chain, 0.1f);
    };
    node->scheduleOnce("chain", chain, 0.1f);
    platform.runFrames(100);
    EXPECT_EQ(forever, 3);
    EXPECT_EQ(chained, 4);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleAnotherCallDueInTheSameFrame) {
    int b = 0;
    // Both calls fall due in frame 6, and a, scheduled first, removes b. A call that was due when
    // the frame began must therefore not run if it has been unscheduled since.
    node->scheduleOnce("a", [&] { node->unschedule("b"); }, 0.1f);
    node->scheduleOnce("b", [&] { ++b; }, 0.1f);
    platform.runFrames(20);
    EXPECT_EQ(b, 0);
}

// Wherever a 1.0 s call is made, it runs exactly 60 frames of 1/60 s later.
enum class Origin { OutsideAFrame, TimerCallback, CallFuncAction, NotificationFromATimer, TouchHandler, SceneEnter };

std::string originName(Origin origin) {
    // Indexed by the value of Origin, so the order of the names has to follow that of the enum.
    static const char* const kNames[] = {"OutsideAFrame", "TimerCallback", "CallFuncAction",
                                         "NotificationFromATimer", "TouchHandler", "SceneEnter"};
    return kNames[static_cast<int>(origin)];
}

void PrintTo(Origin origin, std::ostream* os) { *os << originName(origin); }

class SixtyFramesTest : public SchedulerTest, public testing::WithParamInterface<Origin> {};

class TouchScheduler : public eng::Layer {
public:
    std::function<void()> onTouch;
    bool onTouchBegan(eng::Touch*) override {
        onTouch();
        return true;
    }
};

class EnterScheduler : public eng::Scene {
public:
    std::function<void()> onEntered;
    // The base call comes first, so the callback makes its timer once the scene's own entering is
    // done.
    void onEnter() override {
        Scene::onEnter();
        onEntered();
    }
};

TEST_P(SixtyFramesTest, OneSecondCallRunsExactlySixtyFramesAfterItWasMade) {
    uint64_t madeAt = 0;
    Node* target = node;
    // Captures by reference, so every copy given to a timer or action writes to the same madeAt.
    // It also lets the SceneEnter case change target after the lambda has been made.
    auto make = [&] {
        madeAt = frame();
        target->scheduleOnce("second", recorder(fired), 1.0f);
    };
    switch (GetParam()) {
        case Origin::OutsideAFrame:
            platform.runFrames(7);
            make();
            break;
        case Origin::TimerCallback:
            node->scheduleOnce("first", make, 0.25f);
            break;
        case Origin::CallFuncAction:
            node->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f), eng::CallFunc::create(make)}));
            break;
        case Origin::NotificationFromATimer:
            eng::NotificationCenter::instance().addObserver(node, "Make", make);
            node->scheduleOnce("first", [] { eng::NotificationCenter::instance().post("Make"); }, 0.25f);
            break;
        case Origin::TouchHandler: {
            auto* layer = eng::createWithInit<TouchScheduler>();
            layer->onTouch = make;
            layer->setTouchEnabled(true);
            scene->addChild(layer);
            platform.runFrames(3);
            platform.touchBegan(eng::Vec2(10, 10));
            break;
        }
        case Origin::SceneEnter: {
            auto* next = eng::createWithInit<EnterScheduler>();
            // The call has to belong to the entering scene. node sits in the scene being covered,
            // whose timers stop when the half-second fade ends, before the full second is up.
            target = next;
            next->onEntered = make;
            eng::Director::instance().pushScene(next, 0.5f);
            break;
        }
    }
    // The latest origins make their call 15 frames in and need 60 more, so 200 frames are plenty.
    platform.runFrames(200);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0] - madeAt, 60u) << "made in frame " << madeAt << ", ran in frame " << fired[0];
}

INSTANTIATE_TEST_SUITE_P(Origins, SixtyFramesTest,
                         testing::Values(Origin::OutsideAFrame, Origin::TimerCallback, Origin::CallFuncAction,
                                         Origin::NotificationFromATimer, Origin::TouchHandler, Origin::SceneEnter),
                         [](const auto& info) { return originName(info.param); });

// Ten minutes of frames: every call lands on the frame its interval says, none early, none late.
class NoDriftTest : public SchedulerTest, public testing::WithParamInterface<double> {};

TEST_P(NoDriftTest, LongRepeatedCallStaysOnItsFrames) {
    const double interval = GetParam();
    const int frames = 10 * 60 * 60;
    uint64_t start = frame();
    // The first call comes one full interval after the start, so call k is due at k intervals.
    node->schedule("tick", [&](float) { fired.push_back(frame() - start); }, static_cast<float>(interval),
                   Scheduler::kRepeatForever, static_cast<float>(interval));
    platform.runFrames(frames);
    const double framesPerCall = interval * 60;
    // An interval of 0.025 s is 1.5 frames, which gives 36000 / 1.5 = 24000 calls. The small term
    // keeps a quotient that rounding left just under a whole number from losing a call.
    const size_t expected = static_cast<size_t>(std::floor(frames / framesPerCall + 1e-9));
    ASSERT_EQ(fired.size(), expected) << "interval " << interval;
    for (size_t k = 1; k <= fired.size(); ++k) {
        // A call due between two frames runs in the later one: at 1.5 frames a call, the first
        // three land on 2, 3 and 5. The subtraction stops a product a hair above a whole number
        // from being rounded up to the next frame.
        uint64_t want = static_cast<uint64_t>(std::ceil(k * framesPerCall - 1e-6));
        ASSERT_EQ(fired[k - 1], want) << "call " << k << " of interval " << interval;
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, NoDriftTest, testing::Values(0.025, 0.05, 0.1, 0.3, 1.0 / 3, 0.5, 1.0, 2.5));

TEST_F(SchedulerTest, PausedTargetsCallsWaitAndKeepTheirRemainingTime) {
    uint64_t start = frame();
    node->scheduleOnce("once", recorder(fired), 1.0f);
    platform.runFrames(20);
    Scheduler::instance().pauseTarget(node);
    platform.runFrames(100);
    EXPECT_TRUE(fired.empty());
    Scheduler::instance().resumeTarget(node);
    platform.runFrames(100);
    // 20 frames ran before the pause, 100 passed during it, and the remaining 40 followed: 160.
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 160}));
}

TEST_F(SchedulerTest, CallOfANodeOutsideTheRunningTreeWaitsUntilItEnters) {
    // Outside the tree nothing else holds the node, and the pool would free it at the end of the
    // first frame.
    eng::RefPtr<Node> loose(Node::create());
    loose->scheduleOnce("once", recorder(fired), 0.5f);
    platform.runFrames(100);
    EXPECT_TRUE(fired.empty());
    uint64_t entered = frame();
    scene->addChild(loose.get());
    platform.runFrames(100);
    // The 100 frames spent outside the tree count for nothing; the half second is measured from
    // the moment of entering.
    EXPECT_EQ(fired, (std::vector<uint64_t>{entered + 30}));
}

TEST_F(SchedulerTest, TargetIsKeptAliveWhileItsCallRuns) {
    // Kept as a raw pointer so that the scene is the only lasting owner, and removing the node
    // inside the callback would destroy it there if the scheduler did not hold on to it.
    eng::Node* loose = Node::create();
    scene->addChild(loose);
    loose->scheduleOnce("drop", [&] {
        loose->removeFromParent();  // the last reference goes
        loose->setTag(5);           // still alive for the rest of the call
        fired.push_back(frame());
    }, 0.1f);
    platform.runFrames(20);
    EXPECT_EQ(fired.size(), 1u);
    // Counts the whole scheduler's timers, so it also shows that nothing stays behind for the node
    // that is gone.
    EXPECT_EQ(Scheduler::instance().timerCount(), 0u);
}

}  // namespace
