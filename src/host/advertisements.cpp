/*
 * Turns the game's ad placements into ordered calls on the banner, icon and full-screen modules,
 * and reports what is on screen to scripted play. Positions are kept as fractions and scaled to
 * the window when used. The only state held here is the placement presented last, which describe()
 * combines with the engine's own view of what is showing.
 */
#include "host/advertisements.h"

#include <cstring>
#include <string>

#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "host/ad_config.h"
#include "host/ad_modules.h"

namespace ads {
namespace {

struct FullScreenSpot {
    const char* placement;
    const char* spotId;
};

// Registered in this order.
constexpr FullScreenSpot kSpots[] = {
    {kTitlePlacement, ad_config::kTitleSpotId},
    {kSubMenuPlacement, ad_config::kSubMenuSpotId},
};

// Fractions of the design area, from its top left.
struct AdPoint {
    float x, y;
};

constexpr float kExactFrameHeight = 480;
constexpr AdPoint kBannerOnExactFrame{0.07f, 0.16f};
constexpr AdPoint kBannerOnOtherFrames{0.1f, 0.18f};
// Created in this order: right, then left.
constexpr AdPoint kIconPoints[] = {{0.86f, 0.2f}, {0.01f, 0.2f}};

// In an 800 x 480 window the right icon's (0.86, 0.2) becomes (688, 96).
eng::Vec2 designPoint(AdPoint at) {
    eng::Size window = eng::Director::instance().winSize();
    return eng::Vec2(at.x * window.width, at.y * window.height);
}

// Which placement's spot the game presented last; the module only knows spot ids, and two spots
// may share one (an unconfigured build).
const char* gLastPlacement = nullptr;

}  // namespace

void registerFullScreenSpots() {
    for (const FullScreenSpot& spot : kSpots)
        FullScreenAdModule::registerSpotFullScreen(ad_config::kPublisherId, ad_config::kMediaId, spot.spotId);
}

eng::Vec2 bannerPoint(float frameHeight) {
    // The match is exact: a frame 480 pixels high takes (0.07, 0.16), while 481 already takes
    // (0.1, 0.18).
    return designPoint(frameHeight == kExactFrameHeight ? kBannerOnExactFrame : kBannerOnOtherFrames);
}

void showBanner() {
    // The frame's height in pixels only selects the pair of fractions; the point itself is still
    // scaled by the design window.
    NendModule::createNADView(ad_config::kBannerApiKey, ad_config::kBannerSpotId,
                              bannerPoint(eng::Director::instance().framePixels().height));
    NendModule::resume();
    NendModule::showNADView();
}

void hideBanner() { NendModule::hideNADView(); }

void showIcons(eng::Node*) {
    // Each call makes a loader and both views again; resumeAndShowIcons() is the way to bring back
    // icons that already exist.
    NendIconModule::createNADIconLoader(ad_config::kIconApiKey, ad_config::kIconSpotId);
    for (AdPoint at : kIconPoints) NendIconModule::createNADIconView(designPoint(at));
    NendIconModule::load();
    NendIconModule::resume();
    NendIconModule::showNADIconView();
}

void resumeAndShowIcons() {
    NendIconModule::resume();
    NendIconModule::showNADIconView();
}

void hideIcons() { NendIconModule::hideNADIconView(); }

void showFullScreen(const char* placement) {
    for (const FullScreenSpot& spot : kSpots) {
        // Compares the text, not the pointers, so a caller may pass any string equal to a
        // placement name.
        if (std::strcmp(spot.placement, placement) != 0) continue;
        // Keeps the table's pointer, which lasts for the whole run, rather than the caller's.
        gLastPlacement = spot.placement;
        FullScreenAdModule::show(spot.spotId);
        return;
    }
    // An unknown name shows nothing and leaves the last placement as it was.
    eng::log::warning("ads: no full-screen placement \"%s\"", placement);
}

void hideFullScreen() { FullScreenAdModule::setVisibility(0, false); }

nlohmann::json describe() {
    eng::AdsOnScreen now = eng::ads().onScreen();
    nlohmann::json state;
    state["banner"] = now.banner.has_value();
    state["icons"] = !now.icons.empty();
    // Hiding does not clear gLastPlacement, so the engine's spot decides whether anything is
    // reported and the name only says which.
    state["fullscreen"] = now.spot && gLastPlacement ? nlohmann::json(gLastPlacement) : nlohmann::json(nullptr);
    state["own"] = nlohmann::json::array();
    return state;
}

}  // namespace ads
