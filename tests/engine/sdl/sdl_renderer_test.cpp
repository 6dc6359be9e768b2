// Known node trees drawn offscreen, checked at chosen pixels.
#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scroll_view.h"
#include "render_fixture.h"
#include "support/asset_folder.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

// One window size with sample points on both sides of the bar edges.
struct BarCase {
    const char* name;
    int width, height;
    // Output pixels (origin top left) that are bars, and pixels that are in the design area.
    std::vector<std::pair<int, int>> bars, inside;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name << " " << c.width << "x" << c.height; }

class LetterBoxTest : public RenderFixture, public testing::WithParamInterface<BarCase> {};

TEST_P(LetterBoxTest, BarsAreBlackAndTheDesignAreaFillsTheRest) {
    const BarCase& c = GetParam();
    makeOutput(c.width, c.height);
    // The white layer covers the design area, so a black pixel in the result can only be a bar.
    show(LayerColor::create(kWhite));
    // pixel() takes output pixels counted from the top left, whereas at(), used in the tests
    // below, takes design points with y going up.
    for (auto [x, y] : c.bars) EXPECT_TRUE(colorNear(pixel(x, y), kBlack)) << "bar pixel (" << x << ", " << y << ")";
    for (auto [x, y] : c.inside) EXPECT_TRUE(colorNear(pixel(x, y), kWhite)) << "design pixel (" << x << ", " << y << ")";
}

// The scale is the smaller of the width and height ratios, and the rest is split evenly. For the
// wide case min(1200/854, 480/480) is 1 and (1200 - 854) / 2 is 173, so the right bar begins at
// 1027. The samples stay a pixel or two off the edges: 1025 is inside, 1028 is bar.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterBoxTest,
    testing::Values(
        // 1200 x 480: scale 1, bars of 173 pixels at the sides.
        BarCase{"wide", 1200, 480, {{0, 240}, {171, 0}, {1028, 479}, {1199, 240}}, {{174, 0}, {600, 240}, {1025, 479}}},
        // 854 x 700: scale 1, bars of 110 pixels above and below.
        BarCase{"tall", 854, 700, {{427, 0}, {0, 108}, {853, 591}, {427, 699}}, {{0, 111}, {427, 350}, {853, 588}}},
        // 1708 x 1200: scale 2, bars of 120 pixels above and below.
        BarCase{"tall_scaled", 1708, 1200, {{854, 0}, {854, 118}, {854, 1081}}, {{854, 122}, {0, 600}, {1707, 1078}}}),
    [](const auto& info) { return std::string(info.param.name); });

class SdlRendererTest : public RenderFixture {
protected:
    // The base set-up runs first, then an output of exactly the design size, where one point is
    // one pixel. A test that needs another size calls makeOutput again, which replaces the
    // renderer.
    void SetUp() override {
        RenderFixture::SetUp();
        makeOutput(854, 480);
    }
};

TEST_F(SdlRendererTest, RotatedSpriteTurnsClockwiseAboutItsAnchor) {
    struct Case {
        float degrees;
        std::vector<Vec2> red, black;  // offsets from the centre, in design points
    };
    // A bar 200 wide and 10 high at the centre of the design area.
    const Case cases[] = {
        {0, {{90, 0}, {-90, 0}}, {{0, 30}, {0, -30}}},
        {90, {{0, 90}, {0, -90}}, {{90, 0}, {-90, 0}}},    // a quarter clockwise: upright
        {-45, {{60, 60}, {-60, -60}}, {{60, -60}, {-60, 60}}},  // counter-clockwise: the right end goes up
        {45, {{60, -60}, {-60, 60}}, {{60, 60}, {-60, -60}}},
    };
    for (const Case& c : cases) {
        Sprite* bar = solidSprite(200, 10, kRed, 427, 240);
        bar->setRotation(c.degrees);
        show(bar);
        for (Vec2 p : c.red) EXPECT_TRUE(colorNear(at(427 + p.x, 240 + p.y), kRed)) << c.degrees << " degrees";
        for (Vec2 p : c.black) EXPECT_TRUE(colorNear(at(427 + p.x, 240 + p.y), kBlack)) << c.degrees << " degrees";
    }
}

