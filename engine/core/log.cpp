/*
 * Each log line passes a level check and then goes, under one mutex, to the installed sink or else
 * to standard error. The printf-style functions format their text in vwrite and hand it to write,
 * and once adds a set of seen keys in front of write. The level, sink and mutex live in
 * function-local statics, so logging works even from another file's static initialisers.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace eng::log {
namespace {

LogLevel initialLevel() {
    // Only the exact words "debug" and "off" count; an unset or different value means Info. The
    // variable is read once, at the first use of the level.
    const char* env = std::getenv("ESCAPE1_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (env && std::strcmp(env, "off") == 0) return LogLevel::Off;
    return LogLevel::Info;
}

std::mutex& mutex() {
    static std::mutex m;
    return m;
}
LogLevel& currentLevel() {
    static LogLevel l = initialLevel();
    return l;
}
Sink& currentSink() {
    static Sink s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}

// Lines are as long as they need to be: a warning about a long path keeps its reason.
void vwrite(LogLevel level, const char* format, va_list args) {
    // Checked before formatting, so that a dropped line costs no formatting work.
    if (!enabled(level)) return;
    va_list measure;
    // The first vsnprintf uses up its argument list, so measuring works on a copy and leaves args
    // for the real formatting.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        write(level, std::string("(a log line could not be formatted: ") + format + ")");
        return;
    }
    // One byte more than the text, for the terminator vsnprintf writes: "abc" has length 3, needs
    // 4 bytes, and is cut back to 3 afterwards.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(length));
    write(level, line);
}

}  // namespace

void setLevel(LogLevel level) { currentLevel() = level; }
LogLevel level() { return currentLevel(); }
// Off is no level for a line, so it is refused first. With the threshold at Off (4), even Error
// (3) falls below it.
bool enabled(LogLevel l) { return l != LogLevel::Off && l >= currentLevel(); }

void setSink(Sink sink) {
    std::lock_guard lock(mutex());
    currentSink() = std::move(sink);
}

void write(LogLevel level, const std::string& line) {
    if (!enabled(level)) return;
    // Held while the sink runs, so lines arrive one at a time. The mutex is not recursive: a sink
    // must not log or call setSink.
    std::lock_guard lock(mutex());
    if (currentSink()) {
        currentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "escape1 %s: %s\n", prefix(level), line.c_str());
}

#define ESCAPE1_LOG_FN(name, lvl)              \
    void name(const char* format, ...) {       \
        va_list args;                          \
        va_start(args, format);                \
        vwrite(lvl, format, args);             \
        va_end(args);                          \
    }
ESCAPE1_LOG_FN(debug, LogLevel::Debug)
ESCAPE1_LOG_FN(info, LogLevel::Info)
ESCAPE1_LOG_FN(warning, LogLevel::Warning)
ESCAPE1_LOG_FN(error, LogLevel::Error)
#undef ESCAPE1_LOG_FN

void once(LogLevel level, const std::string& key, const std::string& line) {
    static std::set<std::string> seen;
    {
        // The inner scope releases the mutex before write, which locks it again. A key counts as
        // seen even when the level drops its line.
        std::lock_guard lock(mutex());
        if (!seen.insert(key).second) return;
    }
    write(level, line);
}

}  // namespace eng::log
