// The placeholder ads: what each module shows after each sequence of calls the game may make.
#include "engine/ads/ads.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::PlaceholderAds;
using eng::Vec2;

// One call on the module held as a value, so a test case can list calls in any order and the test
// body can replay them one after another.
struct Step {
    const char* name;
    std::function<void(PlaceholderAds&)> call;
};

// The position (10, 20) is the one the banner test compares with, so change both together.
const Step kCreateBanner{"createBanner", [](PlaceholderAds& a) { a.createBanner("k", "s", Vec2(10, 20)); }};
const Step kResumeBanner{"resumeBanner", [](PlaceholderAds& a) { a.resumeBanner(); }};
const Step kShowBanner{"showBanner", [](PlaceholderAds& a) { a.showBanner(); }};
const Step kHideBanner{"hideBanner", [](PlaceholderAds& a) { a.hideBanner(); }};

// One sequence and its outcome. shown describes the screen after the last step only; nothing is
// checked between steps.
struct BannerCase {
    const char* name;
    std::vector<Step> steps;
    bool shown;
};

class BannerTest : public testing::TestWithParam<BannerCase> {};

// Each case starts from its own PlaceholderAds, so no banner state carries over from another
// sequence. The screen is read once into now, so presence and position are judged on the same
// snapshot.
TEST_P(BannerTest, AppearsOnlyAfterCreateResumeAndShowAndGoesWithHide) {
    PlaceholderAds ads;
    for (const Step& step : GetParam().steps) step.call(ads);
    eng::AdsOnScreen now = ads.onScreen();
    ASSERT_EQ(now.banner.has_value(), GetParam().shown);
    if (now.banner) {
        EXPECT_EQ(*now.banner, Vec2(10, 20));
    }
}