TEST_F(SdlRendererTest, OpacityBlendsWithWhatIsBehind) {
    // White over black at an opacity of n gives 255 * n / 255, so the expected grey is the opacity
    // itself. Zero must leave the background untouched.
    const std::pair<uint8_t, uint8_t> cases[] = {{255, 255}, {128, 128}, {64, 64}, {0, 0}};  // opacity, grey
    for (auto [opacity, grey] : cases) {
        Sprite* s = solidSprite(100, 100, kWhite, 427, 240);
        s->setOpacity(opacity);
        show(s);
        EXPECT_TRUE(colorNear(at(427, 240), Color4B{grey, grey, grey, 255})) << "opacity " << int(opacity);
    }
}

// Channels multiply and divide by 255: 200 with a tint of 128 gives 200 * 128 / 255, about 100,
// and a tint of 0 removes the channel. The second sprite checks that the tint also holds when the
// sprite is turned; its centre is covered at any angle.
TEST_F(SdlRendererTest, TintMultipliesTheTexture) {
    Node* root = Node::create();
    Sprite* s = solidSprite(100, 100, Color4B{200, 200, 200, 255}, 427, 240);
    s->setColor(Color3B{255, 0, 128});
    root->addChild(s);
    Sprite* rotated = solidSprite(60, 60, kWhite, 200, 240);
    rotated->setRotation(30);
    rotated->setColor(Color3B{0, 255, 0});
    root->addChild(rotated);
    show(root);
    EXPECT_TRUE(colorNear(at(427, 240), Color4B{200, 0, 100, 255}));
    EXPECT_TRUE(colorNear(at(200, 240), Color4B{0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, TextureRectangleShowsThatPartOfTheTexture) {
    // Left half red, right half white: a sprite of the right half only is white.
    Image image;
    image.width = 20;
    image.height = 10;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            bool left = x < 10;
            image.rgba.insert(image.rgba.end(), {255, uint8_t(left ? 0 : 255), uint8_t(left ? 0 : 255), 255});
        }
    auto* texture = new Texture2D("halves", Size(20, 10), false);
    texture->setPixels(image);
    Sprite* s = Sprite::createWithTexture(texture);
    // Gives up the reference that came with new. This has to follow createWithTexture, when the
    // sprite holds its own, or the texture would be gone.
    texture->release();
    // Selects columns 10 to 19, the white half. At scale 10 the sprite is 100 points wide, so the
    // sample 40 left of the centre shows column 11; with the whole texture stretched there it
    // would be red.
    s->setTextureRect(Rect(10, 0, 10, 10));
    s->setScale(10);
    s->setPosition(427, 240);
    Node* root = Node::create();
    root->addChild(s);
    show(root);
    EXPECT_TRUE(colorNear(at(427 - 40, 240), kWhite));
    EXPECT_TRUE(colorNear(at(427 + 40, 240), kWhite));
}

TEST_F(SdlRendererTest, FlippedSpriteMirrorsItsTexture) {
    Image image;
    image.width = 2;
    image.height = 1;
    image.rgba = {255, 0, 0, 255, 255, 255, 255, 255};  // red, white
    auto* texture = new Texture2D("pair", Size(2, 1), false);
    texture->setPixels(image);
    Sprite* s = Sprite::createWithTexture(texture);
    texture->release();
    // The two pixels become 200 points wide, with their centres 50 points from the middle. Samples
    // at 60 lie beyond those centres, where smooth scaling does not mix the colours.
    s->setScale(100);
    // Unflipped, red would be on the left; mirrored, it has to be on the right.
    s->setFlipX(true);
    s->setPosition(427, 240);
    Node* root = Node::create();
    root->addChild(s);
    show(root);
    EXPECT_TRUE(colorNear(at(427 - 60, 240), kWhite, 10));
    EXPECT_TRUE(colorNear(at(427 + 60, 240), kRed, 10));
}

TEST_F(SdlRendererTest, ScrollViewClipsItsContent) {
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->setPosition(100, 100);
    Sprite* strip = solidSprite(800, 100, kWhite, 0, 0);
    strip->setAnchorPoint(Vec2(0, 0));
    view->container()->addChild(strip);
    view->setContentSize(Size(800, 100));
    // The view covers x 100 to 300 and y 100 to 200. Shifted by -100, the strip runs from x 0 to
    // 700, so it passes both sides of the view and would show at x 95 and x 320 if it were not
    // clipped.
    view->setContentOffset(Vec2(-100, 0));
    show(view);
    EXPECT_TRUE(colorNear(at(105, 150), kWhite));
    EXPECT_TRUE(colorNear(at(295, 150), kWhite));
    EXPECT_TRUE(colorNear(at(95, 150), kBlack)) << "left of the view";
    EXPECT_TRUE(colorNear(at(320, 150), kBlack)) << "right of the view, where the strip goes on";
    EXPECT_TRUE(colorNear(at(200, 205), kBlack)) << "above the view";
}

TEST_F(SdlRendererTest, NestedClipsIntersect) {
    // Drives the renderer directly, without a scene. The result is therefore read into pixels_ by
    // hand below, since that is where at() looks.
    renderer_->beginFrame();
    renderer_->pushClip(Rect(100, 100, 200, 200));
    // The outer clip spans 100 to 300 both ways and this one x 200 to 600, y 0 to 250, so drawing
    // is left with x 200 to 300, y 100 to 250. The quads cover the whole design area, so the clip
    // alone decides what shows.
    renderer_->pushClip(Rect(200, 0, 400, 250));
    Color4B white[4] = {kWhite, kWhite, kWhite, kWhite};
    renderer_->drawColorQuad(Affine::identity(), Size(854, 480), white);
    // Brings back the outer clip for the next push. Pushes and pops must balance before the frame
    // ends.
    renderer_->popClip();
    // This has no overlap with the outer clip, so the intersection is empty. An empty clip must
    // draw nothing; if it were taken for no clip at all, the red quad would paint over the
    // samples.
    renderer_->pushClip(Rect(600, 400, 100, 200));
    Color4B red[4] = {kRed, kRed, kRed, kRed};
    renderer_->drawColorQuad(Affine::identity(), Size(854, 480), red);  // outside the outer clip: nothing
    renderer_->popClip();
    renderer_->popClip();
    renderer_->endFrame();
    std::string error;
    ASSERT_TRUE(renderer_->readPixels(pixels_, error)) << error;
    EXPECT_TRUE(colorNear(at(250, 200), kWhite)) << "inside both";
    EXPECT_TRUE(colorNear(at(150, 200), kBlack)) << "inside the outer clip only";
    EXPECT_TRUE(colorNear(at(250, 280), kBlack)) << "inside the outer clip only, above the inner";
    EXPECT_TRUE(colorNear(at(650, 450), kBlack)) << "inside the second inner clip only";
}

TEST_F(SdlRendererTest, NothingIsDrawnOnTheBars) {
    makeOutput(1200, 480);
    // Centred at 427 and 2000 wide, the sprite runs from -573 to 1427 in design points, past both
    // bars. The output's x 100 and x 1100 lie in the bars, which cover 0 to 172 and 1027 to 1199.
    Sprite* wide = solidSprite(2000, 100, kWhite, 427, 240);
    Node* root = Node::create();
    root->addChild(wide);
    show(root);
    EXPECT_TRUE(colorNear(pixel(100, 240), kBlack));
    EXPECT_TRUE(colorNear(pixel(1100, 240), kBlack));
    EXPECT_TRUE(colorNear(pixel(600, 240), kWhite));
}

TEST_F(SdlRendererTest, GradientLayerRunsFromStartToEndColour) {
    // Top red, bottom blue (the direction points down).
    show(LayerGradient::create(kRed, Color4B{0, 0, 255, 255}, Vec2(0, -1)));
    // The end samples lie 2 points from the edges, where the colour has moved by about one step of
    // 255. Half-way, red and blue are both near 127.5.
    Color4B top = at(427, 478), bottom = at(427, 2), middle = at(427, 240);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 245);
    EXPECT_LT(bottom.r, 10);
    EXPECT_TRUE(colorNear(middle, Color4B{128, 0, 128, 255}, 6));
}

TEST_F(SdlRendererTest, FadeHalfWayDarkensTheOldSceneThenLightensTheNew) {
    Scene* first = Scene::create();
    first->addChild(LayerColor::create(kWhite));
    Director& d = Director::instance();
    // The scenes are given to the Director directly because the second one has to arrive by
    // pushScene with a fade of one second.
    d.runWithScene(first);
    frame();
    ASSERT_TRUE(colorNear(at(427, 240), kWhite));

    Scene* second = Scene::create();
    second->addChild(LayerColor::create(kRed));
    d.pushScene(second, 1.0f);
    frame();  // the fade starts
    // At 60 frames a second, 15 frames are a quarter of the fade. The old scene darkens over the
    // first half alone, so at 0.25 it is half dark: 255 * (1 - 2 * 0.25) is 127. The new scene
    // brightens the same way over the second half.
    for (int i = 0; i < 15; ++i) frame();
    ASSERT_NEAR(d.transitionProgress(), 0.25, 0.01);
    EXPECT_TRUE(colorNear(at(427, 240), Color4B{127, 127, 127, 255})) << "a quarter in: the old scene half dark";
    for (int i = 0; i < 15; ++i) frame();
    ASSERT_NEAR(d.transitionProgress(), 0.5, 0.01);
    EXPECT_TRUE(colorNear(at(427, 240), kBlack)) << "half-way: black";
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_TRUE(colorNear(at(427, 240), Color4B{127, 0, 0, 255})) << "three quarters: the new scene half dark";
    // Together with the 45 frames before, this makes 65, past the 60 of the fade, so small
    // rounding in the frame times cannot leave it unfinished.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_TRUE(colorNear(at(427, 240), kRed));
}

TEST_F(SdlRendererTest, TexturesAreUploadedAgainForANewRenderer) {
    auto texture = solidTexture("kept", 50, 50, kRed);
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(texture.get());
    s->setPosition(427, 240);
    root->addChild(s);
    show(root);
    ASSERT_TRUE(colorNear(at(427, 240), kRed));
    makeOutput(854, 480);  // the first renderer and everything it uploaded are gone
    // The scene is still the same, so the texture has to upload from the pixels it kept, not count
    // on a handle from the old renderer.
    frame();
    EXPECT_TRUE(colorNear(at(427, 240), kRed));
}

TEST_F(SdlRendererTest, ScreenshotIsWrittenAtTheEndOfTheNextFrame) {
    TempDir dir;
    std::string path = dir.file("screenshot.png");
    show(LayerColor::create(kRed));
    // The request only notes the path; the file appears when the frame() below has drawn, so it
    // shows that frame's content.
    renderer_->requestScreenshot(path);
    frame();
    auto bytes = readWholeFile(path);
    ASSERT_TRUE(bytes) << path << " was not written";
    Image image;
    std::string error;
    ASSERT_TRUE(decodeImage(*bytes, image, error)) << error;
    EXPECT_EQ(image.width, 854);
    EXPECT_EQ(image.height, 480);
    // Full red with no green tells the layer's red apart from both white and the black of an empty
    // frame.
    EXPECT_EQ(image.rgba[0], 255);
    EXPECT_EQ(image.rgba[1], 0);
}

// Drawing and touches must agree on where the design area is.
TEST(LetterBox, MatchesTheDirectorsViewport) {
    // Covers the exact shape, a whole multiple, bars at the sides, bars above and below, a scale
    // under 1 (427 / 854 is 0.5) and a single pixel, where the design area shrinks to a scale of
    // 1/854.
    const Size outputs[] = {{854, 480}, {1708, 960}, {1200, 480}, {854, 700}, {427, 480}, {1, 1}};
    for (Size output : outputs) {
        Director::instance().setWindowSize(output);
        Rect expected = Director::instance().viewport(), found = letterBox(Size(854, 480), output);
        EXPECT_NEAR(found.minX(), expected.minX(), 0.01) << output.width << "x" << output.height;
        EXPECT_NEAR(found.minY(), expected.minY(), 0.01) << output.width << "x" << output.height;
        EXPECT_NEAR(found.size.width, expected.size.width, 0.01) << output.width << "x" << output.height;
        EXPECT_NEAR(found.size.height, expected.size.height, 0.01) << output.width << "x" << output.height;
    }
    // This test has no fixture to clean up after it, and the window size set on the shared
    // Director would otherwise carry over to later tests.
    resetEngine();
}

}  // namespace

