/*
 * Checks the timing and end values of actions by stepping a running scene frame by frame and
 * reading the node between steps. Two parameterised suites cover single interval actions: one
 * compares values at the start, half-way and end, the other checks the exact last frame for
 * durations up to two minutes. The ActionTest fixture covers how actions combine, stop and
 * restart, with a log of callbacks stamped by frame. Expected frames count 60 to the second, plus
 * the starting frame at progress 0.
 */
#include "engine/action/action.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "support/running_scene.h"

namespace {

using eng::Node;
using eng::Vec2;

// Frames are counted from the frame after runAction: frame 1 starts the action at progress 0, so a
// 1.0 s action is half-way at frame 31 and ends at frame 61.
constexpr int kStartFrame = 1, kHalfFrame = 31, kEndFrame = 61;

// One row of the interval table. setUp puts the node in its state before make builds the action,
// and probe reads the values that the three lists are compared with. Start and end must match
// exactly; halfTolerance applies to the middle alone. make is a factory, so the action is created
// inside the running test and not when the table is registered.
struct IntervalCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<eng::Action*()> make;
    std::function<std::vector<float>(Node*)> probe;
    std::vector<float> atStart, atHalf, atEnd;
    float halfTolerance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class IntervalActionTest : public RunningSceneTest, public testing::WithParamInterface<IntervalCase> {};

// The frame counts passed to the platform are differences between absolute frames: 1, then 30 to
// reach 31, then 29 to reach 60, one more to reach 61, and ten beyond the end.
TEST_P(IntervalActionTest, RunsFromStartThroughHalfToExactlyItsEnd) {
    const IntervalCase& c = GetParam();
    Node* node = Node::create();
    scene->addChild(node);
    c.setUp(node);
    node->runAction(c.make());
    platform.runFrames(kStartFrame);
    EXPECT_EQ(c.probe(node), c.atStart) << "first frame";
    platform.runFrames(kHalfFrame - kStartFrame);
    std::vector<float> half = c.probe(node);
    // Stops the test on a size mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(half.size(), c.atHalf.size());
    for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.atHalf[i], c.halfTolerance) << "half-way, value " << i;
    platform.runFrames(kEndFrame - 1 - kHalfFrame);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "still running one frame before its end";
    platform.runFrame();
    EXPECT_EQ(c.probe(node), c.atEnd) << "at the end, exactly";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    platform.runFrames(10);
    EXPECT_EQ(c.probe(node), c.atEnd) << "and it stays there";
}

auto opacity = [](Node* n) { return std::vector<float>{float(n->opacity())}; };
auto position = [](Node* n) { return std::vector<float>{n->position().x, n->position().y}; };
auto rotation = [](Node* n) { return std::vector<float>{n->rotation()}; };
auto scale = [](Node* n) { return std::vector<float>{n->scaleX(), n->scaleY()}; };

