/*
 * Checks the arithmetic that carries points and boxes between window pixels, design space, a
 * parent's space and a node's own space. The node tests set position, anchor, rotation and scale,
 * then compare the results with boxes worked out by hand. The letter-box tests give the shared
 * Director a window size and check the scale, the bars and the flipped y axis. One test chains
 * both steps, from a window pixel through design space into a rotated node. Comparisons of
 * coordinates go through two helpers that allow a small error.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "support/running_scene.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

// Rotations go through sines and cosines in floats, so exact equality would fail on rounding
// alone.
constexpr float kTolerance = 1e-3f;

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.minX(), want.minX(), kTolerance) << what;
    EXPECT_NEAR(got.minY(), want.minY(), kTolerance) << what;
    EXPECT_NEAR(got.size.width, want.size.width, kTolerance) << what;
    EXPECT_NEAR(got.size.height, want.size.height, kTolerance) << what;
}

void expectPoint(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
}

class NodeGeometryTest : public RunningSceneTest {};

TEST_F(NodeGeometryTest, BoundingBoxIsTheUprightBoxAroundTheTransformedContent) {
    // A 100 x 20 hotspot centred at (400, 200), as the room places them.
    const float halfDiagonalX = (100 + 20) / 2 * std::sqrt(0.5f);
    // At 45 degrees the half extent is 50 cos 45 + 10 sin 45 = 60 x 0.7071 = 42.43 on both axes,
    // which makes the box a square of about 84.85.
    struct Case {
        const char* what;
        float rotation;
        float scale;
        Vec2 anchor;
        Rect box;
    };
    // In the last case the anchor corner stays at (400, 200) while the long side turns to point
    // down and the short side to the right, so the box covers x 400 to 420 and y 100 to 200.
    const Case cases[] = {
        {"upright", 0, 1, {0.5f, 0.5f}, Rect(350, 190, 100, 20)},
        {"quarter turn", 90, 1, {0.5f, 0.5f}, Rect(390, 150, 20, 100)},
        {"quarter turn back", -90, 1, {0.5f, 0.5f}, Rect(390, 150, 20, 100)},
        {"half turn", 180, 1, {0.5f, 0.5f}, Rect(350, 190, 100, 20)},
        {"45 degrees: wider than either side", 45, 1, {0.5f, 0.5f},
         Rect(400 - halfDiagonalX, 200 - halfDiagonalX, 2 * halfDiagonalX, 2 * halfDiagonalX)},
        {"scaled", 0, 2, {0.5f, 0.5f}, Rect(300, 180, 200, 40)},
        {"anchored at the corner", 0, 1, {0, 0}, Rect(400, 200, 100, 20)},
        {"corner anchor, quarter turn clockwise", 90, 1, {0, 0}, Rect(400, 100, 20, 100)},
    };
    for (const Case& c : cases) {
        // A new sprite for each case keeps one case's transform out of the next. It has no parent,
        // and its size comes from the texture rectangle.
        eng::Sprite* hotspot = eng::Sprite::create();
        hotspot->setTextureRect(Rect(0, 0, 100, 20));
        hotspot->setAnchorPoint(c.anchor);
        hotspot->setPosition(400, 200);
        hotspot->setRotation(c.rotation);
        hotspot->setScale(c.scale);
        expectRect(hotspot->boundingBox(), c.box, c.what);
    }
}

TEST_F(NodeGeometryTest, PositiveRotationTurnsClockwise) {
    Node* arm = Node::create();
    // A plain node is anchored at its lower left corner, so it turns about its own origin and the
    // size does not affect the results.
    arm->setContentSize(Size(10, 10));
    arm->setRotation(90);
    // The node's +x axis points down the screen after a clockwise quarter turn (y points up).
    expectPoint(arm->convertToWorldSpace(Vec2(1, 0)), Vec2(0, -1), "x axis");
    expectPoint(arm->convertToWorldSpace(Vec2(0, 1)), Vec2(1, 0), "y axis");
    arm->setRotation(-90);
    expectPoint(arm->convertToWorldSpace(Vec2(1, 0)), Vec2(0, 1), "anticlockwise");
}

TEST_F(NodeGeometryTest, BoundingBoxIsInTheParentsSpaceAndWorldBoxInDesignSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setPosition(5, 5);
    parent->addChild(child);
    scene->addChild(parent);
    expectRect(child->boundingBox(), Rect(5, 5, 10, 20), "parent space");
    // The parent doubles the child's offset and size and then adds its own position: x = 100 + 2 x
    // 5 = 110, y = 50 + 2 x 5 = 60, size 20 x 40.
    expectRect(child->worldBoundingBox(), Rect(110, 60, 20, 40), "design space");
}

TEST_F(NodeGeometryTest, PointsRoundTripBetweenDesignAndNodeSpaceThroughNestedTransforms) {
    Node* outer = Node::create();
    outer->setContentSize(Size(200, 100));
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setPosition(427, 240);
    outer->setRotation(30);
    // Stretching x alone above a rotated child skews the child's axes, so the way back needs a
    // true inverse of the combined transform; adding up angles and scales would not give it.
    outer->setScaleX(1.5f);
    Node* inner = Node::create();
    inner->setContentSize(Size(40, 40));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(150, 20);
    inner->setRotation(-75);
    inner->setScale(0.5f);
    outer->addChild(inner);
    scene->addChild(outer);

    expectPoint(outer->convertToWorldSpace(Vec2(100, 50)), Vec2(427, 240), "the anchor sits at the position");
    // The last point lies outside the 40 x 40 content: conversion is not limited to the node's
    // bounds.
    for (Vec2 local : {Vec2(0, 0), Vec2(40, 0), Vec2(13, 37), Vec2(-5, 80)}) {
        Vec2 world = inner->convertToWorldSpace(local);
        expectPoint(inner->convertToNodeSpace(world), local, "round trip");
    }
    // The inner centre in design space is its position carried through the outer transform.
    expectPoint(inner->convertToWorldSpace(Vec2(20, 20)), outer->convertToWorldSpace(Vec2(150, 20)), "centre");
}

TEST_F(NodeGeometryTest, ChangingATransformPropertyIsSeenAtOnce) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    // Reading the box before changing anything matters: a transform kept from this first read
    // would show up as a stale result below.
    expectRect(node->boundingBox(), Rect(0, 0, 10, 10), "first");
    node->setPosition(20, 30);
    expectRect(node->boundingBox(), Rect(20, 30, 10, 10), "moved");
    node->setContentSize(Size(4, 6));
    node->setAnchorPoint(Vec2(1, 1));
    // The upper right corner now sits at (20, 30), so the box starts at 20 - 4 = 16 and 30 - 6 =
    // 24.
    expectRect(node->boundingBox(), Rect(16, 24, 4, 6), "resized and re-anchored");
}

// Window pixels (origin top left) to design points (origin bottom left) through the letter-box.
struct LetterBoxCase {
    const char* what;
    Size window;
    Vec2 pixel;
    // False for a pixel on a bar; `design` is then not compared.
    bool onArea;
    Vec2 design;
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const LetterBoxCase& c, std::ostream* os) { *os << c.what; }

class LetterBoxTest : public testing::TestWithParam<LetterBoxCase> {
protected:
    eng::HeadlessPlatform platform;
};

TEST_P(LetterBoxTest, WindowPixelsMapToDesignPointsAndBarsToNothing) {
    const LetterBoxCase& c = GetParam();
    eng::Director& director = eng::Director::instance();
    director.setWindowSize(c.window);
    // No case expects (-1, -1), so a successful call that failed to write its result would be
    // noticed.
    Vec2 design(-1, -1);
    EXPECT_EQ(director.windowToDesign(c.pixel, design), c.onArea) << c.what;
    if (c.onArea) expectPoint(design, c.design, c.what);
}

// The scale is the smaller of width / 854 and height / 480, and the space left over is split into
// two equal bars. For 1708 x 1200 that is min(2, 2.5) = 2 with bars of (1200 - 960) / 2 = 120, so
// pixel y 1080 gives (1080 - 120) / 2 = 480 from the top, which is design y 0. The far edges still
// count as on the area. Tests are named by index because the labels hold spaces and commas, which
// test names may not.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterBoxTest,
    testing::Values(
        LetterBoxCase{"same size, top left", Size(854, 480), Vec2(0, 0), true, Vec2(0, 480)},
        LetterBoxCase{"same size, bottom right", Size(854, 480), Vec2(854, 480), true, Vec2(854, 0)},
        LetterBoxCase{"twice the size", Size(1708, 960), Vec2(854, 480), true, Vec2(427, 240)},
        // Wider window: 427-pixel bars left and right.
        LetterBoxCase{"wide, inside", Size(1708, 480), Vec2(437, 470), true, Vec2(10, 10)},
        LetterBoxCase{"wide, left bar", Size(1708, 480), Vec2(100, 240), false, {}},
        LetterBoxCase{"wide, right bar", Size(1708, 480), Vec2(1300, 240), false, {}},
        // Taller window: 240-pixel bars above and below.
        LetterBoxCase{"tall, inside", Size(854, 960), Vec2(10, 710), true, Vec2(10, 10)},
        LetterBoxCase{"tall, top bar", Size(854, 960), Vec2(427, 100), false, {}},
        LetterBoxCase{"tall, bottom bar", Size(854, 960), Vec2(427, 900), false, {}},
        // A phone: scale 2, 120-pixel bars above and below.
        LetterBoxCase{"scaled and tall", Size(1708, 1200), Vec2(854, 600), true, Vec2(427, 240)},
        LetterBoxCase{"scaled and tall, corner", Size(1708, 1200), Vec2(0, 1080), true, Vec2(0, 0)},
        LetterBoxCase{"scaled and tall, bar", Size(1708, 1200), Vec2(854, 1100), false, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LetterBox, WindowPixelReachesNodeSpaceThroughDesignSpace) {
    eng::HeadlessPlatform platform(Size(1708, 1200));  // scale 2, 120-pixel bars above and below
    // The dial has no parent, so its position is already in design space.
    Node* dial = Node::create();
    dial->setContentSize(Size(100, 100));
    dial->setAnchorPoint(Vec2(0.5f, 0.5f));
    dial->setPosition(427, 240);
    dial->setRotation(90);
    Vec2 design;
    // 20 pixels right of the window's centre is 10 design points right of the dial's centre; after a
    // clockwise quarter turn that is the dial's own "up".
    ASSERT_TRUE(eng::Director::instance().windowToDesign(Vec2(874, 600), design));
    expectPoint(design, Vec2(437, 240), "design");
    expectPoint(dial->convertToNodeSpace(design), Vec2(50, 60), "node");
}

TEST(LetterBox, ViewportIsCentredAndKeepsTheWholeDesignArea) {
    eng::HeadlessPlatform platform(Size(1708, 480));
    eng::Director& director = eng::Director::instance();
    expectRect(director.viewport(), Rect(427, 0, 854, 480), "wide");
    director.setWindowSize(Size(854, 960));
    expectRect(director.viewport(), Rect(0, 240, 854, 480), "tall");
    // Width limits here: 1280 / 854 = 1.499 is less than 800 / 480 = 1.667. The area is then
    // 719.44 pixels high, with bars of 40.28 above and below.
    director.setWindowSize(Size(1280, 800));
    EXPECT_NEAR(director.viewportScale(), 1280.0f / 854, kTolerance);
    expectRect(director.viewport(), Rect(0, (800 - 480 * 1280.0f / 854) / 2, 1280, 480 * 1280.0f / 854), "phone");
}

}  // namespace
