// The advertisement placements through the game: registered at launch, the title's banner and
// full-screen spot, the room's icons hidden and shown with its overlays, the sub menu's full-screen
// spot, back to the title (where all is made again), and the closing story and the ending.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/scene_flow.h"
#include "engine/ads/ads.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "host/ad_config.h"
#include "host/advertisements.h"
#include "app/launch_test.h"

namespace {

// The points below are products of this one size, yet the tests expect them in windows of every
// other size too, so they are in the game's own units and not in window pixels. The first banner
// point works out at 59.78, 76.8 and the other at 85.4, 86.4.
constexpr float kW = 854, kH = 480;

// The points of the design's placement table (fractions of the window, from its top left).
const eng::Vec2 kBannerOnA480PixelFrame(0.07f * kW, 0.16f * kH);
const eng::Vec2 kBannerOnOtherFrames(0.1f * kW, 0.18f * kH);
const eng::Vec2 kRightIcon(0.86f * kW, 0.2f * kH);
const eng::Vec2 kLeftIcon(0.01f * kW, 0.2f * kH);

// The tests look at the ads in two ways: the game's snapshot tells what it believes is showing,
// while the placeholder's call log tells what was asked for and in which order. A call's place in
// the log matters, so tests note the count first or skip the two registrations at its head.
class AdPlacementsTest : public LaunchTest {
protected:
    void TearDown() override {
        ad_config::resetServer();
        LaunchTest::TearDown();
    }

    // Taken afresh at each call, so a value read before a press says nothing about the state after
    // it.
    static nlohmann::json ads() { return game_state::snapshot()["ads"]; }
    static bool bannerShown() { return ads()["banner"].get<bool>(); }
    static bool iconsShown() { return ads()["icons"].get<bool>(); }
    // JSON null when no spot shows, else the spot's name, "title" or "submenu".
    static nlohmann::json fullScreen() { return ads()["fullscreen"]; }

    // The ad calls from number `from` on, by operation name.
    static std::vector<std::string> calls(size_t from = 0) {
        // A `from` at or past the end of the log gives an empty list, which is how a test shows
        // that nothing more was called.
        std::vector<std::string> names;
        const auto& all = eng::placeholderAds().calls();
        for (size_t i = from; i < all.size(); ++i) names.push_back(all[i].operation);
        return names;
    }
    static size_t callCount() { return eng::placeholderAds().calls().size(); }

    void saveAGame() {
        eng::saveStore().setBool("member", true);
        eng::saveStore().setInt("storyProgress", 0);
    }

    // From the title, continues the saved game into the room.
    void continueIntoTheRoom() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(press("continue"));
        ASSERT_TRUE(stepUntilScene("Escape1GameScene")) << sceneName();
    }
};

TEST_F(AdPlacementsTest, TheTwoFullScreenSpotsAreRegisteredAtLaunchBeforeTheFirstScene) {
    launch();
    const auto& all = eng::placeholderAds().calls();
    // Stops the test here when the log is too short, since the lines below index into it.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].operation, "registerSpotFullScreen");
    EXPECT_EQ(all[1].operation, "registerSpotFullScreen");
    EXPECT_EQ(all[0].arguments, (std::vector<std::string>{ad_config::kPublisherId, ad_config::kMediaId,
                                                          ad_config::kTitleSpotId}));
    EXPECT_EQ(all[1].arguments[2], ad_config::kSubMenuSpotId);
    EXPECT_EQ(calls(2), std::vector<std::string>{}) << "nothing else before the title";
}

TEST_F(AdPlacementsTest, TheTitleShowsItsBannerThenItsFullScreenSpot) {
    launchToTitle();
    // Counting from 2 passes over the launch registrations; in the whole log createBanner is
    // therefore call 2 and showFullScreen call 5, the indices used below.
    EXPECT_EQ(calls(2), (std::vector<std::string>{"createBanner", "resumeBanner", "showBanner", "showFullScreen"}));
    EXPECT_EQ(eng::placeholderAds().calls()[2].arguments[0], ad_config::kBannerApiKey);
    EXPECT_EQ(eng::placeholderAds().calls()[5].arguments[0], ad_config::kTitleSpotId);
    EXPECT_EQ(eng::ads().onScreen().banner, kBannerOnA480PixelFrame);
    // The whole object is compared, so a key added to the snapshot's ads must be added here as
    // well.
    EXPECT_EQ(ads(), nlohmann::json::parse(R"({"banner":true,"icons":false,"fullscreen":"title","own":[]})"));
}

