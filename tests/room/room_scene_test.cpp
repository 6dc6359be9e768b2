// The room scene's frame: its two starts, the opening after the prologue, its buttons, the
// selected-item display and the overlays it opens.
#include <functional>

#include "app/game_state.h"
#include "app/layer_scene.h"
#include "inventory/item_status_layer.h"
#include "room/room_fixture.h"
#include "screens/help_layer.h"
#include "state/save_keys.h"

namespace {

using Buttons = std::vector<std::string>;

// The tests compare these with visibleButtons as whole vectors, so the order of the names counts
// as well as the names. The two lists differ in their arrows alone: a wall has left and right, a
// close-up has back.
const Buttons kWallButtons = {"submenu", "itemmenu", "left", "right"};
const Buttons kCloseUpButtons = {"submenu", "itemmenu", "back"};

// Reads the recorded calls, not the track now playing, because the call also holds the loop flag.
// One match anywhere in the history is enough, so music that was replaced later still counts.
bool playedMusic(const std::string& file, bool loop) {
    for (const eng::AudioCall& call : eng::Audio::instance().history())
        if (call.op == "playMusic" && call.file == file && call.loop == loop) return true;
    return false;
}

int timesPlayed(const std::string& effect) {
    int n = 0;
    for (const eng::AudioCall& call : eng::Audio::instance().history())
        if (call.op == "playEffect" && call.file == effect) ++n;
    return n;
}

class RoomSceneTest : public RoomFixture {};

TEST_F(RoomSceneTest, ALoadedGameStartsOnWallOneWithItsButtonsAndMusic) {
    // Progress 0 leads straight to wall 1, while 301, in the opening test below, leads to the
    // waking scene. It is stored before startRoom because the checks follow at once, with no game
    // time run in between.
    store().setInt(state::kStoryProgress, 0);
    Escape1GameScene* room = startRoom();
    ASSERT_NE(room, nullptr);

    EXPECT_EQ(room->currentBackground(), "bg3-1.png");
    EXPECT_TRUE(room->isWallView());
    EXPECT_TRUE(room->isTouchEnabled());
    EXPECT_EQ(visibleButtons(*room), kWallButtons);
    EXPECT_EQ(pictureOf(room->getChildByTag(Escape1GameScene::kBackgroundTag)), "bg3-1.png");
    EXPECT_TRUE(playedMusic("bgm_riddle6.mp3", true));
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle6.mp3");
    expectOnlyNodesOf(*room, "bg3-1.png");
}

TEST_F(RoomSceneTest, ButtonsSitAtTheirPlacesInTheirOwnMenus) {
    struct Case {
        int tag;
        const char* picture;
        float x, y;
    };
    const Case cases[] = {
        {Escape1GameScene::kSubMenuButtonTag, "menubutton1.png", 0.925f, 0.29f},
        {Escape1GameScene::kItemMenuButtonTag, "menubutton2.png", 0.82f, 0.13f},
        {Escape1GameScene::kLeftArrowTag, "arrow_left.png", 0.07f, 0.5f},
        {Escape1GameScene::kRightArrowTag, "arrow_right.png", 0.94f, 0.5f},
        {Escape1GameScene::kBottomArrowTag, "arrow_bottom.png", 0.075f, 0.283f},
    };
    Escape1GameScene* room = startRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        eng::Node* menu = room->getChildByTag(c.tag);
        ASSERT_NE(dynamic_cast<eng::Menu*>(menu), nullptr);
        EXPECT_EQ(menu->zOrder(), Escape1GameScene::kButtonZ);
        // The item's position below is measured inside its menu, so it equals a place in the
        // window only while the menu itself stays at the origin. Moving a menu would shift its
        // button on screen and leave the item's own position unchanged.
        EXPECT_EQ(menu->position(), eng::Vec2(0, 0));
        ASSERT_EQ(menu->childCount(), 1u);
        auto* item = dynamic_cast<eng::MenuItemImage*>(menu->children().front().get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(pictureOf(item->normalImage()), c.picture);
        EXPECT_EQ(item->position(), windowPoint(c.x, c.y));
    }
    EXPECT_FALSE(room->getChildByTag(Escape1GameScene::kBottomArrowTag)->isVisible());
}

TEST_F(RoomSceneTest, AfterThePrologueTheOpeningEndsOnWallTwoWithItsStoryPageAndTheHelp) {
    store().setInt(state::kStoryProgress, 301);
    // Written as false so that the true read at the end must have been stored during the test, by
    // the closing of the help pages.
    store().setBool(state::kMember, false);
    Escape1GameScene* room = startRoom();
    eng::Node* background = room->getChildByTag(Escape1GameScene::kBackgroundTag);

    EXPECT_EQ(room->currentBackground(), "bg3-6a.png");
    EXPECT_EQ(pictureOf(background), "bg3-6a.png");
    EXPECT_TRUE(visibleButtons(*room).empty());
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "");
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 301);
    // The step is 1 while the first change of picture is awaited, 2 while the second is, and back
    // at 0 once the last frame of waking shows.
    EXPECT_EQ(room->eventStep(), 1);

    // Two frames of waking 2.0 s and 2.7 s in, each fading in.
    platform.runSeconds(1.9);
    // The runs add up to 1.9, 2.05, 2.65 and 2.75 s, so the checks stand on either side of the two
    // changes, at 2.0 and 2.7 s. A delay changed by 0.1 s in the opening needs these times changed
    // too.
    EXPECT_EQ(pictureOf(background), "bg3-6a.png");
    platform.runSeconds(0.15);
    EXPECT_EQ(pictureOf(background), "bg3-6b.png");
    EXPECT_LT(background->opacity(), 255);
    EXPECT_EQ(room->eventStep(), 2);
    platform.runSeconds(0.6);
    EXPECT_EQ(pictureOf(background), "bg3-6b.png");
    platform.runSeconds(0.1);
    EXPECT_EQ(pictureOf(background), "bg3-6c.png");
    EXPECT_EQ(room->eventStep(), 0);
    EXPECT_GT(background->scale(), 1.4f);
    // The frames of waking change the sprite's picture, not the room's view name, so the two
    // differ here. The name goes straight from bg3-6a.png to bg3-2.png when the wall opens.
    EXPECT_EQ(room->currentBackground(), "bg3-6a.png");
    EXPECT_EQ(room->getChildByTag(24)->zOrder(), room::kNodeZHidden);

    // Three seconds later wall 2 fades in and story page 301 opens.
    platform.runSeconds(2.9);
    // With the 2.75 s already run this check falls at 5.65 s and the next at 5.75 s, on either
    // side of the change due at 5.7 s, three seconds after the last waking frame.
    EXPECT_EQ(room->currentBackground(), "bg3-6a.png");
    platform.runSeconds(0.1);
    EXPECT_EQ(room->currentBackground(), "bg3-2.png");
    EXPECT_EQ(pictureOf(background), "bg3-2.png");
    // The last waking frame was enlarged beyond 1.4, and wall 2 is shown by the same sprite.
    // Without a reset of scale and position the wall's picture would no longer line up with its
    // hotspots.
    EXPECT_FLOAT_EQ(background->scale(), 1.0f);
    EXPECT_EQ(background->position(), windowPoint(0.5f, 0.5f));
    expectOnlyNodesOf(*room, "bg3-2.png");
    EXPECT_EQ(timesPlayed("se_riddle138.mp3"), 4);
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 301);

    // Tapping through story page 301 closes it, and the help pages open.
    ASSERT_NE(room->getChildByTag(Escape1GameScene::kNovelLayerTag), nullptr);
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kNovelLayerTag)->zOrder(), Escape1GameScene::kNovelLayerZ);
    EXPECT_TRUE(room->isTouchEnabled());
    // The layer is looked up again in each round because the last tap removes it. The limit of 500
    // taps, 200 s of game time, ends the loop when the page does not close, and the check after it
    // then fails where the test would otherwise hang.
    for (int tap = 0; tap < 500 && room->getChildByTag(Escape1GameScene::kNovelLayerTag); ++tap) {
        platform.tap(windowPoint(0.5f, 0.5f));
        platform.runSeconds(0.4);
    }
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kNovelLayerTag), nullptr);
    EXPECT_EQ(store().getInt(state::kStoryProgress, -1), 0);
    auto* help = dynamic_cast<HelpLayer*>(room->getChildByTag(Escape1GameScene::kMenuLayerTag));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->zOrder(), Escape1GameScene::kMenuLayerZ);
    EXPECT_TRUE(visibleButtons(*room).empty());

    // Closing them the first time makes the game a save and gives the room its buttons.
    press(*help, "close");
    EXPECT_TRUE(store().getBool(state::kMember, false));
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kMenuLayerTag), nullptr);
    EXPECT_EQ(visibleButtons(*room), kWallButtons);
    EXPECT_EQ(room->currentBackground(), "bg3-2.png");
}

