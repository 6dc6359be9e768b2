// The host seam: the three things the phone's host activity does for the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

class Host {
public:
    virtual ~Host() = default;
    // The OS API level; nullopt when the host cannot answer (no such method).
    virtual std::optional<int> apiLevel() = 0;
    // Opens a web address (UTF-8); false when the host refused or could not.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void showPromotionWall() = 0;
    // Whether showPromotionWall shows anything: a phone's host has a wall; a desktop's or a page's
    // has none.
    virtual bool hasPromotionWall() const { return false; }
};

// Records every call and opens nothing: headless runs and tests.
class RecordingHost : public Host {
public:
    struct Call {
        std::string method;  // "apiLevel", "openUrl", "showPromotionWall"
        std::string argument;
    };
    std::optional<int> level = 30;  // nullopt acts like a host without the method
    bool promotionWall = true;      // it stands for a phone's host, which has one

    std::optional<int> apiLevel() override {
        calls.push_back({"apiLevel", ""});
        return level;
    }
    bool openUrl(const std::string& url) override {
        calls.push_back({"openUrl", url});
        return true;
    }
    void showPromotionWall() override { calls.push_back({"showPromotionWall", ""}); }
    bool hasPromotionWall() const override { return promotionWall; }

    std::vector<Call> calls;
};

// What the game asked the host for since the engine was last reset, whatever the host did with it.
struct HostRequests {
    std::vector<std::string> links;  // the addresses it asked to open, oldest first
    int promotions = 0;              // how many times it asked for the promotion wall
};
HostRequests& hostRequests();

Host& host();
// Not owned; null restores a recording host.
void setHost(Host* host);

}  // namespace eng
