/*
 * Runs the director with a canvas as its renderer and checks the picture that comes out, either
 * captured straight into an image or written as a PNG and decoded again. A canvas has to be set as
 * the renderer before the frame that is to be shot. Design points count from the bottom left and
 * image rows from the top, so the tests turn y over before they read a pixel.
 */
#include "engine/sdl/offscreen_canvas.h"

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

class OffscreenCanvasTest : public testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
};

Color4B pixelOf(const Image& image, int x, int y) {
    // Rows follow one another at 4 bytes a pixel: (700, 100) in a picture 854 wide starts at byte
    // (100 * 854 + 700) * 4 = 344400. Nothing checks the range, so x and y must lie inside the
    // image.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

TEST_F(OffscreenCanvasTest, ShotShowsTheLastFrameAsTheWindowWouldDrawIt) {
    OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.isReady()) << canvas.error();
    Director& d = Director::instance();
    d.setRenderer(&canvas);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kWhite));
    // The handle from solidTexture lasts only until the end of this statement, so the sprite must
    // hold the texture itself.
    Sprite* red = Sprite::createWithTexture(solidTexture("red", 100, 100, kRed).get());
    red->setPosition(100, 100);
    scene->addChild(red);
    d.runWithScene(scene);
    d.mainLoop(d.frameInterval());
    // Moved between two frames, so that anything left over from the first would show at the old
    // place.
    red->setPosition(700, 380);
    d.mainLoop(d.frameInterval());

    TempDir dir;
    std::string path = dir.file("canvas-shot.png");
    std::string error;
    ASSERT_TRUE(canvas.writePng(path, error)) << error;
    auto bytes = readWholeFile(path);
    ASSERT_TRUE(bytes);
    Image shot;
    ASSERT_TRUE(decodeImage(*bytes, shot, error)) << error;
    ASSERT_EQ(shot.width, 854);
    ASSERT_EQ(shot.height, 480);
    // Design y 380 is row 480 - 380 = 100, the middle of the sprite.
    EXPECT_TRUE(colorNear(pixelOf(shot, 700, 480 - 380), kRed)) << "where the sprite is now";
    EXPECT_TRUE(colorNear(pixelOf(shot, 100, 480 - 100), kWhite)) << "where it was a frame before";
}

TEST_F(OffscreenCanvasTest, SameWhateverTheWindowSizeOfTheRun) {
    // A headless run in a wide window still shoots the design area whole.
    Director::instance().setWindowSize(Size(1200, 480));
    OffscreenCanvas canvas;
    Director::instance().setRenderer(&canvas);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kRed));
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(Director::instance().frameInterval());
    Image shot;
    std::string error;
    ASSERT_TRUE(canvas.capture(shot, error)) << error;
    EXPECT_TRUE(colorNear(pixelOf(shot, 0, 0), kRed));
    // The last pixel of an 854 x 480 picture; with the corner above it shows that red reaches both
    // ends, without bars.
    EXPECT_TRUE(colorNear(pixelOf(shot, 853, 479), kRed));
}

TEST_F(OffscreenCanvasTest, UnwritablePathIsAnErrorNamingIt) {
    OffscreenCanvas canvas;
    Director::instance().setRenderer(&canvas);
    // Gives the canvas a frame to write, which leaves the path as the reason for failing.
    Director::instance().mainLoop(Director::instance().frameInterval());
    std::string error;
    EXPECT_FALSE(canvas.writePng("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
