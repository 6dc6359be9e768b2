// A node may remove itself, its parent or its grandparent from inside its own callback: whoever calls
// it keeps it alive for the call, and what was removed is destroyed once nobody holds it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/app/application.h"
#include "engine/core/notification_center.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch.h"
#include "engine/scene/menu.h"
#include "support/running_scene.h"

namespace {

using eng::Node;

// Kept outside the nodes so that it can be read after they are gone. The parameterised cases share
// it, so each run sets it back to zero.
int gSentinelsDestroyed = 0;

// Hangs below the victim; its destruction tells that the victim's subtree went.
class Sentinel : public Node {
public:
    ~Sentinel() override { ++gSentinelsDestroyed; }
};

// A layer whose touch handlers run whatever function the test stored. The function is a member of
// the layer, so destroying the layer during the call would also destroy the function being run.
class TouchActor : public eng::Layer {
public:
    std::function<void()> onBegan;
    std::function<void()> onEnded;
    bool onTouchBegan(eng::Touch*) override {
        if (onBegan) onBegan();
        // Reached even when onBegan has just taken this layer out of the tree, so the caller still
        // gets its answer from a removed node.
        return true;
    }
    void onTouchEnded(eng::Touch*) override {
        if (onEnded) onEnded();
    }
};

// Selects the branch of the test that sets up and triggers the callback.
enum class Callback { MenuButton, Timer, TouchBegan, TouchEnded, Notification, CallFuncAction, RepeatedTimer };

struct LifetimeCase {
    const char* name;
    Callback callback;
    int levelsUp;  // 0: the node removes itself, 1: its parent, 2: its grandparent
};

// Found by GoogleTest through its name, so a failing case is printed by its name and not as raw
// bytes.
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class LifetimeTest : public RunningSceneTest, public testing::WithParamInterface<LifetimeCase> {
protected:
    // scene -> group -> holder -> actor; the actor's callback removes the node `levelsUp` above it.
    void build(Node* holder, Node* actor) {
        group = Node::create();
        scene->addChild(group);
        group->addChild(holder);
        // A menu item is already a child of the menu it was created with, and must not be added a
        // second time.
        if (actor->parent() != holder) holder->addChild(actor);
        Node* victim = actor;
        // With 0 the victim is the actor, with 1 the holder, with 2 the group. The scene itself is
        // out of reach, so it survives every case.
        for (int i = 0; i < GetParam().levelsUp; ++i) victim = victim->parent();
        auto* sentinel = new Sentinel;
        victim->addChild(sentinel);
        sentinel->release();  // the tree holds the only reference
    }
    // What every callback does: remove the victim, then use the actor, which must still be alive.
    void removeVictim(Node* actor) {
        // Walks up again from the actor, as in build(), so both find the same node. This has to
        // happen before the removal, while the parent links are intact.
        Node* victim = actor;
        for (int i = 0; i < GetParam().levelsUp; ++i) victim = victim->parent();
        victim->removeFromParent();
        // These calls write to the actor after its removal, so they would touch freed memory if
        // the caller did not hold it. The tag 99 is also what the test searches the scene for at
        // the end.
        actor->setTag(99);
        actor->setPosition(1, 1);
        ++calls;
    }

    Node* group = nullptr;
    int calls = 0;
};

TEST_P(LifetimeTest, RemovingFromInsideTheCallbackIsSafeAndFreesTheRemovedNodes) {
    gSentinelsDestroyed = 0;
    const eng::Vec2 point(200, 200);
    switch (GetParam().callback) {
        case Callback::MenuButton: {
            eng::MenuItemImage* item = eng::MenuItemImage::create("lifetime_button.png", "", nullptr);
            // Set after creation because the function needs the item's own pointer, which does not
            // exist yet while create() runs.
            item->setCallback([this, item](Node*) { removeVictim(item); });
            item->setPosition(point);
            build(eng::Menu::create({item}), item);
            // The frame lets go of the temporary references from create(). From then on the tree
            // holds the nodes, and removal really can destroy them in the middle of the callback.
            platform.runFrame();
            platform.tap(point);
            break;
        }
        case Callback::TouchBegan:
        case Callback::TouchEnded: {
            // Both touch cases share this setup; they differ just in which of the two functions
            // receives the removal.
            auto* actor = eng::createWithInit<TouchActor>();
            actor->setTouchEnabled(true);
            (GetParam().callback == Callback::TouchBegan ? actor->onBegan : actor->onEnded) = [this, actor] {
                removeVictim(actor);
            };
            build(Node::create(), actor);
            platform.runFrame();
            platform.tap(point);
            break;
        }
        case Callback::Timer: {
            Node* actor = Node::create();
            build(Node::create(), actor);
            actor->scheduleOnce("remove", [this, actor] { removeVictim(actor); }, 0.1f);
            platform.runFrames(10);
            break;
        }
        case Callback::RepeatedTimer: {
            Node* actor = Node::create();
            build(Node::create(), actor);
            // The timer has repeats left when its first call removes the victim. The 60 frames
            // give it time to fire again, which would raise the call count above one.
            actor->schedule("remove", [this, actor](float) { removeVictim(actor); }, 0.05f, 10, 0.05f);
            platform.runFrames(60);
            break;
        }
        case Callback::Notification: {
            Node* actor = Node::create();
            build(Node::create(), actor);
            eng::NotificationCenter::instance().addObserver(actor, "LifetimeRemove", [this, actor] {
                removeVictim(actor);
            });
            platform.runFrame();
            eng::NotificationCenter::instance().post("LifetimeRemove");
            // The second post must find no observer: removing the node has to end its registration
            // too.
            eng::NotificationCenter::instance().post("LifetimeRemove");
            break;
        }
        case Callback::CallFuncAction: {
            Node* actor = Node::create();
            build(Node::create(), actor);
            // The move after the removal is work the sequence still has to do when its node goes.
            // The sequence is itself running at that moment, so it too must last until its
            // function returns.
            actor->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f),
                                                    eng::CallFunc::create([this, actor] { removeVictim(actor); }),
                                                    eng::MoveBy::create(1.0f, eng::Vec2(10, 0))}));
            platform.runFrames(10);
            break;
        }
    }
    // Gives references that are dropped at the end of a frame time to go before the sentinel count
    // is read.
    platform.runFrames(2);
    EXPECT_EQ(calls, 1) << "the callback ran once and nothing of the removed nodes ran again";
    EXPECT_EQ(gSentinelsDestroyed, 1) << "the removed subtree was destroyed";
    // The actor tagged itself 99 after the removal, so finding that tag would mean it is still in
    // the tree.
    EXPECT_EQ(scene->findDescendant([](Node* n) { return n->tag() == 99; }), nullptr);
}

