// The title's advertisements against a real HTTP server on 127.0.0.1: the banner, the promotion
// button, the two own ads (whatever their downloads bring, in whichever order they arrive), the
// full-screen spot, and what leaving the title does to all of them.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/escape_title_scene.h"
#include "engine/ads/ads.h"
#include "engine/net/http_client.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "host/ad_config.h"
#include "support/image_bytes.h"
#include "support/local_http_server.h"
#include "app/launch_test.h"

namespace {

using eng::test::CannedResponse;
using eng::test::LocalHttpServer;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The paths the title requests for own ads 1 and 2. The routes given to serve() are keyed by them,
// so they have to match the game's exactly.
constexpr const char* kImage1 = "/originalad/img/brindlecad1.png";
constexpr const char* kImage2 = "/originalad/img/brindlecad2.png";
// The design area as floats; ad positions are fractions of it.
constexpr float kW = 854, kH = 480;

CannedResponse served(std::string body, int status = 200) { return eng::test::answer(status, std::move(body)); }
// The request is accepted but gets no answer, so it stays pending until the client gives it up;
// the server counts it in silentConnections().
CannedResponse never() { return eng::test::silence(); }

// Answers only once `path` has been asked for and answered.
CannedResponse heldUntil(CannedResponse r, std::string path) {
    // Lets a test fix the order of the answers by requesting `path` itself, with no sleeps or
    // guesses about timing.
    r.after = std::move(path);
    return r;
}

// Runs the headless game against a server that answers in real time. Call serve() before
// launchToTitle(), because the title starts its downloads when it opens.
class TitleAdsTest : public LaunchTest {
protected:
    // Clients that honour no_proxy then connect directly, so a proxy configured on the machine
    // does not catch the requests to 127.0.0.1.
    static void SetUpTestSuite() { ::setenv("no_proxy", "*", 1); }
    void TearDown() override {
        // The client stops first, while the server still exists: server_ is destroyed with the
        // fixture, after TearDown(). Resetting the address keeps it out of the next test.
        eng::httpClient().shutdown();
        ad_config::resetServer();
        LaunchTest::TearDown();
    }

    // Serves `routes` and points the game at the server.
    void serve(std::map<std::string, CannedResponse> routes) {
        // A failed ASSERT in here returns only from this helper; the calling test runs on.
        server_ = std::make_unique<LocalHttpServer>(std::move(routes));
        ASSERT_TRUE(ad_config::setServer(server_->url("")));
    }

    // Runs frames until `done`, for at most 5 s of real time (the answers come in real time).
    bool stepUntil(const std::function<bool()>& done) {
        // The limit is in clock time because headless frames can run much faster than the network
        // answers. The condition is tested before the deadline, so one that has just come true
        // still counts, and the 1 ms sleep leaves the server time to work.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool stepUntilAnswered() {
        // The count is also 0 before a request has been sent, so this makes sense only once the
        // title has opened. It drops for failed downloads as well as for good ones. Callers run
        // one more frame before they look at the buttons.
        return stepUntil([] { return eng::httpClient().pending() == 0; });
    }

    // Null means either that the title is not running or that it has no such ad, so a test that
    // expects null should know which scene is in front.
    eng::Node* ownAd(int tag) const { return title() ? title()->getChildByTag(tag) : nullptr; }
    std::vector<std::string> failures() const {
        std::vector<std::string> lines;
        // The Japanese text marks a failed image download. Other warnings are left out, so a count
        // of these lines is a count of failed ads.
        for (const std::string& line : log_->warnings)
            if (line.find("画像データ取得失敗") != std::string::npos) lines.push_back(line);
        return lines;
    }

