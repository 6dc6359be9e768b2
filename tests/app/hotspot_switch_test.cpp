/*
 * Checks that one switch governs the touch-area display both of rooms that exist when it is
 * switched and of rooms made later. toggle() shows at once in the rooms already on the stack,
 * while a room pushed afterwards takes over the setting at the next apply(). The tests therefore
 * call apply() by hand after each push, in the place of the frame hook.
 */
#include "app/hotspot_switch.h"

#include <gtest/gtest.h>

#include "room/room_fixture.h"

namespace {

class HotspotSwitchTest : public RoomFixture {
protected:
    // Pushes a new room scene over the stack (as continuing from the title does) and lets a frame pass.
    Escape1GameScene* pushRoom() {
        eng::Scene* scene = Escape1GameScene::scene();
        eng::Director::instance().pushScene(scene);
        platform.runFrame();
        return roomOf(scene);
    }
};

TEST_F(HotspotSwitchTest, TheKeyHoldsForARoomMadeAfterItWasPressed) {
    HotspotSwitch hotspots(false);
    Escape1GameScene* first = startRoom();
    hotspots.apply();
    EXPECT_FALSE(first->hotspotDebug());

    hotspots.toggle();
    EXPECT_TRUE(first->hotspotDebug());
    Escape1GameScene* second = pushRoom();
    hotspots.apply();  // the frame hook
    EXPECT_TRUE(second->hotspotDebug()) << "a room made after H shows its touch areas without pressing H again";

    hotspots.toggle();
    // The room beneath the top one changes too, without an apply() in between.
    EXPECT_FALSE(first->hotspotDebug());
    EXPECT_FALSE(second->hotspotDebug());
    Escape1GameScene* third = pushRoom();
    hotspots.apply();
    EXPECT_FALSE(third->hotspotDebug()) << "off holds as on does";
}

TEST_F(HotspotSwitchTest, OnFromTheLaunchOptionReachesEveryRoom) {
    HotspotSwitch hotspots(true);
    Escape1GameScene* first = startRoom();
    hotspots.apply();
    Escape1GameScene* second = pushRoom();
    hotspots.apply();
    EXPECT_TRUE(first->hotspotDebug());
    EXPECT_TRUE(second->hotspotDebug());
}

}  // namespace
