// The desktop's ad placeholders: drawn where the placeholder ads show them, over the scene, and the
// full-screen one closed by the next click, touch or key, which goes no further.
#include "engine/sdl/ad_placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"
#include "sdl_events.h"

namespace {

using eng::AdPlaceholders;
using eng::Vec2;

// Checks what AdPlaceholders draws for the state kept in PlaceholderAds, through pixels read back
// offscreen and the boxes last drawn. A drawing test changes ads, runs a frame with show() or
// frame(), and only then looks, since the pixels are those of the last frame. The director reaches
// the placeholders through its overlay drawer, installed before each test. Input takes another
// way: takes() is handed an SDL event directly, and its answer says whether the event was used up
// closing the full-screen ad.
class AdPlaceholdersTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        makeOutput(854, 480);
        eng::Director::instance().setOverlayDrawer([this](eng::Renderer& r) { placeholders.draw(r); });
        ads.registerSpotFullScreen("1234", "567890", "111111");
    }

    void showBanner(Vec2 point) {
        ads.createBanner("k", "s", point);
        ads.resumeBanner();
        ads.showBanner();
    }

    // Not black: something is drawn over the black scene there.
    bool drawnAt(float x, float y) const {
        // The window is as large as the design area, so a point is one pixel and only y is turned
        // over: (105, 425) reads row 55. A channel sum of 30 or less still counts as black: 10 in
        // each is not drawn, 11 is.
        eng::Color4B c = at(x, y);
        return c.r + c.g + c.b > 30;
    }

    eng::PlaceholderAds ads;
    // Built from ads, so it has to stay declared after it: members are made in the order of their
    // declaration.
    AdPlaceholders placeholders{ads};
};

TEST_F(AdPlaceholdersTest, TheBannerHangsFromItsPointMeasuredFromTheTopLeft) {
    showBanner(Vec2(100, 50));
    show(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}));
    ASSERT_EQ(placeholders.drawnBoxes().size(), 1u);
    const eng::Rect box = placeholders.drawnBoxes()[0];
    // Ad points count y down from the top, boxes count it up from the bottom. The origin is the
    // lower left corner, so its y is 480 less the 50 above the box, less the box's own height.
    EXPECT_EQ(box.origin, Vec2(100, 480 - 50 - AdPlaceholders::kBannerHeight));
    EXPECT_EQ(box.size, eng::Size(AdPlaceholders::kBannerWidth, AdPlaceholders::kBannerHeight));
    EXPECT_TRUE(drawnAt(105, 480 - 55)) << "just inside its top-left corner";
    EXPECT_TRUE(drawnAt(100 + 315, 480 - 95)) << "just inside its bottom-right corner";
    EXPECT_FALSE(drawnAt(95, 480 - 55));
    EXPECT_FALSE(drawnAt(105, 480 - 45));
    ads.hideBanner();
    frame();
    EXPECT_FALSE(drawnAt(105, 480 - 55)) << "gone once hidden";
    EXPECT_TRUE(placeholders.drawnBoxes().empty());
}

TEST_F(AdPlaceholdersTest, EveryIconViewIsDrawnWhileTheIconsShow) {
    ads.createIconLoader("k", "s");
    ads.createIconView(Vec2(734, 96));
    ads.createIconView(Vec2(8, 96));
    ads.loadIcons();
    ads.resumeIcons();
    ads.showIcons();
    show(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}));
    ASSERT_EQ(placeholders.drawnBoxes().size(), 2u);
    EXPECT_TRUE(drawnAt(734 + 5, 480 - 96 - 5));
    EXPECT_TRUE(drawnAt(8 + 5, 480 - 96 - 5));
    EXPECT_FALSE(drawnAt(400, 480 - 130)) << "nothing between them";
    ads.hideIcons();
    frame();
    EXPECT_FALSE(drawnAt(734 + 5, 480 - 96 - 5));
}