TEST_F(RoomSceneTest, TheSelectedItemShowsAtTheTopRightUntilItIsDropped) {
    Escape1GameScene* room = startRoom();
    store().setString(state::kSelectItem, "item3_7");
    // The notification carries no item name, so the room has to take it from the store. The
    // selection must therefore be stored before the post.
    eng::NotificationCenter::instance().post("Escape1GameScenemakeItemSelectedFrame");
    eng::Node* frame = room->getChildByTag(Escape1GameScene::kSelectedFrameTag);
    eng::Node* item = room->getChildByTag(Escape1GameScene::kSelectedItemTag);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pictureOf(frame), "item_frame2.png");
    EXPECT_EQ(pictureOf(item), "item3_7.png");
    EXPECT_EQ(frame->position(), windowPoint(0.89f, 0.9f));
    EXPECT_FLOAT_EQ(frame->scale(), 0.4f);
    EXPECT_FLOAT_EQ(item->scale(), 0.35f);
    EXPECT_EQ(frame->zOrder(), Escape1GameScene::kSelectedFrameZ);
    EXPECT_EQ(item->zOrder(), Escape1GameScene::kSelectedItemZ);

    eng::NotificationCenter::instance().post("Escape1GameScenemakeItemSelectedFrameOff");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(store().getString(state::kSelectItem, ""), "NULL");

    // Another item reuses both nodes.
    store().setString(state::kSelectItem, "item3_18");
    eng::NotificationCenter::instance().post("Escape1GameScenemakeItemSelectedFrame");
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kSelectedItemTag), item);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(pictureOf(item), "item3_18.png");
}

