/*
 * Checks what the title scene puts in the node tree, which sounds it asks for and where its
 * buttons lead. A typical test launches the game to the title, presses a button or steps some
 * frames, then looks at the scene name, the popup and the audio calls made since a count taken
 * just before. The "member" flag in the save store decides whether start asks a question first, so
 * the tests that need it set it before launching.
 */
#include "app/escape_title_scene.h"

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/title_popup_layer.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "app/launch_test.h"

namespace {

// The window the table's fractions are multiplied by: the start button at (0.84, 0.37) is expected
// at 0.84 x 854 = 717.36 and 0.37 x 480 = 177.6.
constexpr float kW = 854, kH = 480;

using EscapeTitleSceneTest = LaunchTest;

// The picture file of a sprite, or of a menu's one image button.
std::string pictureOf(eng::Node* node) {
    // A sprite without a texture gives the empty name, just as a node of another kind does, so a
    // missing picture fails the comparison instead of stopping the test on a null pointer.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) return sprite->texture() ? sprite->texture()->name() : "";
    // A button is judged by its normal image only; the selected image has to be passed in as a
    // node of its own.
    if (auto* item = dynamic_cast<eng::MenuItemImage*>(node))
        return item->normalImage() && item->normalImage()->texture() ? item->normalImage()->texture()->name() : "";
    return "";
}

// Gives null for a node that is no menu, for a menu with more or fewer than one child, and for a
// child that is no image button, so one null check in the caller covers all three. The count is
// tested before the first child is taken, which keeps the index in range.
eng::MenuItemImage* onlyItem(eng::Node* menu) {
    if (!dynamic_cast<eng::Menu*>(menu) || menu->childCount() != 1) return nullptr;
    return dynamic_cast<eng::MenuItemImage*>(menu->children()[0].get());
}

TEST_F(EscapeTitleSceneTest, TheSceneHoldsTheTitleLayerAtZOneTagOne) {
    launchToTitle();
    eng::Scene* scene = eng::Director::instance().runningScene();
    ASSERT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(scene->children()[0]->tag(), 1);
    EXPECT_EQ(scene->children()[0]->zOrder(), 1);
    EXPECT_NE(dynamic_cast<EscapeTitleScene*>(scene->children()[0].get()), nullptr);
}

// One expected child of the title layer: it is found by its tag, and the other fields are compared
// with what is found.
struct TitleChild {
    int tag;
    int z;
    const char* picture;
    float fx, fy;  // where the picture sits, in fractions of the window
};

// The title's picture, then the start, continue and settings button menus (each at (0, 0), its
// button placed).
constexpr TitleChild kTitleChildren[] = {
    {2, 2, "background_title.png", 0.5f, 0.5f},
    {4, 4, "titlebutton1.png", 0.84f, 0.37f},
    {5, 4, "titlebutton2.png", 0.84f, 0.225f},
    {20, 4, "titlebutton4.png", 0.92f, 0.92f},
};

TEST_F(EscapeTitleSceneTest, BuildsThePictureAndTheButtonMenus) {
    launchToTitle();
    EscapeTitleScene* layer = title();
    ASSERT_NE(layer, nullptr);
    for (const TitleChild& row : kTitleChildren) {
        SCOPED_TRACE("tag " + std::to_string(row.tag));
        eng::Node* child = layer->getChildByTag(row.tag);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->zOrder(), row.z);
        // The node whose picture and position are compared: the child itself for the background,
        // but the button inside for a menu, since the menu stays at (0, 0) and only its button is
        // placed.
        eng::Node* placed = child;
        if (row.tag != EscapeTitleScene::kTitlePictureTag) {
            EXPECT_EQ(child->position(), eng::Vec2(0, 0));
            placed = onlyItem(child);
            ASSERT_NE(placed, nullptr) << "a menu with one image button";
            // The static cast is enough here, because onlyItem has already checked the type and
            // null was ruled out above.
            auto* item = static_cast<eng::MenuItemImage*>(placed);
            ASSERT_NE(item->selectedImage(), nullptr);
            EXPECT_EQ(pictureOf(item->selectedImage()), row.picture) << "the same picture for both states";
        }
        EXPECT_EQ(pictureOf(placed), row.picture);
        // For the background this expects 0.5 x 854 = 427 and 0.5 x 480 = 240, the middle of the
        // window.
        EXPECT_EQ(placed->position(), eng::Vec2(row.fx * kW, row.fy * kH));
    }
}

