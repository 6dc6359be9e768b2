// The maker's own ads on the title screen: two images downloaded from the own-ad server, each made
// into an image button that asks the host to open the ad's link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/scene/menu.h"

struct OwnAd {
    const char* name;        // for messages: "own ad 1"
    const char* imagePath;   // on the own-ad server
    const char* linkPath;    // on the own-ad server
    float x, y;              // fractions of the window: where the button's menu stands
    int z, tag;              // in the title layer
    const char* scriptName;  // the button's name in scripted play
};

inline constexpr OwnAd kOwnAds[] = {
    {"own ad 1", "/originalad/img/brindlecad1.png", "/originalad/brindlec/android/ad1/", 0.08f, 0.9f, 9, 18, "ad1"},
    {"own ad 2", "/originalad/img/brindlecad2.png", "/originalad/brindlec/android/ad2/", 0.2f, 0.9f, 10, 19, "ad2"},
};

// The box an own ad's button is fitted into, about its point (fractions of the window): as wide as
// the distance between the two ads' points and reaching the top of the window, so that an ad of any
// size stays clear of the other ad and of the title's buttons, which keep their taps.
inline constexpr float kOwnAdBoxWidth = 0.12f;
inline constexpr float kOwnAdBoxHeight = 0.2f;

// A downloaded image wider or higher than this many pixels is refused before it is decoded.
inline constexpr long kMaxOwnAdSide = 2048;
inline constexpr long kOwnAdConnectTimeoutMs = 5000;
inline constexpr long kOwnAdTimeoutMs = 10000;
inline constexpr std::size_t kMaxOwnAdBytes = 1024 * 1024;

// The own-ad downloads of one screen. An answer reaches its callback on the main thread, unless the
// downloads were cancelled first; the owner cancels them when it leaves the screen and when it is
// destroyed, so a callback may use the owner freely and never keeps it alive.
class OwnAdDownloads {
public:
    using Done = std::function<void(const eng::HttpResponse&)>;

    OwnAdDownloads() = default;
    ~OwnAdDownloads() { cancelAll(); }
    OwnAdDownloads(const OwnAdDownloads&) = delete;
    OwnAdDownloads& operator=(const OwnAdDownloads&) = delete;

    // Sends the GET of the ad's image; sends nothing and returns false when there is no own-ad server.
    bool request(const OwnAd& ad, Done done);
    void cancelAll();
    std::size_t inFlight() const { return ids_.size(); }

private:
    std::vector<uint64_t> ids_;
};

// The ad's button from its completed download: the image as both states of one button, scaled down
// to fit the own-ad box where it is larger, alone in a menu placed at the ad's point and tagged with
// its tag. Null when the download failed or brought no
// usable image; that is logged as "画像データ取得失敗 %d %s" (the status and what went wrong).
eng::Menu* makeOwnAdButton(const OwnAd& ad, const eng::HttpResponse& response, eng::MenuItem::Callback onTap);

// The address of the ad's link; "" when there is no own-ad server.
std::string ownAdLink(const OwnAd& ad);

// `text` with the own-ad server's host replaced by "(ad server)": the server is configuration and
// stays out of the log, also inside the HTTP client's error messages.
std::string withoutServer(std::string text);
