// The advertisement placements that screens start and hide. Until the advertisement SDKs are wired
// these only note the request in the debug log; screens call them where their ads belong.
#pragma once

#include "engine/scene/node.h"

namespace ads {

void showBanner(eng::Node* owner);        // makeAd1
void hideBanner();
void showIcons(eng::Node* owner);         // makeAd2
void resumeAndShowIcons();
void hideIcons();
void showPromotionButton(eng::Node* owner);  // makeAd3
void startOwnAd(eng::Node* owner, int which);  // makeEventAd1, makeEventAd2
void showFullScreen(const char* placement);
void hideFullScreen();

}  // namespace ads
