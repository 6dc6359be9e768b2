/*
 * Plays simulated touches on a menu of two image buttons and checks which callbacks run, which
 * picture shows and which item a point finds. The fixture hangs the menu in the running scene, and
 * the button callbacks append names to one shared log that the tests compare with the presses they
 * expect. Tests that look at a half-finished gesture send begin, move and end themselves; the
 * others play a whole path through a helper. Looped cases reuse the same buttons, so the log is
 * cleared before each one.
 */
#include "engine/scene/menu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "support/running_scene.h"

namespace {

using eng::Vec2;

// Two 150 x 60 buttons ("button_*.png" placeholders) centred at (200, 200) and (400, 200).
class MenuTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // The rules must be set before the buttons are created, because a button takes its size
        // from its picture. Left then covers x 125 to 275 and right x 325 to 475, both y 170 to
        // 230.
        eng::TextureCache::instance().setPlaceholderRules(
            {{"button_*.png", eng::Size(150, 60)}, {"menubutton*.png", eng::Size(90, 90)}});
        left = eng::MenuItemImage::create("button_enginetest_left.png", "button_enginetest_left_on.png",
                                          [this](eng::Node*) { pressed.push_back("left"); });
        right = eng::MenuItemImage::create("button_enginetest_right.png", "",
                                           [this](eng::Node*) { pressed.push_back("right"); });
        left->setPosition(200, 200);
        right->setPosition(400, 200);
        menu = eng::Menu::create({left, right});
        // Attached before the first frame runs: a frame drops the hold that create() leaves, and
        // after it only the tree keeps these nodes alive.
        scene->addChild(menu);
        platform.runFrame();
    }
    // The texture cache is one shared instance, so rules left in it would reach later tests.
    void TearDown() override { eng::TextureCache::instance().setPlaceholderRules({}); }
    // The first point begins the touch, the last ends it and those between are moves, so a
    // two-point path has no move at all. The path must not be empty.
    void touch(std::vector<Vec2> path) {
        platform.touchBegan(path.front());
        for (size_t i = 1; i + 1 < path.size(); ++i) platform.touchMoved(path[i]);
        platform.touchEnded(path.back());
        platform.runFrame();
    }

    eng::MenuItemImage* left = nullptr;
    eng::MenuItemImage* right = nullptr;
    eng::Menu* menu = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(MenuTest, ButtonActsOnlyWhenTheTouchEndsInsideTheButtonItBeganOn) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        std::vector<std::string> pressed;
    };
    // The edge case begins at the lower left corner (125, 170) and ends at the upper right (275,
    // 230), so the bounds count as inside. (300, 200) lies in the gap between the buttons.
    const Case cases[] = {
        {"tap", {{200, 200}, {200, 200}}, {"left"}},
        {"tap on the edge", {{125, 170}, {275, 230}}, {"left"}},
        {"ends on the other button", {{200, 200}, {400, 200}}, {}},
        {"ends outside every button", {{200, 200}, {200, 400}}, {}},
        {"moves off and back", {{200, 200}, {200, 400}, {210, 190}}, {"left"}},
        {"begins outside", {{300, 200}, {400, 200}}, {}},
        {"just outside", {{124, 200}, {124, 200}}, {}},
    };
    for (const Case& c : cases) {
        pressed.clear();
        touch(c.path);
        EXPECT_EQ(pressed, c.pressed) << c.what;
        EXPECT_FALSE(left->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, PressedButtonShowsItsSelectedPictureWhileTheFingerIsOnIt) {
    platform.touchBegan(Vec2(200, 200));
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->selectedImage()->isVisible());
    EXPECT_FALSE(left->normalImage()->isVisible());
    platform.touchMoved(Vec2(200, 400));
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(left->normalImage()->isVisible());
    platform.touchMoved(Vec2(200, 200));
    EXPECT_TRUE(left->isSelected());
    platform.touchEnded(Vec2(200, 200));
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(pressed, (std::vector<std::string>{"left"}));
}

