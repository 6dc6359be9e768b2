// The host seam on a desktop: a configured OS API level, web links opened in the user's browser,
// the promotion wall only noted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace eng {

class DesktopHost : public Host {
public:
    // Starts a program with these arguments (argv[0] is looked up on PATH); true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // `apiLevel` is what the game reads as the phone's OS version (the label font rule depends on it).
    explicit DesktopHost(int apiLevel = 30, Spawner spawner = spawnDetached);

    std::optional<int> apiLevel() override { return apiLevel_; }
    // Opens only http and https addresses, with xdg-open and the address as its one argument; false
    // for any other address or when xdg-open cannot start.
    bool openUrl(const std::string& url) override;
    void showPromotionWall() override;

    int promotionWallRequests() const { return promotionWallRequests_; }

    // Whether an address may be handed to the browser: http:// or https://, no spaces or control characters.
    static bool isWebAddress(const std::string& url);
    // posix_spawnp without a shell; a thread reaps the child.
    static bool spawnDetached(const std::vector<std::string>& argv);

private:
    int apiLevel_;
    Spawner spawner_;
    int promotionWallRequests_ = 0;
};

}  // namespace eng
