/*
 * Puts touch probes into a running scene, sends touches through the test platform and compares the
 * order in which the probes wrote their names to one shared log. A touch goes to the handlers by
 * rising priority value and, among equals, from the front of the drawing to the back, until one
 * both claims and swallows it. Moves and ends then go to the claimants alone. Since draw order is
 * known from the last frame, a test that relies on it runs a frame before it touches.
 */
#include "engine/director/touch_dispatcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/menu.h"
#include "support/running_scene.h"
#include "support/touch_probe.h"

namespace {

using eng::Vec2;
using Log = std::vector<std::string>;

class TouchDispatcherTest : public RunningSceneTest {
protected:
    // A probe logs its name when a touch begins, and "moved" or "ended" after its name only for a
    // touch it claimed. With claims false it sees the beginning and lets the touch go on, which
    // lets a test list the full order.
    TouchProbe* probe(const std::string& name, int priority = 0, bool claims = true) {
        return TouchProbe::create(name, &log, priority, claims);
    }
    // A touch that begins and ends at one point, with a frame drawn before it so draw order is known.
    void tapAt(Vec2 point = Vec2(100, 100)) {
        platform.runFrame();
        platform.touchBegan(point);
        platform.touchEnded(point);
    }
    Log log;
};

// The probes are added in another order than the one expected, so the order of adding cannot pass
// for the priority.
TEST_F(TouchDispatcherTest, LowerPriorityValuesComeFirst) {
    scene->addChild(probe("zero", 0, false));
    scene->addChild(probe("minus five", -5, false));
    scene->addChild(probe("ten", 10, false));
    scene->addChild(probe("menu level", eng::Menu::kMenuTouchPriority, false));
    tapAt();
    EXPECT_EQ(log, (Log{"menu level", "minus five", "zero", "ten"}));
}

// A child's z-order counts among its siblings only: "child of back" at 5 is still behind both
// fronts at 2, as its parent is at 1. The child at -1 is drawn before its own parent and so is
// asked after it. Between the two fronts at 2, the one added later is drawn on top.
TEST_F(TouchDispatcherTest, AtEqualPriorityTheNodeDrawnInFrontComesFirst) {
    TouchProbe* back = probe("back", 0, false);
    scene->addChild(probe("front", 0, false), 2);
    scene->addChild(back, 1);
    scene->addChild(probe("front, added later", 0, false), 2);
    back->addChild(probe("child of back", 0, false), 5);
    back->addChild(probe("behind back", 0, false), -1);
    tapAt();
    EXPECT_EQ(log, (Log{"front, added later", "front", "child of back", "back", "behind back"}));
}

// Enough of them that the order cannot come from a sort of a few elements that happens to keep it.
TEST_F(TouchDispatcherTest, AtEqualPriorityNodesNotDrawnYetComeInTheOrderTheyWereAdded) {
    Log added;
    for (int i = 0; i < 40; ++i) {
        added.push_back("probe " + std::to_string(i));
        scene->addChild(probe(added.back(), 0, false), i % 3);
    }
    // The touch is sent without tapAt, whose frame would make the draw order known and let the
    // z-orders 0 to 2 decide.
    platform.touchBegan(Vec2(100, 100));
    platform.touchEnded(Vec2(100, 100));
    EXPECT_EQ(log, added);
}

// Claiming and swallowing are separate: "sharing" claims but lets the touch go on, "watching" does
// not claim and so gets no end, and "swallowing" claims and stops it before "behind". Both
// claimants get the end, in the order they claimed.
TEST_F(TouchDispatcherTest, ClaimingHandlerGetsTheEndAndSwallowingKeepsTheTouchFromTheRest) {
    TouchProbe* sharing = probe("sharing", -2);
    sharing->setSwallowsTouches(false);
    scene->addChild(sharing);
    scene->addChild(probe("watching", -1, false));
    scene->addChild(probe("swallowing", 0));
    scene->addChild(probe("behind", 1));
    tapAt();
    EXPECT_EQ(log, (Log{"sharing", "watching", "swallowing", "sharing ended", "swallowing ended"}));
}

TEST_F(TouchDispatcherTest, ClaimantFollowsTheTouchWithItsStartAndPreviousPoints) {
    TouchProbe* p = probe("p");
    scene->addChild(p);
    platform.runFrame();
    platform.touchBegan(Vec2(10, 20));
    platform.touchMoved(Vec2(30, 40));
    platform.touchEnded(Vec2(50, 60));
    EXPECT_EQ(log, (Log{"p", "p moved", "p ended"}));
    EXPECT_EQ(p->lastEnded.start, Vec2(10, 20));
    // The previous point is that of the last move, not of the start.
    EXPECT_EQ(p->lastEnded.previous, Vec2(30, 40));
    EXPECT_EQ(p->lastEnded.location, Vec2(50, 60));
}

TEST_F(TouchDispatcherTest, OverlayThatClaimsEveryTouchBlocksWhatIsBehindButItsOwnButtonsWork) {
    int roomButton = 0, overlayButton = 0;
    scene->addChild(probe("room", 0));
    auto* roomItem = eng::MenuItemImage::create("enginetest_room_button.png", "", [&](eng::Node*) { ++roomButton; });
    roomItem->setPosition(100, 100);
    scene->addChild(eng::Menu::create({roomItem}), 1);

    // The overlay shares the menus' priority, so draw order decides: its own menu, drawn over it,
    // is asked first, then the overlay, then the room's menu. At (100, 100) the overlay's menu has
    // no button and the overlay takes the touch; at (600, 300) the menu takes it and the overlay
    // logs nothing.
    TouchProbe* overlay = probe("overlay", eng::Menu::kMenuTouchPriority);
    auto* overlayItem =
        eng::MenuItemImage::create("enginetest_overlay_button.png", "", [&](eng::Node*) { ++overlayButton; });
    overlayItem->setPosition(600, 300);
    overlay->addChild(eng::Menu::create({overlayItem}));
    scene->addChild(overlay, 10);

    tapAt(Vec2(100, 100));
    EXPECT_EQ(roomButton, 0) << "the room's button is behind the overlay";
    EXPECT_EQ(log, (Log{"overlay", "overlay ended"}));
    log.clear();
    tapAt(Vec2(600, 300));
    EXPECT_EQ(overlayButton, 1);
    EXPECT_TRUE(log.empty()) << "the overlay's own menu took the touch first";

    overlay->removeFromParent();
    tapAt(Vec2(100, 100));
    EXPECT_EQ(roomButton, 1) << "with the overlay gone the room's button works again";
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringADispatchFirstGetsTheNextTouch) {
    TouchProbe* adder = probe("adder", 0, false);
    scene->addChild(adder);
    adder->onBegan = [&](eng::Touch*) {
        // The name is logged before onBegan runs, so the size is 1 in the first touch. In the
        // second "added" has logged ahead of it, the size is 2 and no further probe is added.
        if (log.size() == 1) scene->addChild(probe("added", -1, false));
    };
    tapAt();
    EXPECT_EQ(log, (Log{"adder"}));
    log.clear();
    tapAt();
    EXPECT_EQ(log, (Log{"added", "adder"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringADispatchStillGetsThatTouchButNotTheNext) {
    TouchProbe* remover = probe("remover", 0, false);
    // The reference keeps the probe alive after it leaves the scene, as the touch under way still
    // reaches it and the callback uses it again in the second tap.
    eng::RefPtr<TouchProbe> removed(probe("removed", 1, false));
    scene->addChild(remover);
    scene->addChild(removed.get());
    remover->onBegan = [&](eng::Touch*) { removed->removeFromParent(); };
    tapAt();
    EXPECT_EQ(log, (Log{"remover", "removed"}));
    log.clear();
    tapAt();
    EXPECT_EQ(log, (Log{"remover"}));
}

TEST_F(TouchDispatcherTest, ClaimantRemovedBeforeTheEndGetsNoEnd) {
    TouchProbe* p = probe("p");
    scene->addChild(p);
    platform.runFrame();
    platform.touchBegan(Vec2(5, 5));
    p->removeFromParent();
    platform.runFrame();  // p is destroyed here
    // The claim must have gone with the node: an end sent to the claimant noted at the start would
    // reach a destroyed object.
    platform.touchEnded(Vec2(5, 5));
    EXPECT_EQ(log, (Log{"p"}));
}

TEST_F(TouchDispatcherTest, HiddenNodesAndNodesOutsideTheRunningSceneGetNothing) {
    TouchProbe* hidden = probe("hidden");
    hidden->setVisible(false);
    scene->addChild(hidden);
    eng::Node* hiddenParent = eng::Node::create();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(probe("under a hidden parent"));
    scene->addChild(hiddenParent);
    eng::RefPtr<eng::Node> loose(probe("not in any scene"));
    eng::RefPtr<eng::Scene> other(eng::Scene::create());
    other->addChild(probe("in another scene"));
    // Registered by hand, since it is not running: still outside the running scene.
    eng::TouchDispatcher::instance().addHandler(loose.get(), -1000, true);
    // At -1000 these two would be asked first, and a probe claims by default, so one wrongly
    // reached would show in the log ahead of "visible".
    eng::TouchDispatcher::instance().addHandler(other->children()[0].get(), -1000, true);
    scene->addChild(probe("visible", 100));
    tapAt();
    EXPECT_EQ(log, (Log{"visible", "visible ended"}));
}

TEST_F(TouchDispatcherTest, TouchOnALetterBoxBarGoesNowhere) {
    // A picture 854 wide at the window's own height leaves (1708 - 854)/2 = 427 pixels of bar on
    // each side: x = 200 is on the bar, x = 437 is 10 pixels inside the picture. The platform's
    // calls return whether the touch was on the picture.
    eng::Director::instance().setWindowSize(eng::Size(1708, 480));
    scene->addChild(probe("p"));
    platform.runFrame();
    EXPECT_FALSE(platform.touchBeganAtPixel(Vec2(200, 240)));
    EXPECT_FALSE(platform.touchEndedAtPixel(Vec2(200, 240)));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(platform.touchBeganAtPixel(Vec2(437, 470)));
    EXPECT_TRUE(platform.touchEndedAtPixel(Vec2(437, 470)));
    EXPECT_EQ(log, (Log{"p", "p ended"}));
}

TEST_F(TouchDispatcherTest, DisabledDispatcherDeliversNothing) {
    scene->addChild(probe("p"));
    eng::TouchDispatcher::instance().setEnabled(false);
    tapAt();
    EXPECT_TRUE(log.empty());
    // The probe is not added again: a disabled dispatcher keeps its handlers and just passes
    // nothing to them.
    eng::TouchDispatcher::instance().setEnabled(true);
    tapAt();
    EXPECT_EQ(log, (Log{"p", "p ended"}));
}

TEST_F(TouchDispatcherTest, DisablingTouchOnALayerUnregistersItAndReenablingRegistersIt) {
    TouchProbe* p = probe("p");
    scene->addChild(p);
    p->setTouchEnabled(false);
    tapAt();
    p->setTouchEnabled(true);
    // A change of priority after registering must leave the layer registered. The single pair in
    // the log also shows that the first tap did not arrive.
    p->setTouchPriority(-3);
    EXPECT_TRUE(eng::TouchDispatcher::instance().hasHandler(p));
    tapAt();
    EXPECT_EQ(log, (Log{"p", "p ended"}));
}

// A plain node registered by hand, destroyed without unregistering.
class PlainTouchNode : public eng::Node {
public:
    bool onTouchBegan(eng::Touch*) override { return true; }
};

TEST_F(TouchDispatcherTest, DestroyedNodeIsNoLongerAHandler) {
    auto* plain = eng::createWithInit<PlainTouchNode>();
    scene->addChild(plain);
    eng::TouchDispatcher::instance().addHandler(plain, 0, true);
    plain->removeFromParent();
    platform.runFrame();
    // The node is gone by now, so the pointer serves as an address to look for and must not be
    // followed.
    EXPECT_FALSE(eng::TouchDispatcher::instance().hasHandler(plain));
    scene->addChild(probe("p", 1));
    tapAt();
    EXPECT_EQ(log, (Log{"p", "p ended"}));
}

TEST_F(TouchDispatcherTest, FingersAreToldApart) {
    TouchProbe* left = probe("left");
    left->setContentSize(eng::Size(400, 480));
    // Sets the claim for each touch by its side, which works because onBegan runs before the probe
    // answers. The content size does not filter touches: the one at x = 700 is still logged by
    // "left", which declines it and so leaves it to "right".
    left->onBegan = [&](eng::Touch* t) { left->claims = t->location.x < 400; };
    TouchProbe* right = probe("right", 1);
    scene->addChild(left);
    scene->addChild(right);
    platform.runFrame();
    platform.touchBegan(Vec2(100, 100), 1);
    platform.touchBegan(Vec2(700, 100), 2);
    // The second finger lifts first, so an end matched by order instead of by finger would go to
    // the wrong probe.
    platform.touchEnded(Vec2(700, 100), 2);
    platform.touchEnded(Vec2(100, 100), 1);
    EXPECT_EQ(log, (Log{"left", "left", "right", "right ended", "left ended"}));
}

}  // namespace