TEST_F(MenuTest, HiddenOrDisabledButtonsAndHiddenOrDisabledMenusTakeNothing) {
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"hidden button", [this](bool off) { left->setVisible(!off); }},
        {"disabled button", [this](bool off) { left->setEnabled(!off); }},
        {"hidden menu", [this](bool off) { menu->setVisible(!off); }},
        {"disabled menu", [this](bool off) { menu->setEnabled(!off); }},
    };
    for (const Case& c : cases) {
        pressed.clear();
        c.set(true);
        touch({{200, 200}, {200, 200}});
        EXPECT_TRUE(pressed.empty()) << c.what;
        // Pressing again after undoing the change shows that this flag alone blocked the first
        // press, and leaves the button usable for the next case.
        c.set(false);
        touch({{200, 200}, {200, 200}});
        EXPECT_EQ(pressed, (std::vector<std::string>{"left"})) << c.what << " again";
    }
}

TEST_F(MenuTest, ButtonOfAMovedAndScaledMenuIsHitWhereItIsDrawn) {
    menu->setPosition(100, -50);
    menu->setScale(0.5f);
    // Left now covers y 35 to 65 on screen but y 170 to 230 in the menu's own space, so a hit at y
    // = 50 needs the menu's transform.
    platform.runFrame();
    touch({{200, 50}, {200, 50}});  // the left button's centre: (100 + 200 / 2, -50 + 200 / 2)
    EXPECT_EQ(pressed, (std::vector<std::string>{"left"}));
}

TEST_F(MenuTest, ButtonCallbackMayReplaceItselfAndTheNewOneRunsNextTime) {
    left->setCallback([this](eng::Node* sender) {
        pressed.push_back(sender == left ? "sender is the item" : "wrong sender");
        // The new closure copies `this` before the running one is replaced, and nothing is read
        // from the old closure afterwards.
        left->setCallback([this](eng::Node*) { pressed.push_back("replaced"); });
    });
    touch({{200, 200}, {200, 200}});
    touch({{200, 200}, {200, 200}});
    EXPECT_EQ(pressed, (std::vector<std::string>{"sender is the item", "replaced"}));
}

TEST_F(MenuTest, TouchThatEndedDuringATransitionDoesNotLeaveTheButtonHeld) {
    platform.touchBegan(Vec2(200, 200));
    eng::Director::instance().pushScene(eng::Scene::create(), 0.2f);
    // Three frames leave the 0.2 second fade under way, so the release falls inside it.
    platform.runFrames(3);
    platform.touchEnded(Vec2(200, 200));  // no scene gets touches during the fade
    platform.runFrames(30);
    eng::Director::instance().popScene();
    platform.runFrames(2);
    EXPECT_TRUE(pressed.empty());
    // Right is tapped first because a hold still kept on left would block it, just as it blocks a
    // second finger.
    touch({{400, 200}, {400, 200}});
    touch({{200, 200}, {200, 200}});
    EXPECT_EQ(pressed, (std::vector<std::string>{"right", "left"}));
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MenuTest, SecondFingerCannotTakeOverAHeldButton) {
    // The last argument tells the fingers apart; finger 2 makes a full tap on right, yet nothing
    // is logged for it.
    platform.touchBegan(Vec2(200, 200), 1);
    platform.touchBegan(Vec2(400, 200), 2);
    platform.touchEnded(Vec2(400, 200), 2);
    EXPECT_TRUE(left->isSelected()) << "the first finger still holds its button";
    platform.touchEnded(Vec2(200, 200), 1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"left"}));
}

TEST_F(MenuTest, ItemAtFindsTheFrontMostVisibleEnabledItem) {
    right->setPosition(250, 200);  // overlaps the left button, added after it: in front
    // Right now covers x 175 to 325, so 260 lies in both buttons and 150 only in left. Once right
    // is disabled, the search falls through to left.
    EXPECT_EQ(menu->itemAt(Vec2(260, 200)), right);
    EXPECT_EQ(menu->itemAt(Vec2(150, 200)), left);
    right->setEnabled(false);
    EXPECT_EQ(menu->itemAt(Vec2(260, 200)), left);
    EXPECT_EQ(menu->itemAt(Vec2(600, 200)), nullptr);
}

TEST_F(MenuTest, ItemImageTakesItsSizeFromItsPictureAndCanSwapIt) {
    EXPECT_EQ(left->contentSize(), eng::Size(150, 60));
    left->setNormalImage("menubutton_enginetest.png");
    EXPECT_EQ(left->contentSize(), eng::Size(90, 90));
}

}  // namespace
