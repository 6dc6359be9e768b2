/*
 * Follows sprites from creation to the draw calls they cause. The fixture gives file names made-up
 * picture sizes by pattern and hands the director a recording renderer. A test that looks at
 * drawing adds its nodes to the scene, runs a frame through the platform and then reads the calls
 * that frame left behind. Tests of size and box alone need no frame.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "support/recording_renderer.h"
#include "support/running_scene.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;

class SpriteTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // Expected sizes come from these patterns: "bg-enginetest.png" matches the first and
        // counts as 854 x 480, "item-enginetest.png" the second and counts as 200 x 200.
        eng::TextureCache::instance().setPlaceholderRules(
            {{"bg*.png", Size(854, 480)}, {"item*.png", Size(200, 200)}});
        eng::Director::instance().setRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is a member of the fixture, so the director must drop its pointer before
        // the fixture is destroyed.
        eng::Director::instance().setRenderer(nullptr);
        eng::TextureCache::instance().setPlaceholderRules({});
    }
    RecordingRenderer renderer;
};

TEST_F(SpriteTest, SpriteFromAFileTakesThePicturesSizeAndIsCentredOnItsPosition) {
    Sprite* sprite = Sprite::create("bg-enginetest.png");
    EXPECT_EQ(sprite->contentSize(), Size(854, 480));
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 854, 480));
    sprite->setPosition(427, 240);
    // The position is the middle of the box: 427 - 854 / 2 = 0 and 240 - 480 / 2 = 0.
    EXPECT_EQ(sprite->boundingBox(), Rect(0, 0, 854, 480));
    EXPECT_EQ(Sprite::create(""), nullptr);
}

TEST_F(SpriteTest, ReplacingThePictureOrTheRectangleChangesWhatIsDrawn) {
    Sprite* sprite = Sprite::create("bg-enginetest-a.png");
    scene->addChild(sprite);
    sprite->setTexture("item-enginetest.png");
    EXPECT_EQ(sprite->contentSize(), Size(200, 200)) << "the rectangle becomes the whole new picture";
    sprite->setTextureRect(Rect(50, 60, 20, 10));
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
    platform.runFrame();
    // Asserted rather than expected, because reading calls[0] below needs at least one call.
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].texture, "item-enginetest.png");
    EXPECT_EQ(renderer.calls[0].rect, Rect(50, 60, 20, 10));
}

TEST_F(SpriteTest, EmptySpriteIsAnInvisibleTouchAreaOfItsRectangle) {
    Sprite* hotspot = Sprite::create();
    hotspot->setTextureRect(Rect(0, 0, 120, 40));
    hotspot->setOpacity(0);
    hotspot->setPosition(300, 200);
    scene->addChild(hotspot);
    platform.runFrame();
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(hotspot->texture(), nullptr);
    // 300 - 120 / 2 = 240 and 200 - 40 / 2 = 180: the box comes from the rectangle alone, without
    // any texture.
    EXPECT_EQ(hotspot->boundingBox(), Rect(240, 180, 120, 40));
}

TEST_F(SpriteTest, DrawingCarriesColourOpacityAndTheCascadedOpacityOfItsParent) {
    eng::Node* parent = eng::Node::create();
    parent->setCascadeOpacity(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::create("item-enginetest.png");
    sprite->setColor(eng::Color3B{255, 128, 0});
    sprite->setOpacity(255);
    parent->addChild(sprite);
    scene->addChild(parent);
    platform.runFrame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Only alpha is scaled by the parent: 255 * 128 / 255 = 128, while the colour channels stay as
    // set.
    EXPECT_EQ(renderer.calls[0].color, (eng::Color4B{255, 128, 0, 128}));
    parent->setCascadeOpacity(false);
    platform.runFrame();
    // The first frame's call had alpha 128, so this holds only if the recorded list starts afresh
    // with the second frame.
    EXPECT_EQ(renderer.calls[0].color.a, 255) << "without cascading, the parent's opacity is its own";
}

TEST_F(SpriteTest, FlippedSpriteIsMirroredWithinItsOwnBox) {
    Sprite* sprite = Sprite::create("item-enginetest.png");
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    sprite->setFlipX(true);
    scene->addChild(sprite);
    platform.runFrame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const eng::Affine& t = renderer.calls[0].transform;
    // With the anchor in the corner the box runs from 0 to 200, so mirroring takes x to 200 - x
    // and leaves y alone.
    EXPECT_EQ(t.apply(eng::Vec2(0, 0)), eng::Vec2(200, 0)) << "the picture's left edge is drawn on the right";
    EXPECT_EQ(t.apply(eng::Vec2(200, 200)), eng::Vec2(0, 200));
}

}  // namespace
