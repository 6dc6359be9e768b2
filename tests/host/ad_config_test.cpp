// The own-ad server of a run: which values name one, how they become addresses, and that the build's
// settings stay out of messages.
#include "host/ad_config.h"

#include <gtest/gtest.h>

#include "host/own_ads.h"

namespace {

// One value handed to setServer, with its expected result. For a refused value the third field is
// nullptr, as the test then expects the earlier server and never reads it.
struct ServerValue {
    const char* value;
    bool accepted;
    const char* server;  // what server() then is
};

constexpr ServerValue kServerValues[] = {
    {"http://127.0.0.1:8123", true, "http://127.0.0.1:8123"},
    {"http://127.0.0.1:8123/", true, "http://127.0.0.1:8123"},
    {"https://ads.example.net", true, "https://ads.example.net"},
    {"HTTP://Ads.Example.NET:80", true, "HTTP://Ads.Example.NET:80"},
    {"ads.example.net", true, "http://ads.example.net"},
    {"localhost:9000", true, "http://localhost:9000"},
    {"", true, ""},
    {"ftp://ads.example.net", false, nullptr},
    {"file:///etc/passwd", false, nullptr},
    {"http://ads.example.net/path", false, nullptr},
    {"http://user@ads.example.net", false, nullptr},
    {"http://ads.example.net?x=1", false, nullptr},
    {"http://ads.example.net:123456", false, nullptr},
    {"http://ads example.net", false, nullptr},
    {"http://ads.example.net\n", false, nullptr},
    {"http://", false, nullptr},
    {"http://ads.example.net:", false, nullptr},
    {"xttp://ads.example.net", false, nullptr},
    {"http://:80", false, nullptr},
};

class ServerValueTest : public testing::TestWithParam<ServerValue> {
protected:
    // The server is state shared by the whole process, so it is put back after every case;
    // otherwise the last value set would leak into later tests.
    void TearDown() override { ad_config::resetServer(); }
};

TEST_P(ServerValueTest, IsTakenOnlyWhenItNamesAServerAndKeepsTheOldOneOtherwise) {
    const ServerValue& v = GetParam();
    // A known server is set first, so that a refused value can be seen to leave it in place.
    ASSERT_TRUE(ad_config::setServer("http://before.example.net"));
    EXPECT_EQ(ad_config::setServer(v.value), v.accepted) << v.value;
    EXPECT_EQ(ad_config::server(), v.accepted ? v.server : "http://before.example.net");
}

INSTANTIATE_TEST_SUITE_P(Values, ServerValueTest, testing::ValuesIn(kServerValues));

class AdConfigTest : public testing::Test {
protected:
    void TearDown() override { ad_config::resetServer(); }
};

TEST_F(AdConfigTest, AddressesAreTheServerFollowedByThePathOrNothingWithoutAServer) {
    // Set with a trailing slash on purpose: the paths begin with one, so keeping both would give
    // "8123//originalad".
    ASSERT_TRUE(ad_config::setServer("http://127.0.0.1:8123/"));
    EXPECT_EQ(ad_config::address("/originalad/brindlec/help/"), "http://127.0.0.1:8123/originalad/brindlec/help/");
    EXPECT_EQ(ownAdLink(kOwnAds[1]), "http://127.0.0.1:8123/originalad/brindlec/android/ad2/");
    // Without a server the result is empty, not the bare path.
    ASSERT_TRUE(ad_config::setServer(""));
    EXPECT_EQ(ad_config::address("/originalad/brindlec/help/"), "");
    EXPECT_EQ(ownAdLink(kOwnAds[0]), "");
}

TEST_F(AdConfigTest, TheBuildsServerComesBackAfterARunsOwn) {
    // Read before the override and compared afterwards, so the test holds whatever server the
    // build was given.
    const std::string built = ad_config::server();
    ASSERT_TRUE(ad_config::setServer("http://elsewhere.example.net"));
    ad_config::resetServer();
    EXPECT_EQ(ad_config::server(), built);
}

TEST_F(AdConfigTest, MessagesShowTheServerOnlyAsAWord) {
    ASSERT_TRUE(ad_config::setServer("http://127.0.0.1:8123"));
    // The host is replaced even where it stands apart from its port, which stays readable; in the
    // next message host and port stand together and become one word.
    EXPECT_EQ(withoutServer("Failed to connect to 127.0.0.1 port 8123 after 0 ms: Couldn't connect to server"),
              "Failed to connect to (ad server) port 8123 after 0 ms: Couldn't connect to server");
    EXPECT_EQ(withoutServer("Could not resolve host: 127.0.0.1:8123"), "Could not resolve host: (ad server)");
    ASSERT_TRUE(ad_config::setServer(""));
    EXPECT_EQ(withoutServer("HTTP 404"), "HTTP 404");
}

// The design's own-ad table: paths, points, tags and z-orders.
TEST(OwnAdTableTest, HoldsTheTwoAdsOfTheDesign) {
    // Asserted, since the lines below index both rows.
    ASSERT_EQ(std::size(kOwnAds), 2u);
    EXPECT_STREQ(kOwnAds[0].imagePath, "/originalad/img/brindlecad1.png");
    EXPECT_STREQ(kOwnAds[1].imagePath, "/originalad/img/brindlecad2.png");
    EXPECT_STREQ(kOwnAds[0].linkPath, "/originalad/brindlec/android/ad1/");
    EXPECT_STREQ(kOwnAds[1].linkPath, "/originalad/brindlec/android/ad2/");
    EXPECT_EQ(kOwnAds[0].tag, 18);
    EXPECT_EQ(kOwnAds[1].tag, 19);
    EXPECT_EQ(kOwnAds[0].z, 9);
    EXPECT_EQ(kOwnAds[1].z, 10);
    EXPECT_STREQ(kOwnAds[0].scriptName, "ad1");
    EXPECT_STREQ(kOwnAds[1].scriptName, "ad2");
}

}  // namespace