// Overlay's functions take the fixture, and the fixture returns a list of Overlay, so one of the
// two has to be declared ahead. A reference parameter needs no more than this declaration.
class RoomOverlayTest;

// Each overlay: how the room opens it and how the player closes it.
struct Overlay {
    const char* name;
    int tag;
    std::function<void(RoomOverlayTest&, Escape1GameScene&)> open;
    std::function<void(RoomOverlayTest&, Escape1GameScene&)> close;
};

class RoomOverlayTest : public RoomFixture {
protected:
    void tapCentreOf(eng::Node* node) { platform.tap(node->worldBoundingBox().center()); }

    std::vector<Overlay> overlays() {
        // Makes the closing action for the overlays that have a close button. The inner lambda
        // copies tag and button because it runs after overlays() has returned, and it looks the
        // screen up when it runs, since the overlay does not exist yet when the list is made.
        auto pressIn = [](int tag, const char* button) {
            return [tag, button](RoomOverlayTest& f, Escape1GameScene& room) {
                auto* screen = dynamic_cast<ScriptedScreen*>(room.getChildByTag(tag));
                ASSERT_NE(screen, nullptr);
                f.press(*screen, button);
            };
        };
        return {
            {"sub menu", Escape1GameScene::kMenuLayerTag,
             [](RoomOverlayTest& f, Escape1GameScene& room) { f.press(room, "submenu"); },
             pressIn(Escape1GameScene::kMenuLayerTag, "close")},
            {"item menu", Escape1GameScene::kItemMenuTag,
             [](RoomOverlayTest& f, Escape1GameScene& room) { f.press(room, "itemmenu"); },
             pressIn(Escape1GameScene::kItemMenuTag, "close")},
            {"got-item picture", Escape1GameScene::kItemStatusTag,
             [](RoomOverlayTest&, Escape1GameScene& room) {
                 // The picture is shown by a layer that has to be in the room already when the
                 // notification is posted, so the two lines cannot change places.
                 room.makeItemFrame();
                 eng::NotificationCenter::instance().post("ItemStatusLayerMakeItem3_7");
             },
             [](RoomOverlayTest& f, Escape1GameScene& room) {
                 eng::Node* layer = room.getChildByTag(Escape1GameScene::kItemStatusTag);
                 f.tapCentreOf(layer->getChildByTag(ItemStatusLayer::kFrameTag));
             }},
            {"help pages", Escape1GameScene::kMenuLayerTag,
             [](RoomOverlayTest&, Escape1GameScene&) { eng::NotificationCenter::instance().post("Escape1GameScenemakeHelpLayer"); },
             pressIn(Escape1GameScene::kMenuLayerTag, "close")},
        };
    }
};