// Each row pairs a callback with the number of levels to climb. The function at the end turns the
// row's name into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, LifetimeTest,
    testing::Values(LifetimeCase{"MenuButtonRemovesItself", Callback::MenuButton, 0},
                    LifetimeCase{"MenuButtonRemovesItsMenu", Callback::MenuButton, 1},
                    LifetimeCase{"MenuButtonRemovesItsLayer", Callback::MenuButton, 2},
                    LifetimeCase{"TimerRemovesItself", Callback::Timer, 0},
                    LifetimeCase{"TimerRemovesItsParent", Callback::Timer, 1},
                    LifetimeCase{"TimerRemovesItsGrandparent", Callback::Timer, 2},
                    LifetimeCase{"RepeatedTimerRemovesItself", Callback::RepeatedTimer, 0},
                    LifetimeCase{"RepeatedTimerRemovesItsParent", Callback::RepeatedTimer, 1},
                    LifetimeCase{"TouchBeganRemovesItself", Callback::TouchBegan, 0},
                    LifetimeCase{"TouchBeganRemovesItsParent", Callback::TouchBegan, 1},
                    LifetimeCase{"TouchEndedRemovesItself", Callback::TouchEnded, 0},
                    LifetimeCase{"TouchEndedRemovesItsGrandparent", Callback::TouchEnded, 2},
                    LifetimeCase{"NotificationRemovesItself", Callback::Notification, 0},
                    LifetimeCase{"NotificationRemovesItsParent", Callback::Notification, 1},
                    LifetimeCase{"CallFuncRemovesItself", Callback::CallFuncAction, 0},
                    LifetimeCase{"CallFuncRemovesItsParent", Callback::CallFuncAction, 1},
                    LifetimeCase{"CallFuncRemovesItsGrandparent", Callback::CallFuncAction, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Callbacks that hold the last reference to a node: dropping the callback destroys the node, whose
// destruction comes back into the piece that was dropping it.
class LastReferenceTest : public RunningSceneTest {};

TEST_F(LastReferenceTest, UnschedulingATimerWhoseCallbackHoldsItsNode) {
    Node* node = Node::create();
    // The node owns the timer and the timer's function owns the node, a cycle that just the
    // scheduler can break. The second timer, "b", is there to be cleaned up by the node's
    // destruction.
    node->scheduleOnce("a", [keep = eng::RefPtr<Node>(node)] {}, 1.0f);
    node->scheduleOnce("b", [] {}, 1.0f);
    platform.runFrame();  // only the callback holds the node now
    // Dropping "a" destroys the node, which removes "b" while the scheduler is still busy with
    // "a". The node pointer is dangling from here on, so just the scheduler is asked.
    node->unschedule("a");
    EXPECT_EQ(eng::Scheduler::instance().timerCount(), 0u) << "the node went, and its other call with it";
}

TEST_F(LastReferenceTest, ReschedulingATimerWhoseCallbackHoldsItsNode) {
    Node* node = Node::create();
    node->scheduleOnce("a", [keep = eng::RefPtr<Node>(node)] {}, 1.0f);
    node->scheduleOnce("b", [] {}, 1.0f);
    platform.runFrame();
    // The node dies in the middle of its own scheduleOnce call, so the timer being added must not
    // be left pointing at it.
    node->scheduleOnce("a", [] {}, 1.0f);  // the old call, and with it the node, goes
    platform.runFrames(70);
    EXPECT_EQ(eng::Scheduler::instance().timerCount(), 0u);
}

TEST_F(LastReferenceTest, ActionWhoseFunctionHoldsItsNodeIsStoppedByAnotherNode) {
    Node* holder = Node::create();
    Node* node = Node::create();
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::CallFunc::create([keep = eng::RefPtr<Node>(node)] {})}));
    // After 0.1 s, well before the other node's one-second delay ends, this stops the action that
    // alone keeps that node alive. The node is thus destroyed while the holder's own action is
    // being stepped.
    holder->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([node] {
                                                 node->stopAllActions();
                                             })}));
    scene->addChild(holder);
    platform.runFrames(20);
    // The holder's sequence still has to finish normally after the other node went.
    EXPECT_EQ(holder->numberOfRunningActions(), 0u);
}

TEST_F(LastReferenceTest, ResettingTheEngineDropsCallbacksThatHoldTheirNodes) {
    // Each node is held by a timer, an action and an observer, so it goes when the last of the
    // three is dropped. Several nodes make sure that other entries are still listed when the first
    // is destroyed.
    for (int i = 0; i < 3; ++i) {
        Node* node = Node::create();
        node->scheduleOnce("a", [keep = eng::RefPtr<Node>(node)] {}, 1.0f);
        node->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1), eng::CallFunc::create([keep = eng::RefPtr<Node>(node)] {})}));
        eng::NotificationCenter::instance().addObserver(node, "Held", [keep = eng::RefPtr<Node>(node)] {});
    }
    platform.runFrame();
    // Clearing one service can destroy nodes, whose destruction calls back into the services while
    // they are being emptied. Both counts must still end at zero.
    eng::resetEngine();
    EXPECT_EQ(eng::Scheduler::instance().timerCount(), 0u);
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount("Held"), 0u);
}

}  // namespace