// A text image is made at its label's measured size, which is fractional and a little off its pixels
// (250 x 30 pixels for a 249.08 x 31.14 line): such a texture must still be drawn whole and in place.
TEST_F(SdlRendererTest, TextureWhosePixelsDifferFromItsSizeIsDrawnOverThatSize) {
    makeOutput(854, 480);
    RefPtr<Texture2D> pixels = solidTexture("line", 250, 30, kRed);
    // The size in points differs from the 250 x 30 pixels put in on the next line. Drawn from
    // (100, 100), it has to end near x 349 and y 131, so the sample at (347, 129) is red and the
    // one at x 352 is black.
    auto* line = new Texture2D("line image", Size(249.08f, 31.14f), false);
    line->setPixels(pixels->pixels());
    Sprite* sprite = Sprite::createWithTexture(line);
    line->release();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 100);
    Node* root = Node::create();
    root->addChild(sprite);
    show(root);
    EXPECT_TRUE(colorNear(at(102, 102), kRed));
    EXPECT_TRUE(colorNear(at(347, 129), kRed));
    EXPECT_TRUE(colorNear(at(352, 115), kBlack)) << "drawn past its own width";
}

namespace {

// A picture whose every pixel differs, half of it see-through unless `opaque`, so that any difference
// in scaling or blending shows.
Image patternImage(int w, int h, bool opaque) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The casts keep the low 8 bits, so the values wrap on purpose: at x 10, y 20 the red
            // is 370 + 220 = 590, stored as 78. The differing factors keep neighbouring pixels
            // unlike in both directions.
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 53);
            p[2] = static_cast<uint8_t>((x ^ y) * 29);
            // The first half of the rows is solid. Below it, alpha climbs from left to right: with
            // a width of 173, x 86 gets 86 * 255 / 173, which is 126.
            p[3] = static_cast<uint8_t>(opaque || y < h / 2 ? 255 : x * 255 / w);
        }
    }
    return image;
}