TEST_F(AdPlaceholdersTest, TheFullScreenSpotCoversTheSceneUntilAClickClosesIt) {
    show(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}));
    EXPECT_FALSE(placeholders.takes(sdl_events::mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)))
        << "clicks go to the game while no full-screen ad shows";
    ads.showFullScreen("111111");
    frame();
    ASSERT_EQ(placeholders.drawnBoxes().size(), 1u);
    EXPECT_EQ(placeholders.drawnBoxes()[0].origin, Vec2(0, 0));
    EXPECT_EQ(placeholders.drawnBoxes()[0].size, eng::Size(854, 480)) << "the whole design area";
    EXPECT_TRUE(drawnAt(5, 5));
    EXPECT_TRUE(drawnAt(849, 475));
    EXPECT_TRUE(placeholders.takes(sdl_events::mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
    // The spot leaves ads within takes() itself; the pixels keep showing it until the next frame.
    EXPECT_FALSE(ads.onScreen().spot);
    frame();
    EXPECT_FALSE(drawnAt(5, 5));
    EXPECT_FALSE(placeholders.takes(sdl_events::mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
}

// Text measured, counted: the labels of the boxes are the only text the placeholders set.
class CountedText final : public eng::FixedMetricsText {
public:
    // Installs itself as the global text backend and clears it again when destroyed, so it has to
    // outlive the drawing it is meant to count.
    CountedText() { eng::setTextBackend(this); }
    ~CountedText() override { eng::setTextBackend(nullptr); }
    eng::Size measure(const std::string& text, const eng::TextStyle& style) override {
        measured.push_back(text);
        return FixedMetricsText::measure(text, style);
    }
    std::vector<std::string> measured;
};

// A label opens its font: a box is made when its ad first shows, so that a game without ads (and
// the first frame of any game) sets no text for them.
TEST_F(AdPlaceholdersTest, ABoxIsMadeWithItsTextWhenItsAdFirstShows) {
    CountedText text;
    AdPlaceholders fresh{ads};
    eng::Director::instance().setOverlayDrawer([&fresh](eng::Renderer& r) { fresh.draw(r); });
    show(eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}));
    frame();
    EXPECT_EQ(text.measured, std::vector<std::string>{}) << "no ad shows yet";
    showBanner(Vec2(100, 50));
    frame();
    EXPECT_EQ(text.measured, std::vector<std::string>{"banner ad"});
    ads.hideBanner();
    frame();
    ads.showBanner();
    frame();
    EXPECT_EQ(text.measured.size(), 1u) << "made once, shown again";
    ads.showFullScreen("111111");
    frame();
    ASSERT_EQ(text.measured.size(), 2u);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the label free.
    EXPECT_EQ(text.measured[1].rfind("full-screen ad", 0), 0u) << text.measured[1];
    EXPECT_EQ(fresh.drawnBoxes().size(), 2u);
    // The drawer holds a reference to a local of this test, so it is removed while fresh still
    // lives.
    eng::Director::instance().setOverlayDrawer(nullptr);
}

struct Closing {
    const char* name;
    SDL_Event event;
    bool closes;
};

class ClosingTest : public AdPlaceholdersTest, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, OnlyAPressClosesTheFullScreenSpot) {
    ads.showFullScreen("111111");
    // No frame has run since the ad was shown: takes() goes by the state of ads, not by what was
    // drawn.
    EXPECT_EQ(placeholders.takes(GetParam().event), GetParam().closes);
    EXPECT_EQ(ads.onScreen().spot.has_value(), !GetParam().closes);
}

// SDL marks a mouse event it makes from a touch with SDL_TOUCH_MOUSEID. The finger event already
// stands for that press, so the copy is not taken. The names end up in the test names, which must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Events, ClosingTest,
    testing::Values(Closing{"click", sdl_events::mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), true},
                    Closing{"finger", sdl_events::finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), true},
                    Closing{"key", sdl_events::key(SDLK_SPACE), true},
                    Closing{"escape", sdl_events::key(SDLK_ESCAPE), true},
                    Closing{"heldKeyRepeating", sdl_events::key(SDLK_SPACE, true), false},
                    Closing{"mouseMoving", sdl_events::mouseMotion(5, 5), false},
                    Closing{"clickMadeFromATouch",
                            sdl_events::mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
