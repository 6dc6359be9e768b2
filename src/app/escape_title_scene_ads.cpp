// The title's advertisements: the banner, the promotion button and the two own ads, whose buttons
// appear when their images arrive, in whichever order that is.
#include "app/escape_title_scene.h"
#include "app/layer_scene.h"
#include "engine/host/host.h"
#include "host/ad_config.h"
#include "host/advertisements.h"
#include "host/host_bridge.h"

namespace {
// The picture name singleButtonMenu() uses for both states of the promotion button.
constexpr const char* kPromotionPicture = "titlebutton3.png";
const OwnAd& kAd1 = kOwnAds[0];
const OwnAd& kAd2 = kOwnAds[1];
}  // namespace

void EscapeTitleScene::makeAd1() { ads::showBanner(); }

std::string EscapeTitleScene::promotionPageUrl() { return ad_config::address(kPromotionPagePath); }

// A host with no promotion wall (the desktop, the page) shows the button only when there is a page
// of the maker's other games to open.
void EscapeTitleScene::makeAd3() {
    if (!eng::host().hasPromotionWall() && promotionPageUrl().empty()) return;
    addChild(singleButtonMenu(kPromotionPicture, windowPoint(0.84f, 0.08f), [this](eng::Node* s) { ad3ButtonON(s); },
                              &promotionButton_),
             kPromotionMenuZ, kPromotionMenuTag);
}

void EscapeTitleScene::ad3ButtonON(eng::Node*) {
    if (eng::host().hasPromotionWall()) {
        AppliPromotionService::appliPromotionAd();
        return;
    }
    OriginalAndroidService::originalAd(promotionPageUrl().c_str());
}

void EscapeTitleScene::makeEventAd1() {
    // The callback captures a bare this, so it must not run once the layer is gone; onExit() is
    // where pending downloads are dropped.
    ownAds_.request(kAd1, [this](const eng::HttpResponse& r) { onHttpRequestCompleted(r); });
}

void EscapeTitleScene::makeEventAd2() {
    ownAds_.request(kAd2, [this](const eng::HttpResponse& r) { onHttpRequestCompleted2(r); });
}

void EscapeTitleScene::onHttpRequestCompleted(const eng::HttpResponse& response) {
    addOwnAdButton(kAd1, response, &EscapeTitleScene::makeEventAd1On);
}

void EscapeTitleScene::onHttpRequestCompleted2(const eng::HttpResponse& response) {
    addOwnAdButton(kAd2, response, &EscapeTitleScene::makeEventAd2On);
}

// Both downloads end here, and only the ad and its tap handler differ. The handler is a member
// pointer, bound to this layer in the lambda below.
void EscapeTitleScene::addOwnAdButton(const OwnAd& ad, const eng::HttpResponse& response,
                                      void (EscapeTitleScene::*onTap)(eng::Node*)) {
    eng::Menu* button = makeOwnAdButton(ad, response, [this, onTap](eng::Node* s) { (this->*onTap)(s); });
    // A null button adds no child, so the ad's tag stays absent and describe() leaves it out.
    if (button) addChild(button, ad.z, ad.tag);
}

void EscapeTitleScene::makeEventAd1On(eng::Node*) { OriginalAndroidService::originalAd(ownAdLink(kAd1).c_str()); }

void EscapeTitleScene::makeEventAd2On(eng::Node*) { OriginalAndroidService::originalAd(ownAdLink(kAd2).c_str()); }

// An ad counts as shown when a child with its tag exists, so the list follows the order of kOwnAds
// rather than the order of arrival.
void EscapeTitleScene::describe(nlohmann::json& state) const {
    nlohmann::json own = nlohmann::json::array();
    for (const OwnAd& ad : kOwnAds)
        if (getChildByTag(ad.tag)) own.push_back(ad.tag);
    // snapshotOf() has set state["ads"] before screens are asked, so this sets just the "own" key
    // in it.
    state["ads"]["own"] = own;
}
