// The advertisement SDK modules as the game calls them: the banner module, the icon module and the
// full-screen module, each forwarding to the engine's ad seam (eng::ads()), where our placeholders
// stand in for the SDKs and a phone's SDK can plug in.
#pragma once

#include <string>

#include "engine/ads/ads.h"

// The banner module. Points: the banner's top-left corner from the top left of the design area.
class NendModule {
public:
    static void createNADView(const std::string& apiKey, const std::string& spotId, eng::Vec2 point) {
        eng::ads().createBanner(apiKey, spotId, point);
    }
    static void resume() { eng::ads().resumeBanner(); }
    static void showNADView() { eng::ads().showBanner(); }
    static void hideNADView() { eng::ads().hideBanner(); }
};

// The icon module: one loader, one icon view per createNADIconView; show and hide act on them all.
class NendIconModule {
public:
    static void createNADIconLoader(const std::string& apiKey, const std::string& spotId) {
        eng::ads().createIconLoader(apiKey, spotId);
    }
    static void createNADIconView(eng::Vec2 point) { eng::ads().createIconView(point); }
    static void load() { eng::ads().loadIcons(); }
    static void resume() { eng::ads().resumeIcons(); }
    static void showNADIconView() { eng::ads().showIcons(); }
    static void hideNADIconView() { eng::ads().hideIcons(); }
};

// The full-screen module: spots are registered once per run, then shown by their id.
class FullScreenAdModule {
public:
    static void registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                       const std::string& spotId) {
        eng::ads().registerSpotFullScreen(publisherId, mediaId, spotId);
    }
    static void show(const std::string& spotId) { eng::ads().showFullScreen(spotId); }
    static void setVisibility(int viewId, bool visible) { eng::ads().setFullScreenVisibility(viewId, visible); }
};
