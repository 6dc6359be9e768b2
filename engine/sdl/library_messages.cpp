/*
 * Gives ALSA and the Wayland client library one handler each; both feed a shared formatter that
 * writes to the debug log under the library's name.
 */
#include "engine/sdl/library_messages.h"

#include <alsa/asoundlib.h>
#include <wayland-client-core.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

void toDebugLog(const char* library, const char* format, va_list args) {
    if (!log::enabled(LogLevel::Debug)) return;
    // Longer text is cut at 511 characters and still ends in a null.
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    // The newlines at the end go, so "error: x\n" is logged as "Wayland: error: x".
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    log::debug("%s: %s", library, line.c_str());
}

void fromAlsa(const char* file, int line, const char* function, int err, const char* format, ...) {
    va_list args;
    va_start(args, format);
    toDebugLog("ALSA", format, args);
    va_end(args);
}

void fromWayland(const char* format, va_list args) { toDebugLog("Wayland", format, args); }

}  // namespace

void routeLibraryMessagesToDebugLog() {
    snd_lib_error_set_handler(fromAlsa);
    wl_log_set_handler_client(fromWayland);
}

}  // namespace eng
