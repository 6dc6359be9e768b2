/*
 * Checks how nodes are ordered, found, drawn, kept alive and started or stopped as they join and
 * leave a tree. Most tests build a small tree, change it and read back tags, parents or reference
 * counts; a scene that is already running makes the nodes added to it run too. Frames are run
 * where a test depends on drawing, on timers and actions, or on the release of the hold that
 * create() leaves. Nodes that must outlive their removal across frames are held in a RefPtr.
 */
#include "engine/scene/node.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/director/scheduler.h"
#include "support/running_scene.h"

namespace {

using eng::Node;
using eng::RefPtr;

// Lists the tags in the order the parent stores its children, which is from back to front.
std::vector<int> childTags(const Node* parent) {
    std::vector<int> tags;
    for (const auto& child : parent->children()) tags.push_back(child->tag());
    return tags;
}

// The caller has to attach or hold the node before the next frame, which drops the hold left by
// create().
Node* tagged(int tag) {
    Node* node = Node::create();
    node->setTag(tag);
    return node;
}

class NodeTreeTest : public RunningSceneTest {};

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByInsertion) {
    Node* parent = Node::create();
    parent->addChild(tagged(1), 5);
    parent->addChild(tagged(2), -1);
    parent->addChild(tagged(3), 5);
    parent->addChild(tagged(4), 0);
    parent->addChild(tagged(5), 5);
    parent->addChild(tagged(6), -1);
    // The z values sort into -1 (2, 6), 0 (4) and 5 (1, 3, 5), and within one value the order of
    // adding is kept.
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 6, 4, 1, 3, 5}));
}

TEST_F(NodeTreeTest, AddChildWithTagSetsTagAndZ) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->tag(), 42);
    EXPECT_EQ(child->zOrder(), 3);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByTag(43), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kNoTag), nullptr) << "untagged children are not found by the no-tag value";
}

TEST_F(NodeTreeTest, ReorderMovesAChildBehindOrInFrontAndBehindItsEqualsWhenZIsUnchanged) {
    Node* parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag) parent->addChild(tagged(tag), 5);
    // Moving 3 to z 3 puts it before the two at z 5; back at z 5 it stands after them again.
    parent->reorderChild(parent->getChildByTag(3), 3);
    EXPECT_EQ(childTags(parent), (std::vector<int>{3, 1, 2}));
    parent->reorderChild(parent->getChildByTag(3), 5);
    EXPECT_EQ(childTags(parent), (std::vector<int>{1, 2, 3}));
    parent->reorderChild(parent->getChildByTag(1), 9);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(1)->zOrder(), 9);
}

TEST_F(NodeTreeTest, NegativeZIsDrawnBehindTheParentAndTheRestInFront) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* behind = tagged(1);
    Node* front = tagged(2);
    // The front child is added first on purpose, so insertion order alone would give the wrong
    // result.
    parent->addChild(front, 0);
    parent->addChild(behind, -1);
    // Draw order is assigned while a frame visits the tree, so a frame must run before it is
    // compared.
    platform.runFrame();
    EXPECT_LT(behind->drawOrder(), parent->drawOrder());
    EXPECT_GT(front->drawOrder(), parent->drawOrder());
}