// The same as a texture of half its size in points.
RefPtr<Texture2D> patternTexture(int w, int h, bool opaque) {
    auto* texture = new Texture2D("pattern", Size(static_cast<float>(w) / 2, static_cast<float>(h) / 2), false);
    texture->setPixels(patternImage(w, h, opaque));
    // Takes a reference before release() drops the one from new, so the count never reaches zero
    // on the way out.
    RefPtr<Texture2D> held(texture);
    texture->release();
    return held;
}

}  // namespace

// The shortcuts of a software renderer (scaled copies kept, opaque textures copied) make the very
// frames that SDL's own blending and scaling make.
TEST_F(SdlRendererTest, ShortcutsDrawTheFramesThatSdlDraws) {
    struct Case {
        const char* name;
        bool opaque;
        int outputWidth;  // the output has the design area's shape
        float scale, x, y;
        uint8_t opacity;
        Color3B tint;
        float grow = 1;  // the scale is multiplied by it at each frame
    };
    const Color3B white{255, 255, 255};
    // At width 854 a point is a pixel, so scale 1 halves the 173 x 97 picture and scale 2 draws it
    // pixel for pixel. The centre (427.5, 240.5) then puts its corner on whole pixels: 427.5 -
    // 86.5 is 341 and 240.5 - 48.5 is 192. Scale 12.3 makes it about 1064 x 597, larger than the
    // output.
    const Case cases[] = {
        {"half the pixels, as the game's pictures", false, 854, 1, 427, 240, 255, white},
        {"fractional place", false, 1000, 1, 300.37f, 200.71f, 255, white},
        {"fractional size", false, 1000, 0.73f, 427.5f, 240.25f, 255, white},
        {"larger than its pixels", false, 1000, 3.1f, 427, 240, 255, white},
        {"faded and tinted", false, 1000, 1.37f, 410.2f, 250.9f, 140, {200, 90, 255}},
        {"cut by the design area's edge", false, 1000, 2, 10, 470, 255, white},
        {"opaque, pixel for pixel", true, 854, 2, 427.5f, 240.5f, 255, white},
        {"opaque, scaled", true, 1000, 1.2f, 300.37f, 200.71f, 255, white},
        {"opaque, faded", true, 854, 2, 427.5f, 240.5f, 90, white},
        {"opaque, tinted", true, 854, 2, 427.5f, 240.5f, 255, {120, 255, 30}},
        {"faded, cut by the design area's edge", false, 1000, 2, 10, 470, 100, white},
        {"faded, its own size, cut by the surface's edge", false, 854, 2, 10, 470, 100, white},
        {"zoomed past every edge, faded", true, 854, 12.3f, 427.4f, 240.2f, 60, white},
        {"zoomed past every edge, opaque", true, 854, 12.3f, 427.4f, 240.2f, 255, white},
        {"zoomed past every edge, see-through", false, 1000, 11.7f, 400.6f, 250.3f, 255, white},
        {"zoomed past two edges, opaque", true, 1000, 5.2f, 700.3f, 100.8f, 255, white, 1.07f},
        {"zoomed past every edge, faded and tinted", false, 1000, 11.7f, 400.6f, 250.3f, 200, {90, 255, 140}},
        {"growing", false, 1000, 1.1f, 427.3f, 240.6f, 255, white, 1.07f},
        {"growing, faded and tinted", false, 1000, 1.1f, 427.3f, 240.6f, 100, {255, 200, 90}, 1.07f},
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> pattern = patternTexture(173, 97, c.opaque);
        Node* root = Node::create();
        // A varied, opaque background of 427 x 240 points, doubled to fill the design area, so
        // that an error in blending shows wherever the sprite is see-through.
        Sprite* behind = Sprite::createWithTexture(patternTexture(854, 480, true).get());
        behind->setScale(2);
        behind->setPosition(427, 240);
        root->addChild(behind);
        Sprite* sprite = Sprite::createWithTexture(pattern.get());
        sprite->setScale(c.scale);
        sprite->setPosition(c.x, c.y);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        root->addChild(sprite);
        // Drawn last and at a fractional place over the sprite, so that plain rectangles are
        // compared as well, blended over what the sprite left.
        Sprite* veil = Sprite::create();  // a rectangle of one colour, half see-through
        veil->setTextureRect(Rect(0, 0, 300.5f, 200.25f));
        veil->setColor(Color3B{20, 40, 200});
        veil->setOpacity(119);
        veil->setPosition(c.x + 20.3f, c.y - 10.6f);
        root->addChild(veil);
        Image frames[2];
        for (bool shortcuts : {true, false}) {
            // A new renderer for each of the two runs, so that the second cannot use scaled copies
            // kept by the first. The height is cut to a whole pixel: 1000 * 480 / 854 gives 562.
            makeOutput(c.outputWidth, c.outputWidth * 480 / 854);
            renderer_->setShortcuts(shortcuts);
            // The growth in the first run has changed the sprite's scale, so both runs have to
            // begin from the same one.
            sprite->setScale(c.scale);
            show(root);
            for (int i = 0; i < 2; ++i) {
                // With a growth of 1.07 the scale goes 1.1, 1.177, 1.259 over the three frames, so
                // a copy scaled for one frame does not fit the next. Without growth, the later
                // frames can draw from what was kept.
                sprite->setScale(sprite->scale() * c.grow);
                frame();
            }
            frames[shortcuts ? 0 : 1] = pixels_;
        }
        // Compares the last frame of both runs byte for byte; even a difference of one in one
        // channel fails.
        EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << c.name;
    }
}

