#include "host/ad_config.h"

#include <cctype>
#include <string_view>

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

namespace {

// Removes `prefix` from the front of `text`, whatever the letters' case; false when it is not there.
bool take(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The longest run at the front of `text` of characters that `in` accepts, taken off it.
template <typename Accepts>
size_t takeRun(std::string_view& text, Accepts in) {
    size_t n = 0;
    while (n < text.size() && in(static_cast<unsigned char>(text[n]))) ++n;
    text.remove_prefix(n);
    return n;
}

}  // namespace

// [http:// or https://] host of letters, digits, dots and hyphens [:port of 1 to 5 digits] [/]. Read
// by hand: std::regex alone made a fifth of the browser build's download.
bool isServerAddress(const std::string& value) {
    std::string_view rest = value;
    if (!take(rest, "http://")) take(rest, "https://");
    if (takeRun(rest, [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; }) == 0) return false;
    if (take(rest, ":")) {
        const size_t digits = takeRun(rest, [](unsigned char c) { return std::isdigit(c) != 0; });
        if (digits < 1 || digits > 5) return false;
    }
    take(rest, "/");
    return rest.empty();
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