// Resume and show are separate conditions that may come in either order, but both must hold for a
// created banner. hiddenThenShown tells that hiding undoes only the show: a second showBanner is
// enough, without another resume. The last case tells that creating a banner again cancels the
// earlier show. The case names become part of the test names, so they must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BannerTest,
    testing::Values(BannerCase{"createResumeShow", {kCreateBanner, kResumeBanner, kShowBanner}, true},
                    BannerCase{"showBeforeResume", {kCreateBanner, kShowBanner, kResumeBanner}, true},
                    BannerCase{"notResumed", {kCreateBanner, kShowBanner}, false},
                    BannerCase{"notShown", {kCreateBanner, kResumeBanner}, false},
                    BannerCase{"neverCreated", {kResumeBanner, kShowBanner}, false},
                    BannerCase{"hidden", {kCreateBanner, kResumeBanner, kShowBanner, kHideBanner}, false},
                    BannerCase{"hiddenThenShown", {kCreateBanner, kResumeBanner, kShowBanner, kHideBanner, kShowBanner}, true},
                    BannerCase{"createdAgainWaitsForItsOwnShow",
                               {kCreateBanner, kResumeBanner, kShowBanner, kCreateBanner}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After a hide, resuming and showing bring both views back without creating or loading them again,
// so hiding must not discard the views.
TEST(PlaceholderAdsTest, IconsShowAndHideAllTheirViewsTogether) {
    PlaceholderAds ads;
    ads.createIconLoader("k", "s");
    ads.createIconView(Vec2(734, 96));
    ads.createIconView(Vec2(8, 96));
    ads.loadIcons();
    ads.resumeIcons();
    EXPECT_TRUE(ads.onScreen().icons.empty()) << "not shown yet";
    ads.showIcons();
    // The views are reported in the order they were created, not sorted by position: x 734 stays
    // ahead of x 8.
    EXPECT_EQ(ads.onScreen().icons, (std::vector<Vec2>{Vec2(734, 96), Vec2(8, 96)}));
    ads.hideIcons();
    EXPECT_TRUE(ads.onScreen().icons.empty());
    ads.resumeIcons();
    ads.showIcons();
    EXPECT_EQ(ads.onScreen().icons.size(), 2u);
}

// A show made before the load is remembered rather than lost: loadIcons alone then makes the one
// icon appear, with no second showIcons.
TEST(PlaceholderAdsTest, IconsNeedTheirLoadAndANewLoaderDropsTheOldViews) {
    PlaceholderAds ads;
    ads.createIconLoader("k", "s");
    ads.createIconView(Vec2(1, 2));
    ads.resumeIcons();
    ads.showIcons();
    EXPECT_TRUE(ads.onScreen().icons.empty()) << "shown before they were loaded";
    ads.loadIcons();
    EXPECT_EQ(ads.onScreen().icons.size(), 1u);
    ads.createIconLoader("k", "s");
    ads.createIconView(Vec2(3, 4));
    ads.loadIcons();
    ads.resumeIcons();
    ads.showIcons();
    // Had the first loader's view survived, (1, 2) would be listed here as well.
    EXPECT_EQ(ads.onScreen().icons, std::vector<Vec2>{Vec2(3, 4)});
}

TEST(PlaceholderAdsTest, OnlyARegisteredSpotIsPresentedAndVisibilityFalseOfViewZeroHidesIt) {
    PlaceholderAds ads;
    ads.showFullScreen("111111");
    EXPECT_FALSE(ads.onScreen().spot) << "never registered";
    // Two spots are registered and the second is shown, so the expected value proves that the
    // requested id is presented and not simply the first one registered.
    ads.registerSpotFullScreen("1234", "567890", "111111");
    ads.registerSpotFullScreen("1234", "567890", "111112");
    ads.showFullScreen("111112");
    EXPECT_EQ(ads.onScreen().spot, "111112");
    ads.setFullScreenVisibility(1, false);
    EXPECT_EQ(ads.onScreen().spot, "111112") << "only view 0 is the module's own";
    // Passing true for view 0 leaves the open spot as it is; only false closes it.
    ads.setFullScreenVisibility(0, true);
    EXPECT_EQ(ads.onScreen().spot, "111112");
    ads.setFullScreenVisibility(0, false);
    EXPECT_FALSE(ads.onScreen().spot);
}

TEST(PlaceholderAdsTest, TheFullScreenSpotClosesWhenThePlayerDismissesItAndStaysAwayWhenDisabled) {
    PlaceholderAds ads;
    ads.registerSpotFullScreen("1234", "567890", "111111");
    ads.showFullScreen("111111");
    ads.dismissFullScreen();
    EXPECT_FALSE(ads.onScreen().spot);
    // The dismissal has already closed the spot, so the next check tells that a disabled module
    // does not open one. It says nothing about disabling while a spot is open.
    ads.setFullScreenEnabled(false);
    ads.showFullScreen("111111");
    EXPECT_FALSE(ads.onScreen().spot);
    EXPECT_EQ(ads.calls().back().operation, "showFullScreen") << "the call is recorded all the same";
}

TEST(PlaceholderAdsTest, RecordsEveryCallWithItsArgumentsAndResetForgetsEverything) {
    PlaceholderAds ads;
    ads.registerSpotFullScreen("1234", "567890", "111111");
    ads.createBanner("key", "222222", Vec2(85.5f, 86));
    ads.hideBanner();
    ads.setFullScreenVisibility(0, false);
    ads.setFullScreenVisibility(2, true);
    // This stops the test on a wrong count, because the checks below index into the list. The
    // order is 0 register, 1 createBanner, 2 hideBanner, then 3 and 4 for the two visibility
    // calls, whose number and flag are recorded as text.
    ASSERT_EQ(ads.calls().size(), 5u);
    EXPECT_EQ(ads.calls()[3].arguments, (std::vector<std::string>{"0", "false"}));
    EXPECT_EQ(ads.calls()[4].arguments, (std::vector<std::string>{"2", "true"}));
    EXPECT_EQ(ads.calls()[0].operation, "registerSpotFullScreen");
    EXPECT_EQ(ads.calls()[0].arguments, (std::vector<std::string>{"1234", "567890", "111111"}));
    EXPECT_EQ(ads.calls()[1].arguments[0], "key");
    EXPECT_EQ(ads.calls()[1].arguments[1], "222222");
    // These two calls make the hidden banner visible again, so its absence after reset() is the
    // work of the reset and not of the earlier hideBanner.
    ads.resumeBanner();
    ads.showBanner();
    ads.reset();
    EXPECT_TRUE(ads.calls().empty());
    EXPECT_FALSE(ads.onScreen().banner);
    ads.showFullScreen("111111");
    EXPECT_FALSE(ads.onScreen().spot) << "the registration was forgotten too";
}

TEST(AdsSeamTest, TheGameTalksToThePlaceholdersUnlessAPlatformSetsItsOwn) {
    EXPECT_EQ(&eng::ads(), &eng::placeholderAds());
    PlaceholderAds other;
    eng::setAds(&other);
    EXPECT_EQ(&eng::ads(), &other);
    // Setting null brings the placeholders back. It also has to happen before the test ends, since
    // other is a local object and the global pointer would otherwise outlive it.
    eng::setAds(nullptr);
    EXPECT_EQ(&eng::ads(), &eng::placeholderAds());
}

}  // namespace