// Half-way values are the midpoints of start and end: fading from 255 to 100 passes 177.5, and a
// tolerance of 1 accepts a whole-number opacity on either side. FadeIn is set up at opacity 200
// yet expects 0 on its first frame, so it must not start from the current value. The MoveTo and
// ScaleTo targets such as 100.7 and 0.3 have no exact float form, which makes the exact comparison
// at the end meaningful.
INSTANTIATE_TEST_SUITE_P(
    Actions, IntervalActionTest,
    testing::Values(
        IntervalCase{"FadeInStartsFromTransparent", [](Node* n) { n->setOpacity(200); },
                     [] { return eng::FadeIn::create(1); }, opacity, {0}, {127.5f}, {255}, 1},
        IntervalCase{"FadeOutKeepsFullOpacityOnItsFirstFrame", [](Node*) {},
                     [] { return eng::FadeOut::create(1); }, opacity, {255}, {127.5f}, {0}, 1},
        IntervalCase{"FadeToEndsOnItsOpacity", [](Node*) {}, [] { return eng::FadeTo::create(1, 100); },
                     opacity, {255}, {177.5f}, {100}, 1},
        IntervalCase{"FadeToUpwards", [](Node* n) { n->setOpacity(10); }, [] { return eng::FadeTo::create(1, 211); },
                     opacity, {10}, {110.5f}, {211}, 1},
        IntervalCase{"MoveToEndsExactlyOnAnAwkwardTarget", [](Node* n) { n->setPosition(0.1f, 0.3f); },
                     [] { return eng::MoveTo::create(1, Vec2(100.7f, -20.3f)); }, position, {0.1f, 0.3f},
                     {50.4f, -10.0f}, {100.7f, -20.3f}, 1e-3f},
        IntervalCase{"MoveByAddsItsDelta", [](Node* n) { n->setPosition(10, 10); },
                     [] { return eng::MoveBy::create(1, Vec2(30, -5)); }, position, {10, 10}, {25, 7.5f}, {40, 5},
                     1e-3f},
        IntervalCase{"RotateByTurnsFromTheCurrentAngle", [](Node* n) { n->setRotation(30); },
                     [] { return eng::RotateBy::create(1, 90); }, rotation, {30}, {75}, {120}, 1e-3f},
        IntervalCase{"ScaleToEndsExactlyOnItsScale", [](Node*) {}, [] { return eng::ScaleTo::create(1, 0.3f); },
                     scale, {1, 1}, {0.65f, 0.65f}, {0.3f, 0.3f}, 1e-3f},
        IntervalCase{"ScaleToEachAxis", [](Node* n) { n->setScale(2); },
                     [] { return eng::ScaleTo::create(1, 1.2f, 0.7f); }, scale, {2, 2}, {1.6f, 1.35f}, {1.2f, 0.7f},
                     1e-3f},
        IntervalCase{"DelayTimeChangesNothing", [](Node* n) { n->setPosition(3, 4); },
                     [] { return eng::DelayTime::create(1); }, position, {3, 4}, {3, 4}, {3, 4}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// However long an action is, it ends on the frame its duration says: no rounding of the summed steps
// adds a frame.
class LongActionTest : public RunningSceneTest, public testing::WithParamInterface<float> {};

// For 0.35 s, frames is 21: after 21 frames the action still runs, short of 100, and frame 22 ends
// it, since frame 1 only starts it. Rounding with lround keeps a product just under a whole number
// from losing a frame.
TEST_P(LongActionTest, EndsExactlyDurationTimesSixtyFramesAfterItsFirstFrame) {
    const float seconds = GetParam();
    const int frames = static_cast<int>(std::lround(seconds * 60));
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(eng::MoveBy::create(seconds, Vec2(100, 0)));
    platform.runFrames(kStartFrame + frames - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << seconds << " s: still running one frame before the end";
    EXPECT_LT(node->position().x, 100);
    platform.runFrame();
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << seconds << " s";
    EXPECT_EQ(node->position().x, 100);
}

INSTANTIATE_TEST_SUITE_P(Durations, LongActionTest, testing::Values(0.1f, 0.35f, 1.5f, 2.0f, 5.0f, 10.0f, 30.0f, 120.0f));

// Tests that compare logged frames set startFrame just before runAction, so that the log counts
// from 1 whatever the director's frame count is by then.
class ActionTest : public RunningSceneTest {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    std::vector<std::string> calls;
    // Builds a callback that appends an entry such as "c@31" to calls. The label is captured by
    // value because the callback runs after this function has returned.
    eng::CallFunc* record(const std::string& what) {
        return eng::CallFunc::create([this, what] {
            calls.push_back(what + "@" + std::to_string(eng::Director::instance().frameCount() - startFrame));
        });
    }
    uint64_t startFrame = 0;
};

// The 0.5 s delay takes 30 frames, so c comes at frame 31. The zero delay, Hide and d follow
// within that same frame, and the move's 30 frames put e at 61.
TEST_F(ActionTest, SequenceRunsStepsInTurnAndZeroLengthStepsInTheFrameOfTheStepBefore) {
    Node* node = addNode();
    startFrame = eng::Director::instance().frameCount();
    node->runAction(eng::Sequence::create({record("a"), record("b"), eng::DelayTime::create(0.5f), record("c"),
                                           eng::DelayTime::create(0), eng::Hide::create(), record("d"),
                                           eng::MoveBy::create(0.5f, Vec2(10, 0)), record("e")}));
    platform.runFrames(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1", "b@1", "c@31", "d@31", "e@61"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position().x, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A quarter second is 15 frames, which gives b at 16 and c at 31; passing from one inner sequence
// to the next costs no extra frame.
TEST_F(ActionTest, SequenceOfSequencesKeepsTheOrder) {
    Node* node = addNode();
    startFrame = eng::Director::instance().frameCount();
    node->runAction(eng::Sequence::create(
        {eng::Sequence::create({record("a"), eng::DelayTime::create(0.25f)}),
         eng::Sequence::create({record("b"), eng::MoveTo::create(0.25f, Vec2(5, 5))}), record("c")}));
    platform.runFrames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1", "b@16", "c@31"}));
    EXPECT_EQ(node->position(), Vec2(5, 5));
}

TEST_F(ActionTest, ActionsOfOneNodeRunSideBySide) {
    Node* node = addNode();
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    node->runAction(eng::FadeOut::create(0.5f));
    platform.runFrames(kEndFrame);
    EXPECT_EQ(node->position().x, 60);
    EXPECT_EQ(node->opacity(), 0);
}

// The checks fall at frames 31, 121 and 721, for 1, 4 and 24 cycles. Losing one frame per restart
// would make cycles 31 frames long and give 23 at the last check. The angle is expected to add up
// to 360 without wrapping to 0.
TEST_F(ActionTest, RepeatForeverRestartsItsActionWithoutLosingFrames) {
    Node* node = addNode();
    int cycles = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateBy::create(0.5f, 90), eng::CallFunc::create([&] { ++cycles; })})));
    platform.runFrames(31);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(cycles, 1);
    platform.runFrames(30 * 3);
    EXPECT_EQ(node->rotation(), 360);
    EXPECT_EQ(cycles, 4);
    platform.runFrames(600);
    EXPECT_EQ(cycles, 24) << "one cycle every 30 frames";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// The delayed callback is due at frame 61. Running on to frame 151 shows that it was dropped, not
// just postponed.
TEST_F(ActionTest, StopAllActionsFreezesTheNodeAndDropsWhatWasStillToCome) {
    Node* node = addNode();
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)));
    node->runAction(eng::Sequence::create({eng::DelayTime::create(1), record("late")}));
    platform.runFrames(kHalfFrame);
    node->stopAllActions();
    Vec2 frozen = node->position();
    float angle = node->rotation();
    platform.runFrames(120);
    EXPECT_EQ(node->position(), frozen);
    EXPECT_EQ(node->rotation(), angle);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The pointer returned by runAction picks out the move, stopped at frame 31 after half of its 60
// units, while the fade goes on to its end.
TEST_F(ActionTest, StopActionStopsOnlyThatOne) {
    Node* node = addNode();
    eng::Action* move = node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    node->runAction(eng::FadeOut::create(1));
    platform.runFrames(kHalfFrame);
    node->stopAction(move);
    platform.runFrames(60);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionTest, ActionOfANodeOutsideTheRunningTreeWaitsUntilItEnters) {
    // The RefPtr keeps the node alive during the ten frames in which it has no parent.
    eng::RefPtr<Node> node(Node::create());
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    platform.runFrames(10);
    EXPECT_EQ(node->position().x, 0) << "not running yet";
    scene->addChild(node.get());
    platform.runFrames(kEndFrame);
    EXPECT_EQ(node->position().x, 60);
}

// The callback stops the very sequence that is calling it. If that sequence went on, its
// one-second MoveBy would still be running at frame 40 and would have pulled the node away from
// (7, 7).
TEST_F(ActionTest, CallFuncMayStopItsOwnNodesActionsAndStartNewOnes) {
    Node* node = addNode();
    node->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([node] {
                                               node->stopAllActions();
                                               node->runAction(eng::MoveTo::create(0.1f, Vec2(7, 7)));
                                           }),
                                           eng::MoveBy::create(1, Vec2(100, 0))}));
    platform.runFrames(40);
    EXPECT_EQ(node->position(), Vec2(7, 7));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameInTurnAndKeepsTheLast) {
    auto* sheet = new eng::Texture2D("enginetest_sheet.png", eng::Size(300, 100), false);
    // hold must take its reference before release gives up the one from new; the sheet then lives
    // as long as hold and the animation refer to it.
    eng::RefPtr<eng::Texture2D> hold(sheet);
    sheet->release();
    eng::Sprite* sprite = eng::Sprite::create();
    scene->addChild(sprite);
    eng::Animation animation;
    animation.texture = hold;
    animation.frames = {eng::Rect(0, 0, 100, 100), eng::Rect(100, 0, 100, 100), eng::Rect(200, 0, 80, 90)};
    animation.delayPerFrame = 0.1f;
    sprite->runAction(eng::Animate::create(animation));

    // At 0.1 s, or 6 frames, per picture, the origins are 0 for frames 1 to 6, 100 for 7 to 12 and
    // 200 from 13 on. The animation ends at frame 19, and frame 60 checks that the last picture
    // stays.
    const std::pair<int, float> shown[] = {{1, 0}, {4, 0}, {10, 100}, {16, 200}, {19, 200}, {60, 200}};
    int frame = 0;
    for (auto [atFrame, originX] : shown) {
        // The table holds absolute frames, so the loop runs just the difference from the previous
        // entry.
        platform.runFrames(atFrame - frame);
        frame = atFrame;
        EXPECT_EQ(sprite->textureRect().origin.x, originX) << "frame " << atFrame;
    }
    EXPECT_EQ(sprite->texture(), sheet);
    EXPECT_EQ(sprite->contentSize(), eng::Size(80, 90)) << "the last frame's rectangle stays";
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

}  // namespace
