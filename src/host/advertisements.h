// The game's advertisement placements: the full-screen spots registered at start-up, the title's
// banner, the room's icons and the full-screen spots of the title and the sub menu. Screens call
// these where their ads belong; the own ads of the title are in own_ads.h.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

namespace ads {

// Full-screen placements, by the names scripted play reports.
inline constexpr const char* kTitlePlacement = "title";
inline constexpr const char* kSubMenuPlacement = "submenu";

// At application start: the title spot, then the sub-menu spot.
void registerFullScreenSpots();

// The title's banner (makeAd1): created at its point, resumed and shown.
void showBanner();
void hideBanner();
// The banner's point (top left, from the top left) on a device whose frame is `frameHeight` pixels high.
eng::Vec2 bannerPoint(float frameHeight);

// The room's icons (makeAd2): a new loader, the right icon, the left icon, load, resume, show. The
// room is not used: icons are the platform's, drawn over whichever scene shows.
void showIcons(eng::Node* room);
void resumeAndShowIcons();
void hideIcons();

// Presents the full-screen spot of `placement` (kTitlePlacement or kSubMenuPlacement); hideFullScreen
// hides whatever the module shows.
void showFullScreen(const char* placement);
void hideFullScreen();

// Scripted play's "ads": {"banner", "icons", "fullscreen", "own": []}; the title adds its own ads.
nlohmann::json describe();

}  // namespace ads
