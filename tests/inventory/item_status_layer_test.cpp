// The got-item picture: its table, what a picture shows, which notification each close posts.
#include "inventory/item_status_layer.h"

#include <set>

#include "app/game_text.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "state/item_catalogue.h"
#include "support/screen_fixture.h"

namespace {

// These tests drive one layer through notifications and taps, and judge it by what it shows and
// what it posts. A test shows a picture by making the layer visible and posting that item's
// notification, then closes it with a tap on the frame. The recorder listens only for the close
// notifications listed here, so a close appears in it as one entry, either the plain return or an
// item's follow-up event. The table itself is checked first, without a screen, since later tests
// loop over its rows.
const std::vector<std::string> kCloseNotifications = {
    "Escape1GameSceneReturning",           "Escape1GameSceneMakeEscapeEvent303b", "Escape1GameSceneMakeEscapeEvent306d",
    "Escape1GameSceneMakeEscapeEvent306f", "Escape1GameSceneMakeEscapeEvent317a", "Escape1GameSceneMakeEscapeEvent323f",
};

class ItemStatusLayerTest : public ScreenFixture {
protected:
    // The recorder starts listening last, once the layer is running, so nothing posted during
    // set-up counts as a close.
    void SetUp() override {
        ScreenFixture::SetUp();
        layer = ItemStatusLayer::create();
        scene = runWithLayer(layer, 15, 22);
        recorder.observeAll(kCloseNotifications);
    }

    // The tests look at the picture straight after this returns, with no frame run between, so the
    // layer has to handle the notification inside the post.
    void show(const std::string& notification) {
        layer->setVisible(true);  // as the room's makeItemFrame does before it posts
        eng::NotificationCenter::instance().post(notification);
    }
    // The point comes from the frame's present box, so the tap follows the frame if its place
    // changes. The frame must exist: the lookup is used without a null check.
    void tapFrame() { platform.tap(layer->getChildByTag(ItemStatusLayer::kFrameTag)->worldBoundingBox().center()); }
    // A missing label, or a node of another type under the tag, gives an empty string, so the
    // comparison in the test fails instead of crashing.
    std::string message() const {
        auto* label = dynamic_cast<eng::Label*>(layer->getChildByTag(ItemStatusLayer::kMessageTag));
        return label ? label->text() : std::string();
    }
    // Counts over the whole audio history since it was last cleared, each match adding 1: two
    // pictures shown without a clear give 2.
    int chimes() const {
        int n = 0;
        for (const eng::AudioCall& call : eng::Audio::instance().history())
            n += call.op == "playEffect" && call.file == "se_riddle103.mp3";
        return n;
    }

