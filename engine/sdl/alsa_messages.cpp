/*
 * Gives ALSA an error handler for the whole process that formats each report into a fixed buffer
 * and writes it to the debug log with its source position.
 */
#include "engine/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"

namespace eng {
namespace {

void toDebugLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    // Checked first so that nothing is formatted when debug lines are off.
    if (!log::enabled(LogLevel::Debug)) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log::debug("ALSA %s:%d (%s): %s", file, line, function, text);
}

}  // namespace

void routeAlsaMessagesToDebugLog() { snd_lib_error_set_handler(toDebugLog); }

}  // namespace eng
