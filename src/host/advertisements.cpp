#include "host/advertisements.h"

#include "engine/core/log.h"

namespace ads {

void showBanner(eng::Node*) { eng::log::debug("ad: banner shown"); }
void hideBanner() { eng::log::debug("ad: banner hidden"); }
void showIcons(eng::Node*) { eng::log::debug("ad: icons shown"); }
void resumeAndShowIcons() { eng::log::debug("ad: icons resumed"); }
void hideIcons() { eng::log::debug("ad: icons hidden"); }
void showPromotionButton(eng::Node*) { eng::log::debug("ad: promotion button"); }
void startOwnAd(eng::Node*, int which) { eng::log::debug("ad: own advertisement %d", which); }
void showFullScreen(const char* placement) { eng::log::debug("ad: full screen %s", placement); }
void hideFullScreen() { eng::log::debug("ad: full screen hidden"); }

}  // namespace ads