TEST_F(RoomOverlayTest, AnOverlayHidesTheButtonsAndGivesBackTheArrowsOfTheViewItWasOpenedOn) {
    struct Where {
        const char* view;
        Buttons buttons;
    };
    // "wall" is a marker and not a view name: it means staying where startRoom leaves the room.
    // Four overlays on three places give twelve runs, each in a newly started room.
    const Where places[] = {{"wall", kWallButtons}, {"bg3-5d.png", kCloseUpButtons}, {"bg3-4-5a.png", kCloseUpButtons}};
    for (const Overlay& overlay : overlays()) {
        for (const Where& where : places) {
            SCOPED_TRACE(std::string(overlay.name) + " opened on " + where.view);
            store().setBool(state::kMember, false);  // the help's first close posts
            Escape1GameScene* room = startRoom();
            if (std::string(where.view) != "wall") room->openCloseUp(where.view);
            ASSERT_EQ(visibleButtons(*room), where.buttons);

            overlay.open(*this, *room);
            platform.runFrame();
            eng::Node* layer = room->getChildByTag(overlay.tag);
            ASSERT_NE(layer, nullptr);
            EXPECT_TRUE(layer->isVisible());
            EXPECT_TRUE(visibleButtons(*room).empty());

            overlay.close(*this, *room);
            platform.runFrame();
            // An overlay that put back a fixed set of arrows would pass on one kind of view and
            // fail on the other, which is why both a wall and close-ups are tried.
            EXPECT_EQ(visibleButtons(*room), where.buttons);
            EXPECT_EQ(room->isWallView(), std::string(where.view) == "wall");
        }
    }
}

TEST_F(RoomOverlayTest, EachItemMenuOpeningMakesANewMenuAndDropsTheSelection) {
    Escape1GameScene* room = startRoom();
    store().setString(state::kSelectItem, "item3_7");
    room->makeItemSelectedFrame();

    press(*room, "itemmenu");
    eng::Node* first = room->getChildByTag(Escape1GameScene::kItemMenuTag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->zOrder(), Escape1GameScene::kItemMenuZ);
    EXPECT_EQ(store().getString(state::kSelectItem, ""), "NULL");
    EXPECT_FALSE(room->getChildByTag(Escape1GameScene::kSelectedItemTag)->isVisible());
    // Keeps the first menu alive after the room drops it. If it were freed, the second menu could
    // be given the same address, and the comparison at the end would fail although a new menu had
    // been made.
    eng::RefPtr<eng::Node> keep(first);

    press(*dynamic_cast<ScriptedScreen*>(first), "close");
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kItemMenuTag), nullptr);
    press(*room, "itemmenu");
    eng::Node* second = room->getChildByTag(Escape1GameScene::kItemMenuTag);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(RoomOverlayTest, TheGotItemLayerIsMadeOnceAndThenOnlyShownAndHidden) {
    Escape1GameScene* room = startRoom();
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kItemStatusTag), nullptr);
    eng::Node* first = nullptr;
    const char* items[] = {"ItemStatusLayerMakeItem3_7", "ItemStatusLayerMakeItem3_18", "ItemStatusLayerMakeItem3_1"};
    for (const char* item : items) {
        SCOPED_TRACE(item);
        room->makeItemFrame();
        eng::NotificationCenter::instance().post(item);
        eng::Node* layer = room->getChildByTag(Escape1GameScene::kItemStatusTag);
        ASSERT_NE(layer, nullptr);
        if (!first) first = layer;
        EXPECT_EQ(layer, first);
        EXPECT_EQ(layer->zOrder(), Escape1GameScene::kItemStatusZ);
        EXPECT_TRUE(layer->isVisible());
        tapCentreOf(layer->getChildByTag(ItemStatusLayer::kFrameTag));
        // Closed means hidden here: the layer stays in the room, unlike the item menu, which is
        // removed. Code that asks whether the picture is open must test visibility, not presence.
        EXPECT_FALSE(layer->isVisible());
        EXPECT_EQ(room->getChildByTag(Escape1GameScene::kItemStatusTag), first);
    }
    EXPECT_EQ(visibleButtons(*room), kWallButtons);
}