TEST_F(AdPlacementsTest, StartingANewGameHidesTheBannerAndTheFullScreenSpotAtOnce) {
    launchToTitle();
    ASSERT_TRUE(press("start"));
    // No frame is run after the press: the ads must be gone by the time the press returns.
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(fullScreen(), nullptr);
}

TEST_F(AdPlacementsTest, TheStartOverQuestionKeepsTheTitleAdsHiddenAfterNo) {
    saveAGame();
    launchToTitle();
    // With a saved game the press brings up a question instead of starting, and the ads are
    // already hidden while it waits.
    ASSERT_TRUE(press("start"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(fullScreen(), nullptr);
    ASSERT_TRUE(press("no"));
    step();
    EXPECT_FALSE(bannerShown()) << "never shown again on this screen";
    EXPECT_EQ(fullScreen(), nullptr);
}

TEST_F(AdPlacementsTest, TheRoomMakesItsIconsRightThenLeftAndShowsThemAtOnce) {
    saveAGame();
    launchToTitle();
    const size_t before = callCount();
    continueIntoTheRoom();
    std::vector<std::string> made = calls(before);
    const std::vector<std::string> expected = {"createIconLoader", "createIconView", "createIconView", "loadIcons",
                                               "resumeIcons", "showIcons"};
    // Finds the six calls as one unbroken run: other calls may come before or after it, but none
    // in between.
    auto at = std::search(made.begin(), made.end(), expected.begin(), expected.end());
    EXPECT_NE(at, made.end()) << ::testing::PrintToString(made);
    EXPECT_EQ(eng::ads().onScreen().icons, (std::vector<eng::Vec2>{kRightIcon, kLeftIcon}));
    EXPECT_TRUE(iconsShown());
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(fullScreen(), nullptr);
}

TEST_F(AdPlacementsTest, TheRoomsOpeningKeepsTheIconsHidden) {
    eng::saveStore().setBool("member", true);
    // The progress is what sets this test apart from the one above, where 0 leaves the icons
    // showing.
    eng::saveStore().setInt("storyProgress", 301);
    launchToTitle();
    ASSERT_TRUE(press("continue"));
    ASSERT_TRUE(stepUntilScene("Escape1GameScene"));
    EXPECT_FALSE(iconsShown());
}

TEST_F(AdPlacementsTest, TheSubMenuHidesTheIconsShowsItsSpotAndClosingItBringsTheIconsBack) {
    saveAGame();
    launchToTitle();
    continueIntoTheRoom();
    ASSERT_TRUE(press("submenu"));
    EXPECT_FALSE(iconsShown());
    EXPECT_EQ(fullScreen(), "submenu");
    const auto& all = eng::placeholderAds().calls();
    // Searched from the end, because the title's own showFullScreen stands earlier in the log.
    auto shown = std::find_if(all.rbegin(), all.rend(), [](const auto& c) { return c.operation == "showFullScreen"; });
    ASSERT_NE(shown, all.rend());
    EXPECT_EQ(shown->arguments, std::vector<std::string>{ad_config::kSubMenuSpotId});
    ASSERT_TRUE(press("close"));
    EXPECT_TRUE(iconsShown());
    EXPECT_EQ(eng::ads().onScreen().icons, (std::vector<eng::Vec2>{kRightIcon, kLeftIcon}));
}

TEST_F(AdPlacementsTest, TheItemMenuHidesTheIconsUntilItCloses) {
    saveAGame();
    launchToTitle();
    continueIntoTheRoom();
    ASSERT_TRUE(press("itemmenu"));
    EXPECT_FALSE(iconsShown());
    ASSERT_TRUE(press("close"));
    step();
    EXPECT_TRUE(iconsShown());
}

TEST_F(AdPlacementsTest, BackToTheTitleTheIconsStayHiddenAndTheTitleMakesItsAdsAgain) {
    saveAGame();
    launchToTitle();
    continueIntoTheRoom();
    ASSERT_TRUE(press("submenu"));
    // Counted with the sub menu already open, so that the exact list below covers only the way
    // back and the title's new ads.
    const size_t before = callCount();
    ASSERT_TRUE(press("title"));
    ASSERT_TRUE(stepUntilScene("EscapeTitleScene"));
    EXPECT_FALSE(iconsShown());
    EXPECT_EQ(calls(before), (std::vector<std::string>{"createBanner", "resumeBanner", "showBanner", "showFullScreen"}));
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(fullScreen(), "title");
    continueIntoTheRoom();
    EXPECT_TRUE(iconsShown()) << "the new room makes its own icons";
}

TEST_F(AdPlacementsTest, IconsHiddenForTheClosingStayHiddenThroughTheStoryAndTheEndingToTheTitle) {
    saveAGame();
    launchToTitle();
    continueIntoTheRoom();
    ads::hideIcons();  // what the room's way out does before it hands over
    eng::saveStore().setInt("storyProgress", 2);
    eng::Director::instance().pushScene(scene_flow::storyScene(), 1.0f);
    ASSERT_TRUE(stepUntilScene("NovelScene"));
    // The bound makes a story that never ends fail at the ending check below instead of looping
    // for ever.
    for (int i = 0; i < 500 && sceneName() == "NovelScene"; ++i) {
        EXPECT_FALSE(iconsShown());
        tap(eng::Vec2(0.5f * kW, 0.5f * kH));
        // Longer than the 0.3 s the text box needs after a tap during the reveal, so one tap can
        // complete a message and the next one turn it.
        stepSeconds(0.4);
    }
    ASSERT_TRUE(stepUntilScene("Escape1EndingScene", 5)) << sceneName();
    EXPECT_FALSE(iconsShown());
    EXPECT_FALSE(bannerShown());
    ASSERT_TRUE(stepUntilScene("EscapeTitleScene", 15));
    EXPECT_FALSE(iconsShown());
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(fullScreen(), "title");
}

struct Frame {
    float width, height;  // window pixels
    bool exact;           // a 480-pixel frame
};

// Only the parameter interface is added, since the fixture already brings the test base class.
class BannerPointTest : public AdPlacementsTest, public ::testing::WithParamInterface<Frame> {};

TEST_P(BannerPointTest, DependsOnWhetherTheFrameIsExactly480PixelsHigh) {
    platform_.reset();  // its end resets the engine: before the new one sets its window
    // Assigning alone would build the new platform first and destroy the old one after it,
    // resetting the engine too late.
    platform_ = std::make_unique<eng::HeadlessPlatform>(eng::Size(GetParam().width, GetParam().height));
    launchToTitle();
    EXPECT_EQ(eng::ads().onScreen().banner, GetParam().exact ? kBannerOnA480PixelFrame : kBannerOnOtherFrames);
}

// Three widths at height 480 show that width plays no part; 479 and 481 show that the match is
// exact.
INSTANTIATE_TEST_SUITE_P(Frames, BannerPointTest,
                         ::testing::Values(Frame{854, 480, true}, Frame{800, 480, true}, Frame{1280, 480, true},
                                           Frame{854, 479, false}, Frame{854, 481, false}, Frame{1280, 720, false},
                                           Frame{1920, 1080, false}, Frame{427, 240, false}),
                         [](const auto& info) {
                             // The casts drop the decimals, as a test name may not hold a point:
                             // 854 by 480 becomes "854x480".
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// A high-density display: a window of 427 x 240 screen units drawn on 854 x 480 real pixels.
TEST_F(AdPlacementsTest, TheBannerGoesByTheFramesRealPixelsNotItsScreenUnits) {
    platform_.reset();
    platform_ = std::make_unique<eng::HeadlessPlatform>(eng::Size(427, 240));
    // Set after the platform is made and before launch. A 427 x 240 window without this call gets
    // the other banner point, as the frames above show.
    eng::Director::instance().setFramePixels(eng::Size(854, 480));
    launchToTitle();
    EXPECT_EQ(eng::ads().onScreen().banner, kBannerOnA480PixelFrame);
}

}  // namespace