    eng::Scene* scene = nullptr;
    ItemStatusLayer* layer = nullptr;
};

TEST(ItemStatusTable, HasEveryGotItemPictureNamedAfterItsItem) {
    std::set<std::string> notifications;
    for (const ItemStatusLayer::GotItem& row : ItemStatusLayer::gotItems()) {
        SCOPED_TRACE(std::string(row.item));
        // Cuts the first eight characters: "makeItem3_9" leaves "3_9", from which the checks build
        // "item3_9" and "item3_9.png". The cut ignores what those characters are, so the next line
        // proves the prefix.
        const std::string suffix(row.handler.substr(std::string_view("makeItem").size()));
        EXPECT_EQ(row.handler, "makeItem" + suffix);
        EXPECT_EQ(row.item, "item" + suffix);
        EXPECT_EQ(row.image, "item" + suffix + ".png");
        EXPECT_GE(state::itemIndex("item" + suffix), 0) << "not an item of the catalogue";
        EXPECT_FALSE(row.message.empty());
        notifications.insert(ItemStatusLayer::gotItemNotification(row.item));
    }
    EXPECT_EQ(ItemStatusLayer::gotItems().size(), 29u);
    // The set drops duplicates, so 29 entries from 29 rows mean that no two items share a
    // notification.
    EXPECT_EQ(notifications.size(), 29u);
    EXPECT_EQ(game_text::get(ItemStatusLayer::findGotItem("makeItem3_9")->message), "得到了铁皮的眼");
    EXPECT_EQ(game_text::get(ItemStatusLayer::findGotItem("makeItem3_25a")->message), "得到了绘本。");
    // An unknown handler gives null, not some neighbouring row.
    EXPECT_EQ(ItemStatusLayer::findGotItem("makeItem3_14"), nullptr);
    EXPECT_EQ(ItemStatusLayer::gotItemNotification("item3_16a"), "ItemStatusLayerMakeItem3_16a");
    EXPECT_EQ(ItemStatusLayer::gotItemNotification("item3_16a_2"), "ItemStatusLayerMakeItem3_16a_2");
}

TEST_F(ItemStatusLayerTest, StartsHiddenWithItsFrameAndAnUnseenBackgroundAndTakesNoTouch) {
    eng::Node* background = layer->getChildByTag(ItemStatusLayer::kBackgroundTag);
    eng::Node* frame = layer->getChildByTag(ItemStatusLayer::kFrameTag);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(pictureOf(background), "background0.png");
    EXPECT_EQ(background->opacity(), 0);
    EXPECT_EQ(pictureOf(frame), "itemframe1.png");
    EXPECT_EQ(frame->position(), windowPoint(0.5f, 0.55f));
    EXPECT_EQ(layer->getChildByTag(ItemStatusLayer::kPictureTag), nullptr);
    EXPECT_FALSE(layer->isTouchEnabled());
}

// One layer goes through the whole table, each picture closed before the next, so a row also fails
// if the one before it left something behind.
TEST_F(ItemStatusLayerTest, EveryPictureShowsItsItemMessageAndChime) {
    for (const ItemStatusLayer::GotItem& row : ItemStatusLayer::gotItems()) {
        SCOPED_TRACE(std::string(row.item));
        eng::Audio::instance().clearHistory();
        show(ItemStatusLayer::gotItemNotification(row.item));
        eng::Node* picture = layer->getChildByTag(ItemStatusLayer::kPictureTag);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(pictureOf(picture), row.image);
        EXPECT_EQ(picture->position(), windowPoint(0.5f, 0.6f));
        EXPECT_EQ(message(), game_text::get(row.message));
        EXPECT_EQ(layer->getChildByTag(ItemStatusLayer::kMessageTag)->position(), windowPoint(0.5f, 0.35f));
        EXPECT_EQ(chimes(), 1);
        EXPECT_TRUE(layer->isTouchEnabled());
        // Drops the previous row's close, so that the single entry expected below belongs to this
        // tap.
        recorder.posted.clear();
        tapFrame();
        ASSERT_EQ(recorder.posted.size(), 1u) << "one notification per close";
        const bool followsUp = row.followUp != nullptr;
        // Holds in both directions: a row with a follow-up must not post the plain return, and a
        // row without one must post nothing else.
        EXPECT_EQ(recorder.posted[0] != "Escape1GameSceneReturning", followsUp);
    }
}

TEST_F(ItemStatusLayerTest, ATapOutsideTheFrameLeavesThePictureUp) {
    show("ItemStatusLayerMakeItem3_7");
    platform.tap(windowPoint(0.05f, 0.05f));
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(recorder.posted.empty());
    tapFrame();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(recorder.posted, std::vector<std::string>{"Escape1GameSceneReturning"});
}

// The recorder is not cleared between cases, so the whole sequence is compared and an extra post
// anywhere breaks it. Pictures without a follow-up stand after 3_8 and at the end, to show that a
// follow-up already posted does not come back at a later close.
TEST_F(ItemStatusLayerTest, EachFollowUpIsPostedOnceByTheCloseAfterItsPicture) {
    struct Case {
        const char* picture;
        const char* posted;
    };
    const Case cases[] = {
        {"ItemStatusLayerMakeItem3_8", "Escape1GameSceneMakeEscapeEvent303b"},
        {"ItemStatusLayerMakeItem3_1", "Escape1GameSceneReturning"},
        {"ItemStatusLayerMakeItem3_9", "Escape1GameSceneMakeEscapeEvent306d"},
        {"ItemStatusLayerMakeItem3_15", "Escape1GameSceneMakeEscapeEvent306f"},
        {"ItemStatusLayerMakeItem3_20", "Escape1GameSceneMakeEscapeEvent317a"},
        {"ItemStatusLayerMakeItem3_23", "Escape1GameSceneMakeEscapeEvent323f"},
        {"ItemStatusLayerMakeItem3_12", "Escape1GameSceneReturning"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        show(c.picture);
        tapFrame();
        expected.push_back(c.posted);
    }
    EXPECT_EQ(recorder.posted, expected);
}

// Replacing a picture keeps its follow-up waiting. 3_9 and then 3_8 are shown before any tap; the
// first close posts 303b, which belongs to 3_8, the second posts 306d for 3_9, and the third, with
// nothing left waiting, posts the plain return.
TEST_F(ItemStatusLayerTest, APictureWhileOneIsUpReplacesItAndItsFollowUpsWaitTheirTurn) {
    show("ItemStatusLayerMakeItem3_9");
    show("ItemStatusLayerMakeItem3_8");
    eng::Node* picture = layer->getChildByTag(ItemStatusLayer::kPictureTag);
    EXPECT_EQ(pictureOf(picture), "item3_8.png");
    EXPECT_EQ(message(), "得到了铁皮的手。");
    EXPECT_EQ(chimes(), 2);

    tapFrame();
    show("ItemStatusLayerMakeItem3_1");
    // The picture node outlives a close and is used again for the next item.
    EXPECT_EQ(layer->getChildByTag(ItemStatusLayer::kPictureTag), picture);
    tapFrame();
    show("ItemStatusLayerMakeItem3_1");
    tapFrame();
    const std::vector<std::string> expected = {"Escape1GameSceneMakeEscapeEvent303b",
                                               "Escape1GameSceneMakeEscapeEvent306d", "Escape1GameSceneReturning"};
    EXPECT_EQ(recorder.posted, expected);
}

TEST_F(ItemStatusLayerTest, WhileUpItTakesEveryTouchFromTheMenusBelow) {
    int presses = 0;
    eng::MenuItem* item = eng::MenuItemImage::create("menubutton1.png", "", [&](eng::Node*) { ++presses; });
    item->setPosition(windowPoint(0.05f, 0.05f));
    scene->addChild(eng::Menu::create({item}), 6);
    platform.runFrame();
    show("ItemStatusLayerMakeItem3_7");
    platform.runFrame();
    platform.tap(windowPoint(0.05f, 0.05f));
    EXPECT_EQ(presses, 0);
    tapFrame();
    // The same tap that did nothing before now presses the button, which proves that the button
    // was in reach and the layer had kept the touch.
    platform.tap(windowPoint(0.05f, 0.05f));
    EXPECT_EQ(presses, 1);
}

}  // namespace
