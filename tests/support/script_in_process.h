// Plays scripted-play text on a game already launched in this process, so that a test can look at
// the game's own objects between scripts.
#pragma once

#include <sstream>
#include <string>

#include "app/scripted_play.h"
#include "engine/headless/headless_platform.h"

// The script's exit status; `messages` gets what it wrote to standard error.
inline int playInProcess(eng::HeadlessPlatform& platform, const std::string& text, std::string& messages) {
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse("test.script", text, error);
    if (!script) {
        messages = error;
        return scripted_play::kUsageError;
    }
    std::ostringstream out, err;
    const int status = scripted_play::run(*script, platform, {}, out, err);
    messages = err.str();
    return status;
}

// Plays `text` and fails the test, naming the script's message, unless it ran to its end.
#define PLAY(platform, text)                                       \
    do {                                                           \
        std::string play_messages_;                                \
        ASSERT_EQ(playInProcess(platform, text, play_messages_), 0) << play_messages_; \
    } while (0)
