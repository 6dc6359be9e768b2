// The host seam in a browser: the OS API level the desktop answers too, web links opened in a new
// tab of the browser, the promotion wall only noted (a phone's host shows it).
#pragma once

#include "engine/host/host.h"

namespace eng {

class WebHost : public Host {
public:
    // What the game reads as the phone's OS version (the label font rule depends on it).
    static constexpr int kApiLevel = 30;

    std::optional<int> apiLevel() override { return kApiLevel; }
    // Opens only http and https addresses (DesktopHost::isWebAddress), in a new tab that cannot reach
    // back into the page; false for any other address.
    bool openUrl(const std::string& url) override;
    void showPromotionWall() override;
};

}  // namespace eng