// A frame is cleared black where its first draw does not paint over: under an opaque picture covering
// the design area only the bars are, and anything else (a picture that leaves an edge, a faded or
// see-through one, one inside a smaller clip) leaves the whole frame to clear. A picture moving from
// frame to frame leaves nothing of the frame before.
TEST_F(SdlRendererTest, TheFrameIsClearedWhereItsFirstDrawLeavesPixels) {
    struct Case {
        const char* name;
        int width, height;  // of the output
        bool opaque;
        float scale;  // of the first picture, which at 1 covers the design area
        uint8_t opacity = 255;
        bool clipped = false;  // drawn in a view smaller than the design area
    };
    const Case cases[] = {
        {"opaque, covering, bars at the sides", 1000, 480, true, 1},
        {"opaque, covering, bars above and below", 854, 600, true, 1},
        {"opaque, covering, no bars", 854, 480, true, 1},
        {"opaque, scaled to cover, bars at the sides", 1200, 560, true, 1},
        {"opaque, past every edge", 1000, 480, true, 1.3f},
        {"opaque, short of the edges", 1000, 480, true, 0.93f},
        {"opaque, faded", 854, 600, true, 1, 200},
        {"see-through, covering", 1000, 480, false, 1},
        {"opaque, in a smaller view", 1000, 480, true, 1, 255, true},
    };
    for (const Case& c : cases) {
        Image frames[2];
        for (bool shortcuts : {true, false}) {
            makeOutput(c.width, c.height);
            renderer_->setShortcuts(shortcuts);
            Node* root = Node::create();
            Node* holder = root;
            if (c.clipped) {
                ScrollView* view = ScrollView::create(Size(600, 300));
                view->setPosition(100, 100);
                root->addChild(view);
                holder = view->container();
            }
            Sprite* first = Sprite::createWithTexture(patternTexture(854, 480, c.opaque).get());
            first->setScale(2 * c.scale);
            first->setOpacity(c.opacity);
            holder->addChild(first);
            Sprite* mover = Sprite::createWithTexture(patternTexture(120, 80, true).get());
            root->addChild(mover);
            Image drawn;
            for (int i = 0; i < 3; ++i) {
                // In the view's space when clipped, so that it covers the design area all the same.
                const float inView = c.clipped ? 100 : 0;
                first->setPosition(427 - inView + 9.5f * i, 240 - inView - 6.25f * i);
                mover->setPosition(200 + 150.0f * i, 300);
                if (i == 0) show(root);
                else frame();
                drawn.rgba.insert(drawn.rgba.end(), pixels_.rgba.begin(), pixels_.rgba.end());
            }
            frames[shortcuts ? 0 : 1] = std::move(drawn);
        }
        EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << c.name;
    }
}

