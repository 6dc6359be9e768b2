/*
 * Models the three ad modules as plain state: calls set flags and points, and onScreen works out
 * from them what is visible. Each operation is logged first, even when it then has no effect. The
 * game reaches the ads through one global pointer, which starts at the placeholders and returns to
 * them when null is set.
 */
#include "engine/ads/ads.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

// Fixed six decimals, so the point (10, 20.5) is recorded as "10.000000,20.500000".
std::string pointText(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

PlaceholderAds gPlaceholders;
Ads* gAds = &gPlaceholders;

}  // namespace

void PlaceholderAds::record(std::string operation, std::vector<std::string> arguments) {
    calls_.push_back({std::move(operation), std::move(arguments)});
}

void PlaceholderAds::createBanner(const std::string& apiKey, const std::string& spotId, Vec2 point) {
    record("createBanner", {apiKey, spotId, pointText(point)});
    // Both flags start false, so even a banner that replaces a visible one is off screen until
    // resumed and shown.
    banner_ = Banner{point};
}

void PlaceholderAds::resumeBanner() {
    record("resumeBanner");
    if (banner_) banner_->resumed = true;
}

void PlaceholderAds::showBanner() {
    record("showBanner");
    if (banner_) banner_->shown = true;
}

void PlaceholderAds::hideBanner() {
    record("hideBanner");
    // Leaves the resumed flag alone, so a later showBanner is enough to bring the banner back.
    if (banner_) banner_->shown = false;
}

void PlaceholderAds::createIconLoader(const std::string& apiKey, const std::string& spotId) {
    record("createIconLoader", {apiKey, spotId});
    icons_ = Icons{};
}

void PlaceholderAds::createIconView(Vec2 point) {
    record("createIconView", {pointText(point)});
    if (!icons_) {
        log::warning("ads: an icon view without an icon loader is not shown");
        return;
    }
    icons_->points.push_back(point);
}

void PlaceholderAds::loadIcons() {
    record("loadIcons");
    if (icons_) icons_->loaded = true;
}

void PlaceholderAds::resumeIcons() {
    record("resumeIcons");
    if (icons_) icons_->resumed = true;
}

void PlaceholderAds::showIcons() {
    record("showIcons");
    if (icons_) icons_->shown = true;
}

void PlaceholderAds::hideIcons() {
    record("hideIcons");
    if (icons_) icons_->shown = false;
}

void PlaceholderAds::registerSpotFullScreen(const std::string& publisherId, const std::string& mediaId,
                                            const std::string& spotId) {
    record("registerSpotFullScreen", {publisherId, mediaId, spotId});
    // Registering a spot twice keeps one entry, though both calls are recorded.
    if (std::find(spots_.begin(), spots_.end(), spotId) == spots_.end()) spots_.push_back(spotId);
}

void PlaceholderAds::showFullScreen(const std::string& spotId) {
    record("showFullScreen", {spotId});
    // The ids are configuration: the message does not name them.
    if (std::find(spots_.begin(), spots_.end(), spotId) == spots_.end()) {
        log::warning("ads: a full-screen spot that was never registered is not shown");
        return;
    }
    // With full-screen ads off, a spot already being presented stays as it is.
    if (fullScreenEnabled_) presented_ = spotId;
}

void PlaceholderAds::setFullScreenVisibility(int viewId, bool visible) {
    record("setFullScreenVisibility", {std::to_string(viewId), visible ? "true" : "false"});
    // Only hiding view 0 changes anything; passing true does not bring a dismissed spot back.
    if (viewId == 0 && !visible) presented_.reset();
}

AdsOnScreen PlaceholderAds::onScreen() const {
    AdsOnScreen now;
    // Only the flags count, not the order of the calls: show before resume gives the same result.
    if (banner_ && banner_->resumed && banner_->shown) now.banner = banner_->point;
    if (icons_ && icons_->loaded && icons_->resumed && icons_->shown) now.icons = icons_->points;
    now.spot = presented_;
    return now;
}

// Also turns full-screen ads back on, so whoever wants them off must say so again after a reset.
void PlaceholderAds::reset() {
    banner_.reset();
    icons_.reset();
    spots_.clear();
    presented_.reset();
    fullScreenEnabled_ = true;
    calls_.clear();
}

Ads& ads() { return *gAds; }
void setAds(Ads* a) { gAds = a ? a : &gPlaceholders; }
PlaceholderAds& placeholderAds() { return gPlaceholders; }

}  // namespace eng