TEST_F(RoomOverlayTest, TheSubMenusBackToTitlePushesTheTitleOverTheRoom) {
    Escape1GameScene* room = startRoom();
    press(*room, "submenu");
    auto* subMenu = dynamic_cast<ScriptedScreen*>(room->getChildByTag(Escape1GameScene::kMenuLayerTag));
    ASSERT_NE(subMenu, nullptr);
    press(*subMenu, "title");
    platform.runSeconds(1.1);

    nlohmann::json state = game_state::snapshot();
    EXPECT_EQ(state["scene"], "EscapeTitleScene");
    EXPECT_EQ(state["scenes"], nlohmann::json::parse(R"(["Escape1GameScene","EscapeTitleScene"])"));
    EXPECT_EQ(room->getChildByTag(Escape1GameScene::kMenuLayerTag), nullptr);
    EXPECT_EQ(state["view"], "bg3-1.png");
}

// Continuing from the title pushes a second room over the first, which stays on the stack: only the
// room that is showing answers the notifications, so no step runs twice.
TEST_F(RoomOverlayTest, ARoomBelowAnotherSceneLeavesTheNotificationsToTheOneShowing) {
    Escape1GameScene* below = startRoom();
    eng::Scene* top = Escape1GameScene::scene();
    eng::Director::instance().pushScene(top);
    platform.runFrame();
    Escape1GameScene* showing = roomOf(top);
    ASSERT_FALSE(below->isRunning());

    store().setString(state::kSelectItem, "item3_7");
    eng::NotificationCenter::instance().post("Escape1GameScenemakeItemSelectedFrame");
    showing->makeItemFrame();
    // A direct call goes past the notifications, so the covered room gets a layer too. The missing
    // picture at the end then shows that this layer kept quiet, and not merely that there was no
    // layer to answer.
    below->makeItemFrame();
    // Starts the count afresh for the post below. Two layers answering it would give 2 plays of
    // the sound where 1 is expected.
    eng::Audio::instance().clearHistory();
    eng::NotificationCenter::instance().post("ItemStatusLayerMakeItem3_7");

    EXPECT_NE(showing->getChildByTag(Escape1GameScene::kSelectedItemTag), nullptr);
    EXPECT_EQ(below->getChildByTag(Escape1GameScene::kSelectedItemTag), nullptr);
    EXPECT_EQ(timesPlayed("se_riddle103.mp3"), 1);
    EXPECT_EQ(showing->getChildByTag(Escape1GameScene::kItemStatusTag)->getChildByTag(ItemStatusLayer::kPictureTag) != nullptr, true);
    EXPECT_EQ(below->getChildByTag(Escape1GameScene::kItemStatusTag)->getChildByTag(ItemStatusLayer::kPictureTag), nullptr);
}

TEST_F(RoomOverlayTest, ScriptedPlayReadsTheRoomsViewArrowsTouchAndButtons) {
    startRoom();
    nlohmann::json state = game_state::snapshot();
    EXPECT_EQ(state["view"], "bg3-1.png");
    EXPECT_EQ(state["wall"], true);
    EXPECT_EQ(state["touch"], true);
    EXPECT_EQ(state["buttons"], nlohmann::json(kWallButtons));
    EXPECT_EQ(game_state::frontScreen(), dynamic_cast<ScriptedScreen*>(roomOf(eng::Director::instance().runningScene())));
}

}  // namespace
