/*
 * Calls the static methods of the two host services with a recording host in place and checks what
 * reaches that host and what is logged. The services take no host argument, so the fixture
 * installs the host and a log sink globally before each test and removes them afterwards. A test
 * makes its call, then reads host_.calls for the requests and log_ for the lines. The last test
 * needs neither and compares the activity class with the build's setting.
 */
#include "host/host_bridge.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "host/host_config.h"

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    // The level drops to Debug so that low-level lines reach the sink too. The old level is read
    // first, as TearDown() has to put it back.
    void SetUp() override {
        oldLevel_ = eng::log::level();
        eng::log::setLevel(eng::LogLevel::Debug);
        eng::log::setSink([this](eng::LogLevel, const std::string& line) { log_.push_back(line); });
        eng::setHost(&host_);
    }
    // The global host pointer and the sink both refer to this fixture, so they must be cleared
    // before its members are destroyed.
    void TearDown() override {
        eng::setHost(nullptr);
        eng::log::setSink({});
        eng::log::setLevel(oldLevel_);
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& call : host_.calls) out.push_back(call.method);
        return out;
    }
    // Matches a whole line exactly, not a part of one.
    bool logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

    eng::RecordingHost host_;
    std::vector<std::string> log_;
    eng::LogLevel oldLevel_ = eng::LogLevel::Warning;
};

// A host that answers 0 and one with no answer at all give the same result, 0; 19 comes back as
// 19.
TEST_F(HostBridgeTest, AndroidVersionCheckAnswersTheHostsLevelOrZero) {
    for (std::optional<int> level : {std::optional<int>(18), std::optional<int>(19), std::optional<int>(30),
                                     std::optional<int>(0), std::optional<int>()}) {
        SCOPED_TRACE(level ? std::to_string(*level) : "no such method");
        host_.level = level;
        EXPECT_EQ(OriginalAndroidService::androidVersionCheck(), level.value_or(0));
    }
    EXPECT_EQ(methods(), std::vector<std::string>(5, "apiLevel")) << "the host is asked afresh every time";
}

// The address mixes raw Japanese text with an escaped part, so decoding or escaping it on the way
// would change the bytes.
TEST_F(HostBridgeTest, OriginalAdPassesTheAddressAsUtf8AndLogsIt) {
    const std::string url = "https://例え.テスト/広告?名前=脱出&q=%E8%84%B1";
    OriginalAndroidService::originalAd(url.c_str());
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0].method, "openUrl");
    EXPECT_EQ(host_.calls[0].argument, url) << "byte for byte";
    EXPECT_TRUE(logged("url：" + url));
}

TEST_F(HostBridgeTest, OriginalAdHandsOverAnyAddressForTheHostToJudge) {
    // The host decides what it opens (the desktop opens only web addresses); the bridge adds nothing.
    for (const std::string url : {"http://127.0.0.1/", "file:///etc/passwd", "javascript:alert(1)", "", "%s%n"}) {
        host_.calls.clear();
        OriginalAndroidService::originalAd(url.c_str());
        ASSERT_EQ(host_.calls.size(), 1u) << url;
        EXPECT_EQ(host_.calls[0].argument, url);
        EXPECT_TRUE(logged("url：" + url)) << url;
    }
}

// The log line is the same as for an empty address, so only the absence of a call tells the two
// apart.
TEST_F(HostBridgeTest, OriginalAdWithoutAnAddressOpensNothing) {
    OriginalAndroidService::originalAd(nullptr);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(logged("url："));
}

TEST_F(HostBridgeTest, AppliPromotionAdAsksForThePromotionWall) {
    AppliPromotionService::appliPromotionAd();
    AppliPromotionService::appliPromotionAd();
    EXPECT_EQ(methods(), (std::vector<std::string>{"showPromotionWall", "showPromotionWall"}));
}

struct HostCall {
    const char* method;
    const char* descriptor;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*call)();
};

// The host activity's three static methods, by name and descriptor.
const HostCall kHostMethods[] = {
    {"androidVersionCheck", "()I", [] { OriginalAndroidService::androidVersionCheck(); }},
    {"originalAd", "(Ljava/lang/String;)V", [] { OriginalAndroidService::originalAd("https://example.org/"); }},
    {"appliPromotionAd", "()V", [] { AppliPromotionService::appliPromotionAd(); }},
};

TEST_F(HostBridgeTest, EachServiceNamesItsMethodOnTheConfiguredActivityClass) {
    for (const HostCall& row : kHostMethods) {
        SCOPED_TRACE(row.method);
        // Cleared for each row, so a line from an earlier row cannot satisfy this one. The
        // expected line joins class, method and descriptor, ending for instance in
        // ".androidVersionCheck()I".
        log_.clear();
        row.call();
        EXPECT_TRUE(logged(std::string("host ") + host_config::kHostActivityClass + "." + row.method + row.descriptor))
            << ::testing::PrintToString(log_);
    }
}

TEST(HostConfigTest, TheBuildSuppliesTheActivityClass) {
    EXPECT_STREQ(host_config::kHostActivityClass, ESCAPE1_HOST_ACTIVITY_CLASS);
    EXPECT_STRNE(host_config::kHostActivityClass, "");
    EXPECT_EQ(std::string(host_config::kHostActivityClass).find('.'), std::string::npos)
        << "a class path uses '/' between its parts";
}

}  // namespace