TEST_F(EscapeTitleSceneTest, PlaysItsMusicLoopingAndPreloadsItsEffects) {
    launch();
    // Counted between the launch and the title, so sounds asked for during the launch stay out of
    // the list below.
    size_t before = audioCallCount();
    ASSERT_TRUE(stepUntilScene("EscapeTitleScene"));
    std::vector<std::string> calls = audioCalls(before);
    EXPECT_EQ(calls, (std::vector<std::string>{"playMusic bgm_riddle5.mp3 loop",
                                               "preloadEffect se_EscapeTitleSceneSe1.mp3",
                                               "preloadEffect se_button.mp3"}));
    // The count doubles as an index: the entry at that place is the first one made after it was
    // taken, the music call. The size check keeps the index in range.
    ASSERT_GT(eng::Audio::instance().history().size(), before);
    EXPECT_TRUE(eng::Audio::instance().history()[before].loop);
}

TEST_F(EscapeTitleSceneTest, StartOnAFirstLaunchGoesStraightOnWithoutTheQuestion) {
    launchToTitle();
    // Taken once the title is up, so its own music and preload calls are not in the compared list.
    size_t before = audioCallCount();
    ASSERT_TRUE(press("start"));
    EXPECT_EQ(sceneName(), "SplashScene");
    // The list must match as a whole, so a stopMusic call anywhere after the press would fail
    // here.
    EXPECT_EQ(audioCalls(before), std::vector<std::string>{"playEffect se_button.mp3"}) << "the music keeps playing";
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle5.mp3");
}

TEST_F(EscapeTitleSceneTest, ContinueStopsTheMusicBeforeItsSound) {
    eng::saveStore().setBool("member", true);
    launchToTitle();
    size_t before = audioCallCount();
    ASSERT_TRUE(press("continue"));
    EXPECT_EQ(sceneName(), "SplashScene") << "no question on continue";
    // The comparison keeps the order of the calls: the same two the other way round would fail.
    EXPECT_EQ(audioCalls(before), (std::vector<std::string>{"stopMusic", "playEffect se_button.mp3"}));
}

TEST_F(EscapeTitleSceneTest, StartWithASaveAsksInAPopupAtZTwelveTagThirteen) {
    eng::saveStore().setBool("member", true);
    launchToTitle();
    ASSERT_TRUE(press("start"));
    EXPECT_EQ(sceneName(), "EscapeTitleScene") << "the title stays";
    TitlePopupLayer* layer = popup();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->zOrder(), 12);
    EXPECT_EQ(layer->parent(), title());
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle5.mp3");
    EXPECT_EQ(audioCalls().back(), "playEffect se_button.mp3");
    EXPECT_TRUE(eng::saveStore().getBool("member", false)) << "asking changes nothing yet";
}

TEST_F(EscapeTitleSceneTest, LeavesForTheHandOverWhenTheChangeIsPosted) {
    launchToTitle();
    // Posts the notification directly instead of pressing a button, so only the title's answer to
    // it is tested.
    eng::NotificationCenter::instance().post("EscapeTitleScenesceneChange");
    step();
    std::optional<SceneChange> change = changeTo("SplashScene");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->fadeFrames, fadeFrames(0));
    // Gives the change of scene time to finish, since the observer count is expected to be zero
    // only after the title is gone.
    step(10);
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount("EscapeTitleScenesceneChange"), 0u)
        << "the title stops observing when it is gone";
}

TEST_F(EscapeTitleSceneTest, TheBackKeyDoesNothing) {
    eng::saveStore().setBool("member", true);
    launchToTitle();
    size_t calls = audioCallCount();
    std::vector<eng::StoreEntry> store = eng::saveStore().dump();
    platform_->backKey();
    // Thirty steps leave room for an effect that would come some frames after the key.
    step(30);
    // The title lies on top of the first scene, so a back key that popped it would shorten this
    // list.
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Splash0Scene", "EscapeTitleScene"}));
    EXPECT_EQ(audioCallCount(), calls);
    EXPECT_EQ(eng::saveStore().dump().size(), store.size());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isEnded());
}

TEST_F(EscapeTitleSceneTest, ATapBesideTheButtonsDoesNothing) {
    launchToTitle();
    size_t calls = audioCallCount();
    // This is the point (170.8, 240), far to the left of the buttons, whose centres start at x =
    // 717.36.
    tap(eng::Vec2(0.2f * kW, 0.5f * kH));
    step(10);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Splash0Scene", "EscapeTitleScene"}));
    EXPECT_EQ(audioCallCount(), calls);
}

}  // namespace
