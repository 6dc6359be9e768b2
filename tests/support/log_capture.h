// Captures the engine's log lines (debug included) for the lifetime of the object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
public:
    LogCapture() : oldLevel_(eng::log::level()) {
        eng::log::setLevel(eng::LogLevel::Debug);
        eng::log::setSink([this](eng::LogLevel level, const std::string& line) {
            (level == eng::LogLevel::Debug ? debug : warnings).push_back(line);
        });
    }
    ~LogCapture() {
        eng::log::setSink({});
        eng::log::setLevel(oldLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> debug;
    std::vector<std::string> warnings;  // warnings and errors

private:
    eng::LogLevel oldLevel_;
};
