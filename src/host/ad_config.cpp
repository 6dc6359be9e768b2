/*
 * Holds the run's single own-ad server address in a function-local static, which starts from the
 * build's value and can be replaced or restored.
 */
#include "host/ad_config.h"

#include <regex>

namespace ad_config {
namespace {

// Plain HTTP when the value names only a host; no trailing '/', so that paths join with one.
std::string normalised(const std::string& value) {
    // Without this, an empty value would become a bare scheme and no longer mean "no server".
    if (value.empty()) return {};
    // "host:80/" gains the scheme here and loses its slash below.
    std::string url = value.find("://") == std::string::npos ? "http://" + value : value;
    if (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string& current() {
    static std::string server = normalised(ESCAPE1_AD_SERVER);
    return server;
}

}  // namespace

bool isServerAddress(const std::string& value) {
    static const std::regex form(R"(^(https?://)?[A-Za-z0-9.-]+(:[0-9]{1,5})?/?$)", std::regex::icase);
    return std::regex_match(value, form);
}

const std::string& server() { return current(); }

bool setServer(const std::string& value) {
    // Empty skips the pattern, which needs at least one host character.
    if (!value.empty() && !isServerAddress(value)) return false;
    current() = normalised(value);
    return true;
}

void resetServer() { current() = normalised(ESCAPE1_AD_SERVER); }

std::string address(const char* path) {
    if (server().empty()) return {};
    return server() + path;
}

}  // namespace ad_config