    std::unique_ptr<LocalHttpServer> server_;
};

// fx and fy are fractions of the design area, while width and height are pixels of the picture
// before any scaling.
struct OwnAdPlace {
    int tag, z;
    float fx, fy;
    int width, height;  // of the served picture
};

// Own ad 1 and 2 from the design's placement table; the pictures are what the test serves.
constexpr OwnAdPlace kOwnAd1{18, 9, 0.08f, 0.9f, 150, 75};
// Its point is (0.2 * 854, 0.9 * 480) = (170.8, 432). The picture's size differs from ad 1's, so
// swapped downloads fail the size check.
constexpr OwnAdPlace kOwnAd2{19, 10, 0.2f, 0.9f, 90, 60};

// The place is split over two nodes: the menu stands at the ad's point and its single button at
// the menu's origin. The null checks are ASSERTs because the lines after them dereference the
// pointers.
void expectOwnAdAt(eng::Node* menu, const OwnAdPlace& place) {
    ASSERT_NE(menu, nullptr) << "no own ad with tag " << place.tag;
    EXPECT_EQ(menu->zOrder(), place.z);
    EXPECT_EQ(menu->position(), eng::Vec2(place.fx * kW, place.fy * kH)) << "the menu stands at the ad's point";
    ASSERT_EQ(menu->childCount(), 1u);
    auto* item = dynamic_cast<eng::MenuItemImage*>(menu->children()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->position(), eng::Vec2(0, 0)) << "the button at the menu's origin";
    ASSERT_NE(item->normalImage(), nullptr);
    ASSERT_NE(item->selectedImage(), nullptr);
    // Compares pointers: both states share one texture object, not two equal copies.
    EXPECT_EQ(item->normalImage()->texture(), item->selectedImage()->texture()) << "one picture for both states";
    EXPECT_EQ(item->normalImage()->texture()->size(), eng::Size(place.width, place.height))
        << "the downloaded picture";
    EXPECT_FALSE(item->normalImage()->texture()->isPlaceholder());
}

TEST_F(TitleAdsTest, BothDownloadsBecomeButtonsAtTheirPointsTagsAndZOrders) {
    serve({{kImage1, served(image_bytes::png(150, 75))}, {kImage2, served(image_bytes::png(90, 60))}});
    launchToTitle();
    ASSERT_TRUE(stepUntilAnswered());
    // One more frame after the last answer, so that its button is in place before the checks.
    step();
    expectOwnAdAt(ownAd(18), kOwnAd1);
    expectOwnAdAt(ownAd(19), kOwnAd2);
    EXPECT_EQ(game_state::snapshot()["ads"]["own"], nlohmann::json({18, 19}));
    EXPECT_TRUE(failures().empty()) << ::testing::PrintToString(failures());
}

TEST_F(TitleAdsTest, ImageTwoArrivingFirstStillGivesEachButtonItsOwnPlace) {
    // Image 1 waits for /release, which nothing but the test requests, so image 2 is sure to
    // arrive first.
    serve({{kImage1, heldUntil(served(image_bytes::png(150, 75)), "/release")},
           {kImage2, served(image_bytes::png(90, 60))},
           {"/release", served("go")}});
    launchToTitle();
    ASSERT_TRUE(stepUntil([&] { return ownAd(19) != nullptr; }));
    // The ads are added one by one as they arrive; neither waits for the other.
    EXPECT_EQ(ownAd(18), nullptr) << "image 1 is still held back";
    EXPECT_EQ(game_state::snapshot()["ads"]["own"], nlohmann::json({19}));
    eng::HttpRequest release;
    release.url = server_->url("/release");
    // Goes through the game's own client with an empty callback: only the arrival of the request
    // matters, since it frees image 1.
    eng::httpClient().get(release, {});
    ASSERT_TRUE(stepUntil([&] { return ownAd(18) != nullptr; }));
    expectOwnAdAt(ownAd(18), kOwnAd1);
    expectOwnAdAt(ownAd(19), kOwnAd2);
    EXPECT_EQ(game_state::snapshot()["ads"]["own"], nlohmann::json({18, 19}));
}

struct FailedDownload {
    const char* name;
    // A function, so the body is built when a test asks for it and not when the table is.
    std::function<CannedResponse()> answer;
    std::string logged;  // the start of the logged failure
    std::string because; // a part of its error text
};

const std::vector<FailedDownload>& failedDownloads() {
    // The cases separate the stages at which a download can fail. serverError sends a perfectly
    // good picture, so the status alone has to reject it. absurdSize and zeroWidth are refused for
    // the size they claim, while brokenPicture claims a good size but is cut off after 60 bytes.
    // overTheSizeCap is one byte over the limit, and its expected line starts without a status.
    static const std::vector<FailedDownload> cases = {
        {"notFound", [] { return served("<html>gone</html>", 404); }, "画像データ取得失敗 404 own ad 1 image: ", "HTTP 404"},
        {"serverError", [] { return served(image_bytes::png(150, 75), 500); }, "画像データ取得失敗 500 ", "HTTP 500"},
        {"garbage", [] { return served("garbage bytes, no picture at all"); }, "画像データ取得失敗 200 ", "not a PNG"},
        {"empty", [] { return served(""); }, "画像データ取得失敗 200 ", "(0 bytes)"},
        {"absurdSize", [] { return served(image_bytes::pngClaiming(100000, 100000)); }, "画像データ取得失敗 200 ",
         "100000 x 100000"},
        {"zeroWidth", [] { return served(image_bytes::pngClaiming(0, 40)); }, "画像データ取得失敗 200 ", "0 x 40"},
        {"brokenPicture", [] { return served(image_bytes::png(150, 75).substr(0, 60)); }, "画像データ取得失敗 200 ",
         "cannot be decoded"},
        {"overTheSizeCap", [] { return served(std::string(kMaxOwnAdBytes + 1, 'x')); }, "画像データ取得失敗 ",
         "body exceeds"},
    };
    return cases;
}

class FailedDownloadTest : public TitleAdsTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, IsLoggedAndLeavesTheTitleWithoutThatAdAndWorking) {
    // Only image 1 fails. Image 2 shows that one bad download does not take the other ad with it.
    serve({{kImage1, GetParam().answer()}, {kImage2, served(image_bytes::png(90, 60))}});
    launchToTitle();
    ASSERT_TRUE(stepUntilAnswered());
    step();
    EXPECT_EQ(ownAd(18), nullptr);
    expectOwnAdAt(ownAd(19), kOwnAd2);
    ASSERT_EQ(failures().size(), 1u) << ::testing::PrintToString(log_->warnings);
    // rfind(text, 0) looks at position 0 only, so this is a starts-with test.
    EXPECT_EQ(failures()[0].rfind(GetParam().logged, 0), 0u) << failures()[0];
    EXPECT_THAT(failures()[0], HasSubstr(GetParam().because));
    EXPECT_TRUE(press("continue")) << "the title's own buttons still work";
    // Any scene beyond the title will do; which one continue leads to is not the point here.
    EXPECT_TRUE(stepUntilScene("SplashScene") || isRoomScene(sceneName()) || isOutlineScene(sceneName()));
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedDownloadTest, ::testing::ValuesIn(failedDownloads()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleAdsTest, ARefusedConnectionIsLoggedWithoutNamingTheServer) {
    // Nothing listens on this port, so the connection is refused at once and no HTTP status ever
    // exists; the log shows 0 in its place.
    const std::string server = "http://127.0.0.1:" + std::to_string(eng::test::closedPort());
    ASSERT_TRUE(ad_config::setServer(server));
    launchToTitle();
    ASSERT_TRUE(stepUntilAnswered());
    step();
    EXPECT_EQ(ownAd(18), nullptr);
    EXPECT_EQ(ownAd(19), nullptr);
    ASSERT_EQ(failures().size(), 2u) << ::testing::PrintToString(log_->warnings);
    for (const std::string& line : failures()) {
        EXPECT_EQ(line.rfind("画像データ取得失敗 0 ", 0), 0u) << line;
        EXPECT_THAT(line, ::testing::Not(HasSubstr("127.0.0.1"))) << line;
    }
    // The failure lines may not contain even the bare host. The rest of both logs is searched for
    // the full address with its port.
    for (const auto* lines : {&log_->warnings, &log_->debug})
        for (const std::string& line : *lines) EXPECT_THAT(line, ::testing::Not(HasSubstr(server))) << line;
    EXPECT_TRUE(press("start"));
}

TEST_F(TitleAdsTest, WithoutAServerNoRequestIsSentAndTheTitleWorksAsUsual) {
    serve({{kImage1, served(image_bytes::png(150, 75))}, {kImage2, served(image_bytes::png(90, 60))}});
    // The server keeps running while the game loses its address, so answered() can prove that no
    // request reached it.
    ASSERT_TRUE(ad_config::setServer(""));
    launchToTitle();
    stepSeconds(0.5);
    EXPECT_EQ(eng::httpClient().pending(), 0u);
    EXPECT_EQ(server_->answered(), 0);
    EXPECT_EQ(ownAd(18), nullptr);
    EXPECT_TRUE(failures().empty());
    EXPECT_TRUE(game_state::snapshot()["ads"]["banner"].get<bool>());
    EXPECT_TRUE(press("start"));
}

TEST_F(TitleAdsTest, WhileAnAnswerNeverComesTheTitleWorksAndLeavingItDropsTheRequestAndTheScene) {
    serve({{kImage1, never()}, {kImage2, never()}});
    launchToTitle();
    // Waits until both requests have reached the server; leaving earlier could cancel them before
    // they were sent.
    ASSERT_TRUE(stepUntil([&] { return server_->silentConnections() == 2; }));
    // This reference keeps the title alive after the director lets it go, so its count and
    // children can still be read. A count of 1 at the end means that no download callback still
    // holds the scene.
    eng::RefPtr<EscapeTitleScene> left(title());
    ASSERT_TRUE(left);
    EXPECT_EQ(eng::httpClient().pending(), 2u);
    ASSERT_TRUE(press("continue"));
    // The end of the transition is awaited too, because a running fade can still hold the scene it
    // is leaving.
    ASSERT_TRUE(stepUntil([&] { return !title() && !eng::Director::instance().isTransitioning(); }));
    step();
    EXPECT_EQ(eng::httpClient().pending(), 0u) << "the downloads were cancelled with the title";
    // The server notices the closed connections in real time, so this has to be waited for and
    // cannot be checked at once.
    EXPECT_TRUE(stepUntil([&] { return server_->silentConnections() == 0; })) << "their connections were closed";
    EXPECT_EQ(left->refCount(), 1) << "nothing but this test holds the title that was left";
    EXPECT_EQ(left->getChildByTag(18), nullptr);
}

TEST_F(TitleAdsTest, ALateAnswerNeverTouchesATitleThatWasLeft) {
    serve({{kImage1, heldUntil(served(image_bytes::png(150, 75)), "/release")},
           {kImage2, heldUntil(served(image_bytes::png(90, 60)), "/release")},
           {"/release", served("go")}});
    launchToTitle();
    // Keeps the left title readable, so a button added to it by a late answer would be found.
    eng::RefPtr<EscapeTitleScene> left(title());
    ASSERT_TRUE(press("continue"));
    ASSERT_TRUE(stepUntil([&] { return !title() && !eng::Director::instance().isTransitioning(); }));
    eng::HttpRequest release;
    release.url = server_->url("/release");
    // Frees both images only now, when the title is gone. The extra 0.2 s of frames gives a late
    // callback its chance to run, and the empty failure list shows that a cancelled download is
    // not logged as a failed one.
    eng::httpClient().get(release, {});
    ASSERT_TRUE(stepUntilAnswered());
    stepSeconds(0.2);
    EXPECT_EQ(left->getChildByTag(18), nullptr);
    EXPECT_EQ(left->getChildByTag(19), nullptr);
    EXPECT_TRUE(failures().empty());
}

TEST_F(TitleAdsTest, TappingAnOwnAdOpensItsLinkAndLeavesTheTitleAsItIs) {
    serve({{kImage1, served(image_bytes::png(150, 75))}, {kImage2, served(image_bytes::png(90, 60))}});
    launchToTitle();
    ASSERT_TRUE(stepUntilAnswered());
    step();
    // Ad 2 is tapped first, so the order of the recorded links shows that each button opens its
    // own.
    ASSERT_TRUE(press("ad2"));
    ASSERT_TRUE(press("ad1"));
    const std::string base = server_->url("");
    EXPECT_EQ(eng::hostRequests().links, (std::vector<std::string>{base + "/originalad/brindlec/android/ad2/",
                                                                    base + "/originalad/brindlec/android/ad1/"}));
    EXPECT_EQ(sceneName(), "EscapeTitleScene");
    EXPECT_TRUE(game_state::snapshot()["ads"]["banner"].get<bool>()) << "the title did not change";
}

// Own ads of any size: each fits its box about its point (0.12 of the window wide, reaching the top),
// scaled as a whole, and the title's buttons keep their taps; the ad still opens its link.
struct LargeAd {
    const char* name;
    int width, height;
};

void PrintTo(const LargeAd& ad, std::ostream* os) { *os << ad.name; }

class LargeOwnAdTest : public TitleAdsTest, public ::testing::WithParamInterface<LargeAd> {};

// Both ads get the same picture, so each size is tried at both points.
TEST_P(LargeOwnAdTest, FitsItsBoxAndLeavesTheTitleButtonsTheirTaps) {
    const std::string picture = image_bytes::png(GetParam().width, GetParam().height);
    serve({{kImage1, served(picture)}, {kImage2, served(picture)}});
    launchToTitle();
    ASSERT_TRUE(stepUntilAnswered());
    step();
    for (const OwnAdPlace& place : {kOwnAd1, kOwnAd2}) {
        ASSERT_NE(ownAd(place.tag), nullptr);
        // For ad 1 the box runs from 68.32 - 51.24 = 17.08 to 119.56 across and from 384 to 480
        // upwards. The 0.01 allows for float rounding.
        const eng::Rect box = ownAd(place.tag)->children()[0]->worldBoundingBox();
        EXPECT_GE(box.origin.x, place.fx * kW - 0.06f * kW - 0.01f) << place.tag;
        EXPECT_LE(box.origin.x + box.size.width, place.fx * kW + 0.06f * kW + 0.01f) << place.tag;
        EXPECT_GE(box.origin.y, 0.8f * kH - 0.01f) << place.tag;
        EXPECT_LE(box.origin.y + box.size.height, kH + 0.01f) << place.tag;
        // The proportions may be off by 1%: a picture of 2048 x 64 has a ratio of 32, so 31.68 to
        // 32.32 passes.
        const float wide = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        EXPECT_NEAR(box.size.width / box.size.height, wide, wide * 0.01f) << "scaled as a whole";
    }
    // The order matters: promotion and ad 1 are tapped before start leaves the title, and the
    // single link from ad 1 is the count that start must not raise.
    ASSERT_TRUE(press("promotion"));
    EXPECT_EQ(eng::hostRequests().promotions, 1);
    ASSERT_TRUE(press("ad1"));
    ASSERT_EQ(eng::hostRequests().links.size(), 1u) << "the ad still opens its link";
    ASSERT_TRUE(press("start"));
    step();
    EXPECT_EQ(eng::hostRequests().links.size(), 1u) << "a tap on start opened an ad";
    // Start may open the hand-over scene, the outline or a question over the title; each proves
    // that the tap reached the button.
    EXPECT_TRUE(stepUntilScene("SplashScene") || isOutlineScene(sceneName()) ||
                !game_state::snapshot()["overlays"].empty())
        << "start did not start: " << sceneName();
}

// Even 150 x 75 is too wide for a box of 102.48, so it shrinks to at most 0.683 of its size, about
// 102.48 x 51.24. The wide and tall pictures make width and height the limit in turn.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeOwnAdTest,
                         ::testing::Values(LargeAd{"largest", 2048, 2048}, LargeAd{"square_1200", 1200, 1200},
                                           LargeAd{"wide", 2048, 64}, LargeAd{"tall", 40, 2048},
                                           LargeAd{"a_little_large", 150, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleAdsTest, ThePromotionButtonAsksTheHostForItsWall) {
    // No server is set: with a promotion wall on the host, the button does not depend on one.
    launchToTitle();
    eng::Node* menu = title()->getChildByTag(EscapeTitleScene::kPromotionMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->zOrder(), 8);
    ASSERT_EQ(menu->childCount(), 1u);
    auto* item = dynamic_cast<eng::MenuItemImage*>(menu->children()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->normalImage()->texture()->name(), "titlebutton3.png");
    EXPECT_EQ(item->selectedImage()->texture()->name(), "titlebutton3.png");
    // The centre in world coordinates, (717.36, 38.4), takes in the menu's position as well as the
    // button's own.
    EXPECT_EQ(item->worldBoundingBox().center(), eng::Vec2(0.84f * kW, 0.08f * kH));
    ASSERT_TRUE(press("promotion"));
    EXPECT_EQ(eng::hostRequests().promotions, 1);
    EXPECT_EQ(game_state::snapshot()["host"]["promotion"], 1);
    EXPECT_EQ(sceneName(), "EscapeTitleScene");
}

// A host with no promotion wall (the desktop's, the page's): the button is there only with a page to
// open, and then opens it.
TEST_F(TitleAdsTest, WithoutAPromotionWallTheButtonOpensThePromotionPageOrIsNotThere) {
    // Set before the launch, because the title decides about the button while it is being built.
    host_.promotionWall = false;
    launchToTitle();
    EXPECT_EQ(title()->getChildByTag(EscapeTitleScene::kPromotionMenuTag), nullptr) << "no server: nowhere to lead";
    EXPECT_FALSE(press("promotion"));

    // Nothing has to answer at this address: opening a link is only recorded in hostRequests().
    ASSERT_TRUE(ad_config::setServer("http://127.0.0.1:9"));
    // The title on screen was built without an address, so a new one is needed to get the button.
    eng::Director::instance().replaceScene(EscapeTitleScene::scene(), 0);
    ASSERT_TRUE(stepUntilScene("EscapeTitleScene"));
    // The old title has the same name, so the wait above can end on it; these frames let the new
    // one take over.
    step(30);
    ASSERT_NE(title()->getChildByTag(EscapeTitleScene::kPromotionMenuTag), nullptr);
    ASSERT_TRUE(press("promotion"));
    EXPECT_EQ(eng::hostRequests().promotions, 0) << "no wall is asked for";
    EXPECT_EQ(eng::hostRequests().links, std::vector<std::string>{"http://127.0.0.1:9/originalad/brindlec/apps/"});
}

}  // namespace
