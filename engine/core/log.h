// The engine's log: levels, printf-style lines, a sink that tests can capture.
//
// Debug lines (the game's development output) are dropped unless the level is lowered to Debug,
// for example by ESCAPE1_LOG=debug in the environment.
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

void setLevel(LogLevel level);
LogLevel level();
bool enabled(LogLevel level);

// Replaces where lines go (default: standard error); an empty function restores the default.
using Sink = std::function<void(LogLevel, const std::string&)>;
void setSink(Sink sink);

void write(LogLevel level, const std::string& line);
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs `line` the first time `key` is seen in this process, and never again.
void once(LogLevel level, const std::string& key, const std::string& line);
inline void warnOnce(const std::string& key, const std::string& line) { once(LogLevel::Warning, key, line); }

}  // namespace log
}  // namespace eng
