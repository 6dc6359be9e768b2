// The escape events on a room, on the virtual clock: the timing of the chains and animations, the
// lock-out and give-back, the notifications that start steps, and games left in the middle of one.
#include <algorithm>
#include <set>
#include <span>

#include "engine/core/notification_center.h"
#include "inventory/item_status_layer.h"
#include "room/escape_events.h"
#include "room/room_play_fixture.h"

namespace {

using room::Op;

// Taps hotspots or posts notifications on a real room, moves the virtual clock, then compares what
// is drawn, the view, the flags, the items held and the touch state. In a chain the picture and
// room->currentBackground() can differ: frames change the first, while the second waits for the
// chain to settle. Waits are therefore mostly chosen to stop about 0.1 s before or after a step is
// due. The table test at the end needs no room and walks the chains as data.
class EscapeEventsTest : public RoomPlayFixture {
protected:
    std::string picture() { return pictureOf(room->getChildByTag(Escape1GameScene::kBackgroundTag)); }
    void post(const std::string& name) { eng::NotificationCenter::instance().post(name); }
    // Null when the room has no child with this tag or the child is of another type, so
    // gotItemShowing() tests the pointer before it asks for visibility.
    ItemStatusLayer* gotItemLayer() {
        return dynamic_cast<ItemStatusLayer*>(room->getChildByTag(Escape1GameScene::kItemStatusTag));
    }
    bool gotItemShowing() {
        ItemStatusLayer* layer = gotItemLayer();
        return layer && layer->isVisible();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The one frame run
    // after returnLayer() lets the room take in the close before the caller looks at it.
    void closeGotItem() {
        ASSERT_TRUE(gotItemShowing());
        gotItemLayer()->returnLayer();
        platform.runFrame();
    }
    // Searches the whole audio history, so a match means that the file was started at some time,
    // not that it is still playing. The loop argument must match too: the lamp's tune is started
    // once through, the room's own tune as a loop.
    bool musicPlayed(const std::string& file, bool loop) {
        for (const eng::AudioCall& call : eng::Audio::instance().history())
            if (call.op == "playMusic" && call.file == file && call.loop == loop) return true;
        return false;
    }
};

TEST_F(EscapeEventsTest, TheBoxFallsInFourFramesAndSettlesFiveSecondsAfterTheTap) {
    goToCloseUp("bg3-4-7b.png");
    tapTag(157);
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_TRUE(visibleButtons(*room).empty());
    const char* frames[] = {"bg3-4-7c.png", "bg3-4-7d.png", "bg3-4-7e.png", "bg3-4-7f.png"};
    // Just short of the first frame, due 1 s after the tap: the old picture must still stand.
    waitSeconds(0.9);
    EXPECT_EQ(picture(), "bg3-4-7b.png");
    // Each round starts 0.1 s before a frame is due and ends 0.1 s before the next: the frames are
    // seen at 1.1, 2.1, 3.1 and 4.1 s, and the loop leaves the clock at 4.9 s.
    for (const char* frame : frames) {
        waitSeconds(0.2);
        EXPECT_EQ(picture(), frame);
        EXPECT_EQ(room->currentBackground(), "bg3-4-7b.png") << "the view changes with the last call only";
        EXPECT_TRUE(flag("event310b"));
        waitSeconds(0.8);
    }
    // At 4.9 s the four frames have been shown and the last call is still pending, which reads as
    // step 5. Once the chain has settled, at 5.1 s, the step is back at 0.
    EXPECT_EQ(room->eventStep(), 5);
    waitSeconds(0.2);
    EXPECT_EQ(room->currentBackground(), "bg3-4-5a.png");
    EXPECT_EQ(picture(), "bg3-4-5a.png");
    EXPECT_EQ(room->eventStep(), 0);
    EXPECT_FALSE(flag("event310b"));
    EXPECT_TRUE(room->isTouchEnabled());
    EXPECT_EQ(visibleButtons(*room), (std::vector<std::string>{"submenu", "itemmenu", "back"}));
    expectOnlyNodesOf(*room, "bg3-4-5a.png");
    EXPECT_EQ(effectsPlayed("se_riddle303.mp3"), 4);
    EXPECT_EQ(effectsPlayed("se_riddle213.mp3"), 1);
    // Long enough for a call left on the scheduler to show itself as a second sound.
    waitSeconds(3);
    EXPECT_EQ(effectsPlayed("se_riddle213.mp3"), 1) << "no call after the last";
}

TEST_F(EscapeEventsTest, ATapDuringAnEventIsRefused) {
    goToCloseUp("bg3-4-7i.png");
    tapTag(173);
    waitSeconds(1.5);
    // Two kinds of tap are tried 1.5 s into the event: one at the middle of the 854 by 480 screen,
    // and one on the very hotspot that began it. A second run would raise the count of five sounds
    // checked at the end.
    platform.tap(eng::Vec2(427, 240));
    tapTag(173);
    waitSeconds(4);
    EXPECT_EQ(room->currentBackground(), "bg3-4-7n.png");
    EXPECT_FALSE(flag("event324aIsOpen"));
    EXPECT_EQ(effectsPlayed("se_riddle303.mp3"), 5);
}

TEST_F(EscapeEventsTest, TheLampBurnsTwentyOneSecondsAfterItsPageWithTheButtonsHidden) {
    hold("item3_22");
    store().setBool("event317a", false);
    goToCloseUp("bg3-1-8a.png");
    tapTag(180);
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 327);
    // An emptied selection is stored as the word "NULL", not as an empty string.
    EXPECT_EQ(store().getString(state::kSelectItem, ""), "NULL");
    closeStory();
    // The burning is started by this notification, so the 21 s are counted from here and not from
    // the tap.
    post("Escape1GameSceneMakeEscapeEvent323a");
    EXPECT_TRUE(musicPlayed("bgm_riddle8.mp3", false));
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_TRUE(visibleButtons(*room).empty());
    const std::string before = picture();
    // 20.9 s and then 0.2 s bracket the first frame, due at 21 s. The picture is compared with the
    // one saved before the wait, to show that nothing was drawn in between.
    waitSeconds(20.9);
    EXPECT_EQ(picture(), before);
    waitSeconds(0.2);
    EXPECT_EQ(picture(), "bg3-4-7h.png");
    EXPECT_EQ(room->currentBackground(), "bg3-1-8a.png");
    // Now 28.1 s after the notification: the last frame is drawn, but the flag and the item change
    // only with the settling call, which the next second brings.
    waitSeconds(7.0);
    EXPECT_EQ(picture(), "bg3-1-8g3.png");
    EXPECT_TRUE(flag("event323a"));
    EXPECT_EQ(std::ranges::count(held(), "item3_22"), 1) << "still held until the lamp has burnt";
    waitSeconds(1.0);
    EXPECT_EQ(room->currentBackground(), "bg3-1-8h.png");
    EXPECT_FALSE(flag("event323a"));
    // The history shows that the room's tune was started as a loop; the next check shows that it
    // is also the one now playing.
    EXPECT_TRUE(musicPlayed("bgm_riddle6.mp3", true));
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle6.mp3");
    EXPECT_EQ(std::ranges::count(held(), "item3_22"), 0);
    EXPECT_TRUE(room->isTouchEnabled());
}

TEST_F(EscapeEventsTest, TheKeyCodesPrizeComesAsTwoPicturesThroughTheRoomsSteps) {
    goToCloseUp("bg3-3-7d.png");
    tapTag(203);
    EXPECT_EQ(room->currentBackground(), "bg3-3-7e.png");
    EXPECT_FALSE(room->isTouchEnabled());
    // The first picture is due 1 s after the tap. Touch stays locked under it, because the chain
    // is only half done.
    waitSeconds(1.1);
    EXPECT_TRUE(gotItemShowing());
    EXPECT_FALSE(room->isTouchEnabled()) << "the touch stays off until the second picture";
    // The film is given with the eye, so that a game left now still has it.
    EXPECT_EQ(held(), (std::vector<std::string>{"item3_9", "item3_15"}));
    // Closing the first picture is what starts the step for the second, so without this call the
    // chain would stay where it is and the room would stay locked.
    closeGotItem();
    EXPECT_FALSE(gotItemShowing());
    waitSeconds(1.1);
    EXPECT_TRUE(gotItemShowing());
    EXPECT_TRUE(room->isTouchEnabled());
    // The same two items as before: showing the second picture must not give the film again.
    EXPECT_EQ(held(), (std::vector<std::string>{"item3_9", "item3_15"}));
    closeGotItem();
    // Only the close of the second picture moves the room on to this view and sets the message.
    EXPECT_EQ(room->currentBackground(), "bg3-3-7a.png");
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 320);
}

