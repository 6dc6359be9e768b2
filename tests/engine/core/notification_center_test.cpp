/*
 * Checks that notifications reach the right observers in order, and that the list of observers may
 * change while a post is running. Handlers append to calls, so each test compares the exact
 * sequence. Several tests depend on ownership: an observer is a reference-counted node that leaves
 * the center when it is destroyed. Handlers may therefore add or remove entries, or destroy nodes,
 * in the middle of a post, a removal or a clear.
 */
#include "engine/core/notification_center.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_platform.h"
#include "engine/scene/node.h"

namespace {

using eng::NotificationCenter;
using eng::RefPtr;

class NotificationCenterTest : public testing::Test {
protected:
    // A node that only the test holds: it goes when the RefPtr does.
    static RefPtr<eng::Node> makeObserver() {
        // create() leaves the new node to the autorelease pool. Draining the pool drops that
        // reference, so the RefPtr is the sole owner and resetting it destroys the node at once.
        RefPtr<eng::Node> node(eng::Node::create());
        eng::AutoreleasePool::current().drain();
        return node;
    }

    eng::HeadlessPlatform platform;
    NotificationCenter& center = NotificationCenter::instance();
    std::vector<std::string> calls;
};

// b is added first, so the expected order follows registration and not the order in which the
// nodes were created.
TEST_F(NotificationCenterTest, ObserversAreCalledInTheOrderTheyWereAddedAndOnlyForTheirName) {
    auto a = makeObserver(), b = makeObserver();
    center.addObserver(b.get(), "Ping", [&] { calls.push_back("b"); });
    center.addObserver(a.get(), "Ping", [&] { calls.push_back("a"); });
    center.addObserver(a.get(), "Other", [&] { calls.push_back("a-other"); });
    center.post("Ping");
    center.post("Nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, RemovingStopsOnlyThatNameAndRemovingAllStopsEverything) {
    auto a = makeObserver();
    center.addObserver(a.get(), "One", [&] { calls.push_back("one"); });
    center.addObserver(a.get(), "Two", [&] { calls.push_back("two"); });
    center.removeObserver(a.get(), "One");
    center.post("One");
    center.post("Two");
    center.removeAllObservers(a.get());
    center.post("Two");
    EXPECT_EQ(calls, (std::vector<std::string>{"two"}));
    EXPECT_EQ(center.observerCount("Two"), 0u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostIsFirstCalledByTheNextPost) {
    auto a = makeObserver(), late = makeObserver();
    center.addObserver(a.get(), "Ping", [&] {
        calls.push_back("a");
        // Only the first post finds a count of 1 and adds late; in the second the count is 2. This
        // keeps late from being registered twice.
        if (center.observerCount("Ping") == 1)
            center.addObserver(late.get(), "Ping", [&] { calls.push_back("late"); });
    });
    center.post("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    center.post("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledAfterItsRemoval) {
    auto a = makeObserver(), b = makeObserver();
    center.addObserver(a.get(), "Ping", [&] {
        calls.push_back("a");
        // b was registered when the post began, so the post must check again before each call and
        // not simply work through a list made at the start.
        center.removeAllObservers(b.get());
    });
    center.addObserver(b.get(), "Ping", [&] { calls.push_back("b"); });
    center.post("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// Taking the current entry out during the post must not make the loop skip the next one: b is
// called in both posts, a only in the first.
TEST_F(NotificationCenterTest, ObserverMayRemoveItselfWhileBeingCalled) {
    auto a = makeObserver(), b = makeObserver();
    center.addObserver(a.get(), "Ping", [&] {
        calls.push_back("a");
        center.removeObserver(a.get(), "Ping");
    });
    center.addObserver(b.get(), "Ping", [&] { calls.push_back("b"); });
    center.post("Ping");
    center.post("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, DestroyedObserverStopsObserving) {
    auto a = makeObserver();
    center.addObserver(a.get(), "Ping", [&] { calls.push_back("a"); });
    // The last reference goes here, and the count is zero at once, without waiting for another
    // post to tidy up.
    a = RefPtr<eng::Node>();
    EXPECT_EQ(center.observerCount("Ping"), 0u);
    center.post("Ping");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ObserverDestroyedByAnEarlierHandlerOfTheSamePostIsNotCalled) {
    auto killer = makeObserver();
    auto victim = makeObserver();
    // This frees the next observer in line during the post, so its entry must be found gone before
    // its pointer is used.
    center.addObserver(killer.get(), "Ping", [&] { victim = RefPtr<eng::Node>(); });
    center.addObserver(victim.get(), "Ping", [&] { calls.push_back("victim"); });
    center.post("Ping");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ObserverIsKeptAliveWhileItsHandlerDropsTheLastReference) {
    auto a = makeObserver();
    // The handler empties a, so it needs this plain pointer to reach the node afterwards.
    eng::Node* raw = a.get();
    center.addObserver(raw, "Ping", [&] {
        a = RefPtr<eng::Node>();
        raw->setTag(7);  // still alive: the post holds it
        calls.push_back("done");
    });
    center.post("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
    EXPECT_EQ(center.observerCount("Ping"), 0u) << "destroyed after its handler returned";
}

TEST_F(NotificationCenterTest, HandlerHoldingTheLastReferenceToItsObserverCanBeRemoved) {
    // Removing the entry destroys the handler, which destroys the observer, which removes itself.
    eng::Node* raw = eng::Node::create();
    // The handler owns its observer, so after the drain the entry in the center is all that keeps
    // the node alive. Removing "Ping" thus leads back into the center while the first removal is
    // still under way. That "Pong" is gone too, though never removed by name, shows that the node
    // was destroyed.
    center.addObserver(raw, "Ping", [keep = RefPtr<eng::Node>(raw)] {});
    center.addObserver(raw, "Pong", [] {});
    eng::AutoreleasePool::current().drain();
    center.removeObserver(raw, "Ping");
    EXPECT_EQ(center.observerCount("Ping"), 0u);
    EXPECT_EQ(center.observerCount("Pong"), 0u);
}

// The same re-entry through clear(): destroying a handler frees its node, which removes itself
// from the center while it is being emptied.
TEST_F(NotificationCenterTest, ClearingDropsHandlersThatHoldTheLastReferenceToTheirObserver) {
    eng::Node* raw = eng::Node::create();
    center.addObserver(raw, "Ping", [keep = RefPtr<eng::Node>(raw)] {});
    eng::AutoreleasePool::current().drain();
    center.clear();
    EXPECT_EQ(center.observerCount("Ping"), 0u);
}

}  // namespace
