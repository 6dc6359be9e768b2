/*
 * Drives the title scene's start-over question by presses and taps. The fixture plants a save,
 * launches to the title and presses start; the tests then read the popup's nodes by tag, tap the
 * title's buttons through it, or answer it with ok or no. What an answer did is judged from the
 * scene names, the audio call log and the save store, so the values planted in openPopup must stay
 * different from those a new game writes.
 */
#include "app/title_popup_layer.h"

#include <gtest/gtest.h>

#include "app/escape_title_scene.h"
#include "app/game_state.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "app/launch_test.h"

namespace {

// The tables below give positions as fractions of this size: 0.5 and 0.6 mean (427, 288).
constexpr float kW = 854, kH = 480;

class TitlePopupLayerTest : public LaunchTest {
protected:
    // A save exists, and the player has asked to start from the beginning.
    void openPopup() {
        // A new game writes storyProgress 1 and itemBoxCount 0, so the 0 and 1 planted here let
        // the tests tell a kept save from one started anew.
        eng::saveStore().setBool("member", true);
        eng::saveStore().setInt("storyProgress", 0);
        eng::saveStore().setString("ItemBoxNo1", "item3_7");
        eng::saveStore().setInt("itemBoxCount", 1);
        launchToTitle();
        // Taken before the popup opens, so that a test can later tap the spots where the title's
        // own buttons lie.
        startCentre_ = *buttonCentre("start");
        continueCentre_ = *buttonCentre("continue");
        ASSERT_TRUE(press("start"));
        ASSERT_NE(popup(), nullptr);
    }
    eng::Vec2 startCentre_, continueCentre_;
};

struct PopupPicture {
    int tag;
    int z;
    const char* picture;
    float fx, fy;
};

constexpr PopupPicture kPictures[] = {
    {1, 1, "background0.png", 0.5f, 0.5f},
    {3, 3, "popupbackground.png", 0.5f, 0.6f},
};

TEST_F(TitlePopupLayerTest, BuildsTheDimmingBackgroundAndTheFrame) {
    openPopup();
    for (const PopupPicture& row : kPictures) {
        SCOPED_TRACE("tag " + std::to_string(row.tag));
        // The cast gives null for a missing child as well as for one of another type, so the
        // assertion covers both.
        auto* sprite = dynamic_cast<eng::Sprite*>(popup()->getChildByTag(row.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->zOrder(), row.z);
        ASSERT_NE(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->texture()->name(), row.picture);
        EXPECT_EQ(sprite->position(), eng::Vec2(row.fx * kW, row.fy * kH));
    }
    EXPECT_EQ(popup()->getChildByTag(1)->opacity(), 200);
}

TEST_F(TitlePopupLayerTest, AsksItsQuestionOnTwoLinesInTheDefaultFont) {
    openPopup();
    auto* question = dynamic_cast<eng::Label*>(popup()->getChildByTag(11));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->zOrder(), 8);
    EXPECT_EQ(question->text(), "确认删除现有存档\n从最初开始吗？");
    EXPECT_EQ(question->fontName(), "");
    // 854 / 480 is about 1.779, which times 14 makes a font size of about 24.9.
    EXPECT_FLOAT_EQ(question->fontSize(), 854.0f / 480.0f * 14);
    EXPECT_EQ(question->position(), eng::Vec2(0.5f * kW, 0.6f * kH));
}

struct PopupButton {
    const char* name;
    int itemTag;
    const char* picture;
    float fx, fy;
};

constexpr PopupButton kButtons[] = {
    {"ok", 9, "button_ok2.png", 0.36f, 0.2f},
    {"no", 10, "button_no2.png", 0.64f, 0.2f},
};

TEST_F(TitlePopupLayerTest, BuildsTheOkAndNoButtonsInMenusAtZFour) {
    openPopup();
    auto buttons = popup()->scriptButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // Rows and buttons are paired by index, so the order counts too: ok before no. The size
    // assertion above keeps buttons[i] in range.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const PopupButton& row = kButtons[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(buttons[i].first, row.name);
        auto* item = dynamic_cast<eng::MenuItemImage*>(buttons[i].second);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tag(), row.itemTag);
        EXPECT_EQ(item->normalImage()->texture()->name(), row.picture);
        EXPECT_EQ(item->selectedImage()->texture()->name(), row.picture);
        EXPECT_EQ(item->position(), eng::Vec2(row.fx * kW, row.fy * kH));
        eng::Node* menu = item->parent();
        ASSERT_NE(dynamic_cast<eng::Menu*>(menu), nullptr);
        EXPECT_EQ(menu->parent(), popup());
        EXPECT_EQ(menu->zOrder(), 4);
        EXPECT_EQ(menu->position(), eng::Vec2(0, 0));
    }
}