TEST_F(EscapeEventsTest, TheItemMenusNotificationsChangeTheInventoryASecondLater) {
    struct Case {
        const char* notification;
        std::vector<std::string> before;
        std::vector<std::string> after;
        const char* picture;
    };
    // The lists are compared in order. Items used up drop out, the others move up, and the new one
    // goes last: item3_21b, item3_16a_2, item3_18 becomes item3_18, item3_22. In the first case
    // nothing is used up, so item3_17 stays.
    const Case cases[] = {
        {"Escape1GameSceneMakeEscapeEvent312", {"item3_17"}, {"item3_17", "item3_12"}, "ItemStatusLayerMakeItem3_12"},
        {"Escape1GameSceneMakeEscapeEvent319", {"item3_1", "item3_16a", "item3_2", "item3_3", "item3_4", "item3_7"},
         {"item3_16a_2", "item3_7"}, "ItemStatusLayerMakeItem3_16a_2"},
        {"Escape1GameSceneMakeEscapeEvent320", {"item3_21a", "item3_17"}, {"item3_21b"}, "ItemStatusLayerMakeItem3_21b"},
        {"Escape1GameSceneMakeEscapeEvent321", {"item3_21b", "item3_16a_2", "item3_18"}, {"item3_18", "item3_22"},
         "ItemStatusLayerMakeItem3_22"},
        {"Escape1GameSceneMakeEscapeEvent325", {"item3_6a", "item3_23"}, {"item3_6b"}, "ItemStatusLayerMakeItem3_6b"},
        {"Escape1GameSceneMakeEscapeEvent326", {"item3_15", "item3_6b"}, {"item3_6c"}, "ItemStatusLayerMakeItem3_6c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        // Empties the box between cases, as all of them share one store and held() is compared
        // with the complete list.
        store().setInt(state::kItemBoxCount, 0);
        for (const std::string& item : c.before) GameService::create()->addItemService(item);
        // The picture's notification has to be observed before the step runs. Clearing the record
        // leaves out what earlier cases posted, so exactly one entry is expected afterwards.
        recorder.observe(c.picture);
        recorder.posted.clear();
        post(c.notification);
        // The post by itself changes nothing; the items are exchanged by the delayed step.
        EXPECT_EQ(held(), c.before);
        EXPECT_TRUE(room->isTouchEnabled()) << "these steps do not lock the room";
        waitSeconds(1.1);
        EXPECT_EQ(held(), c.after);
        EXPECT_EQ(recorder.posted, (std::vector<std::string>{c.picture}));
        // A picture left up would still be there when the next case starts.
        if (gotItemShowing()) closeGotItem();
    }
}

TEST_F(EscapeEventsTest, AStepAskedForAgainBeforeItRunsRunsOnce) {
    GameService::create()->addItemService("item3_17");
    post("Escape1GameSceneMakeEscapeEvent312");
    waitSeconds(0.5);
    // Asked for again at 0.5 s, while the first request waits for its 1 s. At 1.1 s one item is
    // there. A timer of the second request's own would run out at 1.5 s, and the further 2 s would
    // reveal its extra item.
    post("Escape1GameSceneMakeEscapeEvent312");
    waitSeconds(0.6);
    EXPECT_EQ(std::ranges::count(held(), "item3_12"), 1);
    waitSeconds(2);
    EXPECT_EQ(std::ranges::count(held(), "item3_12"), 1);
}

TEST_F(EscapeEventsTest, AGameLeftDuringAnEventThatUsesAnItemUpStillHoldsIt) {
    struct Case {
        const char* item;
        const char* view;
        int tag;
        const char* flag;
        const char* settles;
        double seconds;
    };
    // The seconds are those the second run needs to settle, plus 0.2 s. Both are well over the 2 s
    // after which the first run is cut off.
    const Case cases[] = {
        {"item3_19", "bg3-1-8a.png", 180, "event317a", "bg3-1-8e.png", 4.2},
        {"item3_6c", "bg3-1-7a-2a.png", 179, "event327a", "bg3-1-7b.png", 5.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        hold(c.item);
        goToCloseUp(c.view);
        tapTag(c.tag);
        waitSeconds(2);
        // Two seconds in, the item is still in the box and the flag still uncleared: both change
        // only when the chain settles, which is what lets a game left here be played on.
        EXPECT_EQ(std::ranges::count(held(), c.item), 1);
        EXPECT_TRUE(flag(c.flag));
        // The player quits here: the next room scene starts from the store as it is.
        room = startRoom();
        // Only the selection is set again. The item is not given a second time, so the new run has
        // to use the one that the interrupted run left in the box.
        store().setString(state::kSelectItem, c.item);
        goToCloseUp(c.view);
        tapTag(c.tag);
        waitSeconds(c.seconds);
        EXPECT_EQ(room->currentBackground(), c.settles);
        EXPECT_FALSE(flag(c.flag));
        EXPECT_EQ(std::ranges::count(held(), c.item), 0);
        // Having an item in the box and having once obtained it are stored apart: using it up ends
        // the first and leaves the second.
        EXPECT_TRUE(flag(c.item)) << "its obtained flag stays";
    }
}

// Every chain that switches the room's touch off switches it on again, by its own steps or, for
// the key code's prize, after the picture that it waits for.
TEST(EscapeEventTablesTest, EveryChainThatLocksTheRoomGivesItBack) {
    // Two operations count as taking the room away, and the next lambda pairs them with two that
    // give it back.
    auto locks = [](std::span<const room::Step> steps) {
        return std::ranges::any_of(steps, [](const room::Step& s) { return s.op == Op::TouchOff || s.op == Op::LockOut; });
    };
    auto frees = [](std::span<const room::Step> steps) {
        return std::ranges::any_of(steps, [](const room::Step& s) { return s.op == Op::TouchOn || s.op == Op::GiveBack; });
    };
    // This row's steps do not free the room themselves; the step that does is started when the
    // player closes the picture.
    const std::set<std::string_view> waitsForAPicture = {"makeEscapeEvent306b"};
    for (const room::EventStep& row : room::eventSteps()) {
        if (!locks(row.steps)) continue;
        bool freed = false;
        // Follows the chain by its next names, beginning with the row itself, so a row that locks
        // and frees within its own steps passes at once. The walk ends when a freeing step is
        // found, when a row names no next, or when the name is not that of a step.
        for (const room::EventStep* at = &row; at && !freed;) {
            freed = frees(at->steps);
            if (at->next.empty()) break;
            if (room::findAnimationByStart(at->next)) freed = true;  // an animation gives back itself
            at = room::findEventStep(at->next);
        }
        EXPECT_TRUE(freed || waitsForAPicture.count(row.name)) << row.name << " never gives the room back";
    }
}

}  // namespace

namespace {

TEST_F(EscapeEventsTest, TheWayOutLeavesTheRoomBelowTheClosingStory) {
    // With both flags cleared, wall 4 is shown as bg3-4b.png and the taps below lead through to
    // the way out.
    store().setBool("event330a", false);
    store().setBool("event327a", false);
    goTo("bg3-4b.png");
    tapTag(142);
    EXPECT_EQ(room->currentBackground(), "bg3-5d.png");
    tapTag(159);
    EXPECT_EQ(room->currentBackground(), "bg3-5-1d.png");
    tapTag(215);
    EXPECT_EQ(store().getInt(state::kStoryProgress, 0), 2);
    // An empty name means that no background music is playing: it has stopped with the tap, before
    // the story scene comes up.
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "");
    waitSeconds(1.2);
    const auto& stack = eng::Director::instance().sceneStack();
    // Must be an assertion that ends the test: with a single scene, front() and back() would be
    // the same one and the checks below would mean nothing.
    ASSERT_EQ(stack.size(), 2u);
    // The front of the stack is its bottom. The same room object must still be there, not a new
    // one.
    EXPECT_EQ(stack.front()->getChildByTag(Escape1GameScene::kRoomLayerTag), room);
    const auto& top = stack.back()->children();
    EXPECT_TRUE(std::ranges::any_of(top, [](const auto& child) { return std::string(child->className()) == "NovelScene"; }));
}

}  // namespace

namespace {

TEST_F(EscapeEventsTest, AnEventInterruptedByTheBackgroundFinishesAfterTheForeground) {
    goToCloseUp("bg3-4-7b.png");
    tapTag(157);
    waitSeconds(1.5);
    platform.enterBackground();
    // The chain needs 5 s. It had 1.5 s before the background and gets 5 s after the return,
    // enough without counting any of these ten.
    waitSeconds(10);
    platform.enterForeground();
    waitSeconds(5);
    EXPECT_EQ(room->currentBackground(), "bg3-4-5a.png");
    EXPECT_TRUE(room->isTouchEnabled());
    EXPECT_FALSE(visibleButtons(*room).empty());
    // One sound shows that the last call ran once and was not repeated by the return to the
    // foreground.
    EXPECT_EQ(effectsPlayed("se_riddle213.mp3"), 1);
}

}  // namespace