TEST_F(NodeTreeTest, RemoveByTagDetachesAndReleasesTheChild) {
    Node* parent = Node::create();
    scene->addChild(parent);
    RefPtr<Node> watch(tagged(7));
    parent->addChild(watch.get());
    platform.runFrame();
    // The frame has dropped the hold from create(), which leaves `watch` and the parent as the two
    // owners.
    EXPECT_EQ(watch->refCount(), 2);
    parent->removeChildByTag(7);
    EXPECT_EQ(watch->parent(), nullptr);
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(watch->refCount(), 1) << "the parent no longer holds it";
    parent->removeChildByTag(7);  // a missing tag is ignored
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(NodeTreeTest, HiddenNodeAndItsSubtreeAreNotDrawnAndNotVisibleInTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
    platform.runFrame();
    // Taken after a frame with the parent already hidden; if the next frame visited the child,
    // this number would grow.
    uint64_t before = child->drawOrder();
    platform.runFrame();
    EXPECT_EQ(child->drawOrder(), before) << "a hidden subtree is not visited";
    parent->setVisible(true);
    platform.runFrame();
    EXPECT_TRUE(child->isVisibleInTree());
    EXPECT_GT(child->drawOrder(), before);
}

// Removal with and without cleanup, for the node and for a grandchild: what still runs afterwards.
struct RemovalCase {
    const char* name;
    // Handed to the removal call. When true, timers and actions are discarded for good; when
    // false, they only pause.
    bool cleanup;
    bool runsAfterReadding;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class NodeRemovalTest : public RunningSceneTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(NodeRemovalTest, CleanupStopsActionsAndTimersOfTheSubtreeOtherwiseTheyResume) {
    const RemovalCase& c = GetParam();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent, 0, 1);
    parent->addChild(child);
    int fired = 0;
    // An interval of 0 fires on each frame, so the ticks count frames, while the one-off timer
    // below adds 100 and stands out from them.
    parent->schedule("tick", [&](float) { ++fired; }, 0, eng::Scheduler::kRepeatForever, 0);
    child->scheduleOnce("once", [&] { fired += 100; }, 0.5f);
    child->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    platform.runFrames(10);
    int firedBefore = fired;
    float xBefore = child->position().x;

    // The scene was the owner of the parent, so without this reference the removal would destroy
    // the whole subtree before it could be added again.
    RefPtr<Node> keep(parent);
    scene->removeChildByTag(1, c.cleanup);
    platform.runFrames(60);
    EXPECT_EQ(fired, firedBefore) << "nothing runs while the node is out of the running tree";
    EXPECT_EQ(child->position().x, xBefore);

    scene->addChild(parent);
    platform.runFrames(60);
    // Sixty more ticks cannot pass the 100 mark by themselves, so this holds only if both the tick
    // and the one-off timer resumed. After a cleanup the count stays where it was.
    EXPECT_EQ(fired > firedBefore + 100, c.runsAfterReadding) << "fired " << fired;
    EXPECT_EQ(child->position().x == 60.0f, c.runsAfterReadding) << "x " << child->position().x << " before " << xBefore;
    EXPECT_EQ(parent->isScheduled("tick"), c.runsAfterReadding);
    // Zero in both cases: the move was either discarded by the cleanup or has run its full second,
    // 10 frames before the removal and the rest after it.
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Removal, NodeRemovalTest,
                         testing::Values(RemovalCase{"WithCleanup", true, false},
                                         RemovalCase{"WithoutCleanup", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTreeTest, ReparentingANodeThatOnlyItsParentHoldsKeepsItAlive) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->addChild(child);
    platform.runFrame();  // now only `first` holds the child
    // The new parent must take its hold before the old one lets go, or the count would reach zero
    // in between and the child would be destroyed.
    second->addChild(child, 2, 9);
    EXPECT_EQ(child->parent(), second);
    EXPECT_EQ(second->getChildByTag(9), child);
    EXPECT_EQ(first->childCount(), 0u);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTreeTest, RunningFollowsTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Joining a running scene starts the whole subtree at once, with no frame needed.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->scene(), scene);
    // No frame has run since create(), so the nodes survive this removal without a RefPtr.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->scene(), nullptr);
}

TEST_F(NodeTreeTest, RemoveAllChildrenDetachesEveryChild) {
    Node* parent = Node::create();
    scene->addChild(parent);
    RefPtr<Node> a(Node::create()), b(Node::create());
    parent->addChild(a.get());
    parent->addChild(b.get());
    parent->removeAllChildren();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTreeTest, FindDescendantReturnsTheFrontMostMatch) {
    Node* back = tagged(1);
    Node* front = tagged(1);
    Node* deep = tagged(1);
    // The front node is added first, so the result has to come from z and not from the order of
    // adding.
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    back->addChild(deep, 10);  // in front of its parent, but the whole of `back` is behind `front`
    EXPECT_EQ(scene->findDescendant([](Node* n) { return n->tag() == 1; }), front);
    EXPECT_EQ(scene->findDescendant([](Node* n) { return n->tag() == 2; }), nullptr);
}

}  // namespace