TEST_F(TitlePopupLayerTest, ClaimsEveryTouchSoTheTitleButtonsGetNone) {
    openPopup();
    EXPECT_EQ(popup()->touchPriority(), -128);
    EXPECT_TRUE(eng::TouchDispatcher::instance().hasHandler(popup()));
    // The pointer is kept to tell the same popup still standing from one closed and opened again.
    TitlePopupLayer* shown = popup();
    size_t calls = audioCallCount();
    for (eng::Vec2 at : {startCentre_, continueCentre_, eng::Vec2(0.1f * kW, 0.9f * kH)}) {
        SCOPED_TRACE(::testing::PrintToString(at));
        tap(at);
        // A few frames pass before the checks, so that a late scene change or sound would be
        // caught too.
        step(5);
        EXPECT_EQ(stackNames(), (std::vector<std::string>{"Splash0Scene", "EscapeTitleScene"}));
        EXPECT_EQ(popup(), shown);
        EXPECT_EQ(audioCallCount(), calls) << "no button sound, no music change";
        EXPECT_TRUE(eng::saveStore().getBool("member", false));
    }
    EXPECT_EQ(game_state::frontScreen(), static_cast<ScriptedScreen*>(shown));
}

TEST_F(TitlePopupLayerTest, NoKeepsTheSaveAndTheTitleUsable) {
    openPopup();
    // Only the number of entries is compared with this copy; member and storyProgress are read by
    // value.
    std::vector<eng::StoreEntry> before = eng::saveStore().dump();
    size_t calls = audioCallCount();
    ASSERT_TRUE(press("no"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(title()->getChildByTag(EscapeTitleScene::kPopupTag), nullptr);
    EXPECT_EQ(audioCalls(calls), std::vector<std::string>{"playEffect se_button.mp3"});
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle5.mp3");
    EXPECT_EQ(eng::saveStore().dump().size(), before.size());
    EXPECT_TRUE(eng::saveStore().getBool("member", false));
    // The default of -1 makes a missing key fail instead of passing for the planted 0.
    EXPECT_EQ(eng::saveStore().getInt("storyProgress", -1), 0);

    // The title answers again: asking once more, then continuing.
    ASSERT_TRUE(press("start"));
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(press("no"));
    ASSERT_TRUE(press("continue"));
    EXPECT_EQ(sceneName(), "SplashScene");
    EXPECT_TRUE(eng::saveStore().getBool("member", false));
    EXPECT_EQ(eng::saveStore().getString("ItemBoxNo1", ""), "item3_7");
    EXPECT_EQ(eng::saveStore().getInt("storyProgress", -1), 0) << "continued, not started anew";
}

TEST_F(TitlePopupLayerTest, OkClearsTheSaveMarkerAndStartsOver) {
    openPopup();
    size_t calls = audioCallCount();
    ASSERT_TRUE(press("ok"));
    EXPECT_EQ(audioCalls(calls), (std::vector<std::string>{"stopMusic", "playEffect se_button.mp3"}));
    EXPECT_EQ(sceneName(), "SplashScene");
    std::optional<SceneChange> change = changeTo("SplashScene");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->fadeFrames, fadeFrames(0));
    // With true as the default, a missing key would fail: the marker must be stored as false, not
    // just removed.
    EXPECT_FALSE(eng::saveStore().getBool("member", true));
    EXPECT_EQ(eng::saveStore().getInt("storyProgress", -1), 1) << "a new game was written";
    EXPECT_EQ(eng::saveStore().getInt("itemBoxCount", -1), 0);
    // The splash scene is only a stage on the way: ten steps later an outline scene is on top of
    // the stack.
    step(10);
    EXPECT_TRUE(isOutlineScene(stackNames().back())) << stackNames().back();
}

}  // namespace
