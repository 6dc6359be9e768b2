/*
 * Opens web addresses by starting xdg-open through the spawner given to the constructor, and only
 * counts and logs requests for the promotion wall. openUrl checks the address before anything is
 * started.
 */
#include "engine/host/desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace eng {
namespace {
// The address as a log line can show it: control characters as '?'.
std::string printable(std::string text) {
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 text, from counting as negative
    // and being replaced.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    return text;
}
}  // namespace

DesktopHost::DesktopHost(int apiLevel, Spawner spawner) : apiLevel_(apiLevel), spawner_(std::move(spawner)) {}

bool DesktopHost::isWebAddress(const std::string& url) {
    auto startsWith = [&url](const char* scheme) {
        size_t n = std::strlen(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool DesktopHost::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        log::warning("not opening \"%s\": only http and https addresses are opened", printable(url).c_str());
        return false;
    }
    // Success means that the spawner reported a start, not that a page was shown.
    if (!spawner_({"xdg-open", url})) {
        log::warning("cannot open %s: xdg-open does not start", url.c_str());
        return false;
    }
    return true;
}

void DesktopHost::showPromotionWall() {
    ++promotionWallRequests_;
    log::info("the promotion wall was asked for (a phone's host shows it; the desktop has none)");
}

bool DesktopHost::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The pointers borrow the strings of argv, which outlive the spawn call, and the list must end
    // in null.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waiting for the child keeps it from staying a zombie after it exits; a detached thread does
    // so without blocking the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace eng