namespace {

// A picture file made at twice its size, as the game's are, drawn through the texture cache.
class PreparedPictureTest : public SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        // With two pixels to a point, a file of 346 x 194 pixels loads as a picture of 173 x 97
        // points.
        TextureCache::instance().setPixelsPerPoint(2);
    }
    void TearDown() override {
        // The cache outlives the test, so the setting has to go back to 1 for the tests that
        // follow.
        TextureCache::instance().setPixelsPerPoint(1);
        SdlRendererTest::TearDown();
    }
    // A fatal failure in here leaves just this helper; the calling test goes on and fails later at
    // whatever needs the file.
    void writePicture(const std::string& name, bool opaque) {
        std::string error;
        ASSERT_TRUE(writePng(patternImage(346, 194, opaque), assets.path(name), error)) << error;
    }
    AssetFolder assets;
};

}  // namespace

// A picture prepared on the pool (its copy scaled to the size it is drawn at, its opacity) draws the
// frames that SDL's own scaling and blending of its whole pixels draw, at that size or any other.
TEST_F(PreparedPictureTest, APreparedPictureDrawsTheFramesThatSdlDraws) {
    struct Case {
        const char* name;
        bool opaque;
        int outputWidth;  // the output has the design area's shape
        float x, y;
        float scales[2];  // at the first frame and the second
        uint8_t opacity = 255;
        Color3B tint{255, 255, 255};
        float rotation = 0;
        bool ahead = false;  // asked for ahead of its view: its copy alone kept until a draw needs more
    };
    const Case cases[] = {
        {"at its size", false, 854, 427, 240, {1, 1}},
        {"at its size, opaque", true, 854, 300.5f, 200.25f, {1, 1}},
        {"at its size in a larger window", false, 1000, 427.3f, 240.6f, {1, 1}},
        {"at its size, faded and tinted", false, 854, 410.2f, 250.9f, {1, 1}, 140, {200, 90, 255}},
        {"at its size, cut by the design area's edge", false, 854, 10, 470, {1, 1}},
        {"at another size", false, 1000, 427, 240, {1.37f, 1.37f}},
        {"at another size, then at its own", false, 854, 427, 240, {1.6f, 1}},
        {"at its size, then at another", true, 854, 427, 240, {1, 0.8f}},
        {"turned", false, 854, 427, 240, {1, 1}, 255, {255, 255, 255}, 30},
        {"asked for ahead, at its size", false, 854, 427, 240, {1, 1}, 255, {255, 255, 255}, 0, true},
        {"asked for ahead, opaque, then at another size", true, 854, 427, 240, {1, 0.8f}, 255, {255, 255, 255}, 0, true},
        {"asked for ahead, faded", false, 1000, 427.3f, 240.6f, {1, 1}, 140, {255, 255, 255}, 0, true},
        {"asked for ahead, turned", false, 854, 427, 240, {1, 1}, 255, {255, 255, 255}, 30, true},
    };
    for (const Case& c : cases) {
        writePicture("picture.png", c.opaque);
        Image frames[2];
        for (bool shortcuts : {true, false}) {
            makeOutput(c.outputWidth, c.outputWidth * 480 / 854);
            renderer_->setShortcuts(shortcuts);
            TextureCache::instance().clear();
            Node* root = Node::create();
            Sprite* behind = Sprite::createWithTexture(patternTexture(854, 480, true).get());
            behind->setScale(2);
            behind->setPosition(427, 240);
            root->addChild(behind);
            if (c.ahead) renderer_->prepareSoon({"picture.png"});
            Sprite* sprite = Sprite::create("picture.png");
            sprite->setScale(c.scales[0]);
            sprite->setPosition(c.x, c.y);
            sprite->setOpacity(c.opacity);
            sprite->setColor(c.tint);
            sprite->setRotation(c.rotation);
            root->addChild(sprite);
            show(root);
            sprite->setScale(c.scales[1]);
            frame();
            frames[shortcuts ? 0 : 1] = pixels_;
        }
        EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << c.name;
    }
}

