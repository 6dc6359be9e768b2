// The shipped pictures outside the room fit where the game puts them: the lamp's films lie on its
// glass, the box's pieces on its lid, the portraits above the story's text, the backgrounds fill the
// window. Positions come from the game's own tables; the pictures are read from assets/pictures.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "inventory/lamp_films.h"
#include "screens/escape1_riddle3l_scene.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPictures = fs::path(ESCAPE1_SOURCE_DIR) / "assets" / "pictures";
constexpr float kW = 854, kH = 480;     // the design area
constexpr int kPixelsPerPoint = 2;

// A shipped picture, decoded; the test fails when it is missing or unreadable.
eng::Image picture(const std::string& name) {
    std::ifstream in(kPictures / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::Image image;
    std::string error;
    EXPECT_TRUE(eng::decodeImage(bytes, image, error)) << name << ": " << error;
    return image;
}

// Opacity (0..255) of the picture at a point given in its design points, y down; 0 outside it.
int alphaAt(const eng::Image& image, float x, float y) {
    const int px = static_cast<int>(x * kPixelsPerPoint), py = static_cast<int>(y * kPixelsPerPoint);
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0;
    return image.rgba[(static_cast<size_t>(py) * image.width + px) * 4 + 3];
}

// Where a window point (fractions, origin bottom left) falls in a picture drawn centred at (cx, cy)
// (fractions) with a scale, in the picture's design points (origin top left).
struct Local {
    float x, y;
};
Local inPicture(const eng::Image& image, float cx, float cy, float scale, float fx, float fy) {
    const float w = image.width / float(kPixelsPerPoint), h = image.height / float(kPixelsPerPoint);
    return {w / 2 + (fx - cx) * kW / scale, h / 2 - (fy - cy) * kH / scale};
}

}  // namespace

// The item menu shows the lamp enlarged at (0.5, 0.73) with scale 1.2 and lays each film over it;
// the films in front must lie on the lamp, those behind it must show through its glass.
TEST(ShippedScreenPicturesTest, LampFilmsLieOnTheGlassOfTheEnlargedLamp) {
    const eng::Image lamp = picture("item3_16a.png");
    ASSERT_EQ(lamp.width, 200 * kPixelsPerPoint);
    for (const inventory::LampFilm& film : inventory::lampFilms()) {
        const Local at = inPicture(lamp, 0.5f, 0.73f, 1.2f, film.fx, film.fy);
        const int alpha = alphaAt(lamp, at.x, at.y);
        EXPECT_GT(alpha, 100) << film.image << " lies beside the lamp, at (" << at.x << ", " << at.y << ")";
        if (film.z < 9) {
            EXPECT_LT(alpha, 230) << film.image << " is behind a lamp that hides it";
        }
        const eng::Image overlay = picture(std::string(film.image));
        EXPECT_GT(alphaAt(overlay, overlay.width / 4.0f, overlay.height / 4.0f), 100) << film.image;
    }
}

// The box puzzle draws the lid centred and each piece at its home or moved place: both lie on the lid.
TEST(ShippedScreenPicturesTest, BoxPiecesLieOnTheLidAtHomeAndMoved) {
    const eng::Image lid = picture("item3_21bl.png");
    for (const Escape1Riddle3LScene::Piece& piece : Escape1Riddle3LScene::pieces()) {
        const Local home = inPicture(lid, 0.5f, 0.5f, 1.0f, piece.homeX, piece.homeY);
        const Local moved = inPicture(lid, 0.5f, 0.5f, 1.0f, piece.movedX, piece.movedY);
        EXPECT_EQ(alphaAt(lid, home.x, home.y), 255) << piece.image << " at home is off the lid";
        EXPECT_EQ(alphaAt(lid, moved.x, moved.y), 255) << piece.image << " moved is off the lid";
        const eng::Image block = picture(piece.image);
        EXPECT_EQ(alphaAt(block, block.width / 4.0f, block.height / 4.0f), 255) << piece.image;
    }
}

// The text box puts a portrait with its left edge at (0.56, 0.48), centred in height, and the top line
// of text at 0.23 of the height, one story font size tall (14 x 854 / 480): a portrait stays above it.
TEST(ShippedScreenPicturesTest, PortraitsStayAboveTheStoryTextAndInsideTheWindow) {
    const char* portraits[] = {"yaroku01.png", "yaroku02.png", "yaroku05.png", "yaroku08.png", "adom01.png",
                               "adom02.png",   "adom03.png",   "adom04.png",   "kahoru01.png", "kahoru02.png",
                               "kahoru03.png", "kahoru04.png", "tsuahobu02.png", "laban01.png"};
    const float textTop = 0.23f * kH + 14.0f * kW / 480.0f;
    for (const char* name : portraits) {
        const eng::Image image = picture(name);
        const float w = image.width / float(kPixelsPerPoint), h = image.height / float(kPixelsPerPoint);
        EXPECT_GE(0.48f * kH - h / 2, textTop - 0.5f) << name << " reaches down over the text";
        EXPECT_LE(0.48f * kH + h / 2, kH) << name;
        EXPECT_LE(0.56f * kW + w, kW) << name;
    }
}

// Backgrounds of the title, the story scenes and the plain screens cover the whole window, opaque.
TEST(ShippedScreenPicturesTest, FullScreenBackgroundsCoverTheWindow) {
    const char* backgrounds[] = {"background0.png",          "background_title.png", "novelbackground7.png",
                                 "novelbackground7a.png",    "novelbackground8.png", "novelbackground9.png",
                                 "novelbackground9a.png"};
    for (const char* name : backgrounds) {
        const eng::Image image = picture(name);
        EXPECT_EQ(image.width, 854 * kPixelsPerPoint) << name;
        EXPECT_EQ(image.height, 480 * kPixelsPerPoint) << name;
        for (float x : {0.5f, 853.5f})
            for (float y : {0.5f, 240.0f, 479.5f}) EXPECT_EQ(alphaAt(image, x, y), 255) << name << " at " << x << "," << y;
    }
}
