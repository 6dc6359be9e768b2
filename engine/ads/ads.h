// The advertisement seam: the banner, icon and full-screen modules that the phone's ad SDKs provide,
// reduced to the operations the game calls and to what is on screen after them.
//
// Points are where an ad's top-left corner goes, in design points measured from the top left of the
// design area (the SDKs' own convention, not the engine's bottom-left one). Ads are drawn by the
// platform over every scene; they are not nodes of the game's tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

// What the ads show now.
struct AdsOnScreen {
    std::optional<Vec2> banner;         // the banner's point while it is shown
    std::vector<Vec2> icons;            // the icon views' points while they are shown
    std::optional<std::string> spot;    // the full-screen spot being presented
};

class Ads {
public:
    virtual ~Ads() = default;

    // Banner module: a banner appears at its point after create, resume and show; hide takes it away.
    // A new create replaces the banner, which then waits for its own resume and show.
    virtual void createBanner(const std::string& apiKey, const std::string& spotId, Vec2 point) = 0;
    virtual void resumeBanner() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    // Icon module: one loader with any number of icon views; load, resume and show bring them all up,
    // hide takes them all away. A new loader drops the views of the old one.
    virtual void createIconLoader(const std::string& apiKey, const std::string& spotId) = 0;
    virtual void createIconView(Vec2 point) = 0;
    virtual void loadIcons() = 0;
    virtual void resumeIcons() = 0;
    virtual void showIcons() = 0;
    virtual void hideIcons() = 0;

    // Full-screen module: show presents a registered spot over the whole screen; visibility false of
    // view 0 hides whatever the module shows.
    virtual void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                        const std::string& spotId) = 0;
    virtual void showFullScreen(const std::string& spotId) = 0;
    virtual void setFullScreenVisibility(int viewId, bool visible) = 0;

    virtual AdsOnScreen onScreen() const = 0;
};

// Our stand-in for the SDKs: keeps what each module shows and records every call (headless runs,
// tests, and the desktop, which draws what it shows as placeholders).
class PlaceholderAds : public Ads {
public:
    struct Call {
        std::string operation;  // the method name: "createBanner", "showFullScreen", ...
        std::vector<std::string> arguments;
    };

    void createBanner(const std::string& apiKey, const std::string& spotId, Vec2 point) override;
    void resumeBanner() override;
    void showBanner() override;
    void hideBanner() override;
    void createIconLoader(const std::string& apiKey, const std::string& spotId) override;
    void createIconView(Vec2 point) override;
    void loadIcons() override;
    void resumeIcons() override;
    void showIcons() override;
    void hideIcons() override;
    void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                const std::string& spotId) override;
    void showFullScreen(const std::string& spotId) override;
    void setFullScreenVisibility(int viewId, bool visible) override;
    AdsOnScreen onScreen() const override;

    // Off: a full-screen spot is not presented when shown (the desktop unless asked, so that play is
    // not interrupted); the call is still recorded.
    void setFullScreenEnabled(bool enabled) { fullScreenEnabled_ = enabled; }
    // The player closed the full-screen ad (a click or a key in the window).
    void dismissFullScreen() { presented_.reset(); }

    const std::vector<Call>& calls() const { return calls_; }
    // Forgets every call, ad and spot.
    void reset();

private:
    struct Banner {
        Vec2 point;
        bool resumed = false;
        bool shown = false;
    };
    struct Icons {
        std::vector<Vec2> points;
        bool loaded = false;
        bool resumed = false;
        bool shown = false;
    };
    void record(std::string operation, std::vector<std::string> arguments = {});

    std::optional<Banner> banner_;
    std::optional<Icons> icons_;
    std::vector<std::string> spots_;
    std::optional<std::string> presented_;
    bool fullScreenEnabled_ = true;
    std::vector<Call> calls_;
};

// The ads the game talks to: a process-wide PlaceholderAds unless a platform sets its own.
Ads& ads();
// Not owned; null restores the placeholders.
void setAds(Ads* ads);
// The process-wide placeholders (what ads() is by default).
PlaceholderAds& placeholderAds();

}  // namespace eng
