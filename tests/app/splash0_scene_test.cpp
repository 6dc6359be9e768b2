/*
 * Checks the launch in three stages: the director's settings before any frame has run, the logo
 * scene after one frame, and the push of the title within a second. The expectations read the
 * director and the node tree directly, except for the push, which is read from the scene changes
 * that the launch fixture records.
 */
#include "app/splash0_scene.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "app/launch_test.h"

namespace {

using Splash0SceneTest = LaunchTest;

TEST_F(Splash0SceneTest, LaunchSetsUpTheDesignAreaAndRunsTheLogoFirst) {
    launch();
    eng::Director& director = eng::Director::instance();
    EXPECT_EQ(director.designSize().width, 854);
    EXPECT_EQ(director.designSize().height, 480);
    // The scale maps the window's width onto the design's: a window 1708 wide would give 854 /
    // 1708 = 0.5.
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 854.0f / director.winSize().width);
    EXPECT_FLOAT_EQ(director.frameInterval(), 1.0f / 60);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"Splash0Scene"});

    step();
    EXPECT_EQ(sceneName(), "Splash0Scene");
    EXPECT_FALSE(director.isTransitioning()) << "the first scene runs without a fade";
}

TEST_F(Splash0SceneTest, ShowsTheLogoAtTheCentreAsItsOnlyPicture) {
    launch();
    step();
    eng::Scene* scene = eng::Director::instance().runningScene();
    ASSERT_EQ(scene->childCount(), 1u);
    eng::Node* layer = scene->children()[0].get();
    EXPECT_EQ(layer->zOrder(), 0);
    EXPECT_EQ(layer->tag(), eng::Node::kNoTag);
    ASSERT_EQ(layer->childCount(), 1u);
    auto* logo = dynamic_cast<eng::Sprite*>(layer->children()[0].get());
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->texture(), nullptr);
    EXPECT_EQ(logo->texture()->name(), "logo.png");
    EXPECT_EQ(logo->position(), eng::Vec2(427, 240));
    EXPECT_EQ(logo->anchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(logo->tag(), eng::Node::kNoTag);
    EXPECT_EQ(logo->zOrder(), 0);
}

TEST_F(Splash0SceneTest, PushesTheTitleAfterHalfASecondWithATenthOfASecondFade) {
    launch();
    // One second is twice the logo's wait, so a push that never comes ends in an empty optional,
    // not an endless loop.
    stepSeconds(1);
    std::optional<SceneChange> change = changeTo("EscapeTitleScene");
    ASSERT_TRUE(change) << "the title never came";
    // The logo's half second counts from the frame its scene starts running.
    EXPECT_GE(change->frame, 30);
    // 0.5 s at 60 frames per second is 30 frames; one more is allowed for the scene's start.
    EXPECT_LE(change->frame, 31);
    EXPECT_EQ(change->before, std::vector<std::string>{"Splash0Scene"});
    EXPECT_EQ(change->after, (std::vector<std::string>{"Splash0Scene", "EscapeTitleScene"}))
        << "pushed: the logo stays below";
    EXPECT_EQ(change->fadeFrames, fadeFrames(0.1));
    EXPECT_EQ(sceneChanges().size(), 1u);
}

}  // namespace
