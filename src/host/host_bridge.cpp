/*
 * Forwards three calls to the engine's host and logs the host method each stands for. Links and
 * promotions are noted in eng::hostRequests() before the host is called, so the record does not
 * depend on what the host does.
 */
#include "host/host_bridge.h"

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "host/host_config.h"

namespace {

void logCall(const HostMethod& method) {
    eng::log::debug("host %s.%s%s", host_config::kHostActivityClass, method.name, method.descriptor);
}

}  // namespace

int OriginalAndroidService::androidVersionCheck() {
    logCall(kAndroidVersionCheckMethod);
    return eng::host().apiLevel().value_or(0);
}

void OriginalAndroidService::originalAd(const char* url) {
    eng::log::debug("url：%s", url ? url : "");
    // A null url has been logged as empty text but is neither recorded nor opened.
    if (!url) return;
    eng::hostRequests().links.push_back(url);
    logCall(kOriginalAdMethod);
    eng::host().openUrl(url);
}

void AppliPromotionService::appliPromotionAd() {
    ++eng::hostRequests().promotions;
    logCall(kAppliPromotionAdMethod);
    eng::host().showPromotionWall();
}
