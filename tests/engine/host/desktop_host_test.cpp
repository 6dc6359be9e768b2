/*
 * Checks how the desktop host opens web addresses, answers the API level and counts promotion wall
 * requests. A recording spawner is passed to the host in place of a real one, so the tests see the
 * exact argument list and no browser starts. Only the last test calls the real spawning function,
 * with input it must refuse.
 */
#include "engine/host/desktop_host.h"

#include <gtest/gtest.h>

namespace {

using eng::DesktopHost;

struct Spawned {
    std::vector<std::vector<std::string>> calls;
    bool succeed = true;
    // The returned function points back to this object, so a Spawned must outlive the host that
    // was given its spawner.
    DesktopHost::Spawner spawner() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return succeed;
        };
    }
};

// The scheme is matched without regard to case and something must follow it. Blanks and control
// characters refuse the address wherever they stand. An accepted address is handed over unchanged,
// as a single argument.
TEST(DesktopHost, OpensOnlyWebAddressesWithXdgOpenAsOneArgument) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/", true},
        {"https://example.com/hint?page=3&x=$(reboot)", true},  // no shell sees it
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://例え.jp/ヒント", true},
        {"", false},
        {"http://", false},
        {"ftp://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.com", false},
        {" https://example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"https://example.com/\x7f", false},
    };
    for (auto [url, opens] : cases) {
        // A new recorder for each address, so calls from an earlier case cannot count for this
        // one.
        Spawned spawned;
        DesktopHost host(30, spawned.spawner());
        EXPECT_EQ(host.openUrl(url), opens) << url;
        if (!opens) {
            EXPECT_TRUE(spawned.calls.empty()) << url;
            continue;
        }
        ASSERT_EQ(spawned.calls.size(), 1u) << url;
        EXPECT_EQ(spawned.calls[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(DesktopHost, ReportsABrowserThatCannotStart) {
    Spawned spawned;
    spawned.succeed = false;
    DesktopHost host(30, spawned.spawner());
    EXPECT_FALSE(host.openUrl("https://example.com/"));
}

TEST(DesktopHost, AnswersTheConfiguredApiLevelAndNotesThePromotionWall) {
    Spawned spawned;
    EXPECT_EQ(DesktopHost(30, spawned.spawner()).apiLevel(), 30);
    DesktopHost old(18, spawned.spawner());
    EXPECT_EQ(old.apiLevel(), 18);
    old.showPromotionWall();
    old.showPromotionWall();
    EXPECT_EQ(old.promotionWallRequests(), 2);
    // Promotion wall requests are counted but start no program.
    EXPECT_TRUE(spawned.calls.empty());
}

TEST(DesktopHost, SpawnerRefusesAProgramThatDoesNotExist) {
    EXPECT_FALSE(DesktopHost::spawnDetached({"escape1-no-such-program-anywhere"}));
    EXPECT_FALSE(DesktopHost::spawnDetached({}));
}

}  // namespace
