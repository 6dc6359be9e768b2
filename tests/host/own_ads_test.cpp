// An own ad's button from a finished download, and the downloads of one screen.
#include "host/own_ads.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "host/ad_config.h"
#include "support/image_bytes.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"

namespace {

// A successful response made in memory, so the button tests need no server. A test that wants a
// failure changes the status afterwards.
eng::HttpResponse answered(std::string body) {
    eng::HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

struct Picture {
    const char* name;
    long width, height;
    // The refused sizes use a header alone: a picture with no width or height cannot be drawn, and
    // the limit has to act on the claimed size.
    bool real;    // a whole picture of that size; else only a header that claims it
    bool usable;
};

// At most 2048 pixels a side, at least one.
constexpr Picture kPictures[] = {
    {"onePixel", 1, 1, true, true},
    {"widest", 2048, 4, true, true},
    {"highest", 4, 2048, true, true},
    {"tooWide", 2049, 4, false, false},
    {"tooHigh", 4, 2049, false, false},
    {"noWidth", 0, 4, false, false},
    {"noHeight", 4, 0, false, false},
};

class OwnAdPictureTest : public testing::TestWithParam<Picture> {
protected:
    eng::HeadlessPlatform platform;
    LogCapture log;
};

// A refused picture gives no menu and exactly one warning, an accepted one a menu and no warning.
// The pairs 2048 and 2049 pin the upper limit on each side, 1 and 0 the lower one.
TEST_P(OwnAdPictureTest, IsUsedOnlyWithinTheSizeLimits) {
    const Picture& p = GetParam();
    const std::string bytes = p.real ? image_bytes::png(p.width, p.height)
                                     : image_bytes::pngClaiming(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height));
    eng::RefPtr<eng::Menu> menu(makeOwnAdButton(kOwnAds[0], answered(bytes), {}));
    ASSERT_EQ(static_cast<bool>(menu), p.usable);
    EXPECT_EQ(log.warnings.size(), p.usable ? 0u : 1u) << ::testing::PrintToString(log.warnings);
    if (!menu) return;
    EXPECT_EQ(menu->tag(), 18);
    // The button is the menu's first child. Its texture must have the picture's own size, so 2048
    // by 4 stays 2048 by 4.
    auto* item = dynamic_cast<eng::MenuItemImage*>(menu->children()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->normalImage()->texture()->size(), eng::Size(p.width, p.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OwnAdPictureTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OwnAdButtonTest, OnlyAStatusOf200Counts) {
    eng::HeadlessPlatform platform;
    LogCapture log;
    // The body is a picture that would be accepted with status 200, so the status alone can be the
    // reason for refusing it.
    eng::HttpResponse partial = answered(image_bytes::png(10, 10));
    partial.status = 203;  // a success to HTTP, but not the picture itself
    EXPECT_EQ(makeOwnAdButton(kOwnAds[1], partial, {}), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    // The log counts ads from 1, so kOwnAds[1] appears as "own ad 2". The message names the ad and
    // leaves out its address.
    EXPECT_EQ(log.warnings[0], "画像データ取得失敗 203 own ad 2 image: HTTP 203");
}

TEST(OwnAdButtonTest, TappingItRunsTheAdsHandler) {
    eng::HeadlessPlatform platform;
    int taps = 0;
    eng::RefPtr<eng::Menu> menu(makeOwnAdButton(kOwnAds[0], answered(image_bytes::png(10, 10)), [&](eng::Node*) { ++taps; }));
    ASSERT_TRUE(menu);
    // Activates the item directly, so the test covers the handler's wiring and not the hit area.
    static_cast<eng::MenuItem*>(menu->children()[0].get())->activate();
    EXPECT_EQ(taps, 1);
}

class OwnAdDownloadsTest : public testing::Test {
protected:
    // Keeps a proxy set in the environment from taking the requests meant for the local server. It
    // is set once, before the first test of the suite sends anything.
    static void SetUpTestSuite() { ::setenv("no_proxy", "*", 1); }
    // The client is shut down here because the server member is destroyed only after TearDown(),
    // so no request outlives the server it talks to.
    void TearDown() override {
        eng::httpClient().shutdown();
        ad_config::resetServer();
    }
    // The first ad's image gets no answer, which keeps its request in flight; the second ad's path
    // is not listed and gets a 404.
    eng::test::LocalHttpServer server{{{kOwnAds[0].imagePath, eng::test::silence()}}};
};

TEST_F(OwnAdDownloadsTest, WithoutAServerNothingIsSent) {
    ASSERT_TRUE(ad_config::setServer(""));
    OwnAdDownloads downloads;
    int calls = 0;
    EXPECT_FALSE(downloads.request(kOwnAds[0], [&](const eng::HttpResponse&) { ++calls; }));
    EXPECT_EQ(downloads.inFlight(), 0u);
    EXPECT_EQ(eng::httpClient().pending(), 0u);
}

// Two ways to drop a request are covered: cancelAll() for the first pair, then the destructor at
// the end of the block for one more. The downloads' own count and the client's must fall together,
// and no handler may run.
TEST_F(OwnAdDownloadsTest, CancellingOrDestroyingThemDropsWhatIsOnItsWay) {
    ASSERT_TRUE(ad_config::setServer(server.url("")));
    int calls = 0;
    {
        OwnAdDownloads downloads;
        EXPECT_TRUE(downloads.request(kOwnAds[0], [&](const eng::HttpResponse&) { ++calls; }));
        EXPECT_TRUE(downloads.request(kOwnAds[1], [&](const eng::HttpResponse&) { ++calls; }));
        EXPECT_EQ(downloads.inFlight(), 2u);
        EXPECT_EQ(eng::httpClient().pending(), 2u);
        downloads.cancelAll();
        EXPECT_EQ(downloads.inFlight(), 0u);
        EXPECT_EQ(eng::httpClient().pending(), 0u);
        // The object can still be used after cancelAll().
        EXPECT_TRUE(downloads.request(kOwnAds[0], [&](const eng::HttpResponse&) { ++calls; }));
    }
    EXPECT_EQ(eng::httpClient().pending(), 0u) << "gone with the downloads";
    EXPECT_EQ(calls, 0);
}

TEST_F(OwnAdDownloadsTest, AnAnsweredDownloadIsNoLongerInFlight) {
    ASSERT_TRUE(ad_config::setServer(server.url("")));
    OwnAdDownloads downloads;
    std::optional<long> status;
    ASSERT_TRUE(downloads.request(kOwnAds[1], [&](const eng::HttpResponse& r) { status = r.status; }));
    // The answer has to have arrived before poll() is called, or there would be nothing to deliver
    // yet.
    ASSERT_TRUE(eng::httpClient().waitForAnswers());
    eng::httpClient().poll();
    // An error status reaches the handler as well. The optional starts empty, so a handler that
    // never ran would fail here too.
    EXPECT_EQ(status, 404) << "the server knows only image 1";
    EXPECT_EQ(downloads.inFlight(), 0u);
}

}  // namespace
