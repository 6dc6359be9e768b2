/*
 * Answers the game's host requests in the browser: a link must pass the desktop host's address
 * check before the page opens it, and the promotion wall is only logged.
 */
#include "engine/web/web_host.h"

#include "engine/core/log.h"
#include "engine/host/desktop_host.h"
#include "engine/web/web_js.h"

namespace eng {

bool WebHost::openUrl(const std::string& url) {
    if (!DesktopHost::isWebAddress(url)) {
        log::warning("not opened: \"%s\" is no web address", url.c_str());
        return false;
    }
    escape1_open_url(url.c_str());
    return true;
}

void WebHost::showPromotionWall() {
    log::info("the promotion wall was asked for (a phone's host shows it; the browser has none)");
}

}  // namespace eng