// The picture is 346 x 194 pixels, 173 x 97 points.
TEST_F(PreparedPictureTest, AFirstDrawAtThePreparedSizeUploadsOnlyTheScaledCopy) {
    // Four bytes for each pixel of the full picture: 268496.
    constexpr uint64_t kWhole = 346 * 194 * 4;
    // The height limits the scale at width 1000: the output is 562 high, and 562 / 480 is 1.1708,
    // slightly less than 1000 / 854. That gives the 202 x 113 copy of 91304 bytes, about a third
    // of the whole picture.
    const std::pair<int, uint64_t> cases[] = {
        {854, 173 * 97 * 4},    // scale 1
        {1000, 202 * 113 * 4},  // scale 1.1708: 202.55 x 113.57 pixels, cut to whole ones
        {1708, kWhole},         // scale 2: drawn pixel for pixel, from the whole picture
    };
    writePicture("picture.png", false);
    for (auto [width, first] : cases) {
        // The upload counter belongs to the renderer, so a new one starts each case from zero;
        // clearing the cache makes the picture load again for this output.
        makeOutput(width, width * 480 / 854);
        TextureCache::instance().clear();
        Sprite* sprite = Sprite::create("picture.png");
        sprite->setPosition(427, 240);
        show(sprite);
        EXPECT_EQ(renderer_->bytesUploaded(), first) << width << " pixels wide";
        frame();
        EXPECT_EQ(renderer_->bytesUploaded(), first) << width << " pixels wide: drawn again, nothing more to upload";
        sprite->setRotation(10);
        frame();
        // The count is a running total. At scale 1 the turn adds the whole picture to the copy,
        // 67124 + 268496 = 335620 bytes; at scale 2 the whole picture is already uploaded and
        // nothing is added.
        const uint64_t turned = first == kWhole ? kWhole : first + kWhole;
        EXPECT_EQ(renderer_->bytesUploaded(), turned) << width << " pixels wide: a turned draw needs the whole picture";
    }
}

// Once its copy is drawn, a picture keeps no decoded original: what the cache counts for it is the
// copy alone. Drawn at another size, it is decoded again from its file.
TEST_F(PreparedPictureTest, APictureDrawnFromItsCopyLetsItsOriginalGo) {
    writePicture("picture.png", true);
    makeOutput(854, 480);
    TextureCache::instance().clear();
    Sprite* sprite = Sprite::create("picture.png");
    sprite->setPosition(427, 240);
    show(sprite);
    frame();  // the original is freed on the pool's thread, after the draw that took the copy
    Texture2D* texture = TextureCache::instance().find("picture.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->pixelBytes(), 173u * 97u * 4u) << "the scaled copy, counted in the budget";
    sprite->setScale(1.5f);
    frame();
    EXPECT_TRUE(texture->hasPixels()) << "decoded again for a draw at another size";
    EXPECT_EQ(texture->pixels().width, 346);
}

