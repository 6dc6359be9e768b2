// The advertisement configuration: SDK keys and ids and the own-ad server, all supplied with the
// build (src/host/ad_config.cmake; empty by default). None of them is ever written to the log.
#pragma once

#include <string>

#include "ad_config_values.h"

namespace ad_config {

inline constexpr const char* kBannerApiKey = ESCAPE1_AD_BANNER_KEY;
inline constexpr const char* kBannerSpotId = ESCAPE1_AD_BANNER_SPOT;
inline constexpr const char* kIconApiKey = ESCAPE1_AD_ICON_KEY;
inline constexpr const char* kIconSpotId = ESCAPE1_AD_ICON_SPOT;
inline constexpr const char* kPublisherId = ESCAPE1_AD_PUBLISHER_ID;
inline constexpr const char* kMediaId = ESCAPE1_AD_MEDIA_ID;
inline constexpr const char* kTitleSpotId = ESCAPE1_AD_TITLE_SPOT;
inline constexpr const char* kSubMenuSpotId = ESCAPE1_AD_SUBMENU_SPOT;

// Whether `value` names an own-ad server: a host name, or http:// or https:// with a host and an
// optional port (and nothing after it but one '/').
bool isServerAddress(const std::string& value);

// The own-ad server of this run as "scheme://host[:port]": the build's unless replaced; "" for none.
const std::string& server();
// Replaces the server for this run (--ad-server); "" means none. False, keeping the old one, when
// `value` is no server address.
bool setServer(const std::string& value);
// Back to the build's server.
void resetServer();

// The server followed by `path` ("/originalad/..."); "" when there is no server.
std::string address(const char* path);

}  // namespace ad_config
