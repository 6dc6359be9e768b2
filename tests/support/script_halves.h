// The whole-game script (tests/flow/scripts/whole_game.script) is played in two runs of the game on
// one save: its restart line, the first that starts "# ~~~", ends the first run. The second half keeps
// the first half's lines as blank lines, so a message names the line of the whole script.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

struct ScriptHalves {
    std::string first;
    std::string second;  // empty when the script has no restart line
};

inline constexpr std::string_view kRestartLine = "# ~~~";

inline ScriptHalves splitAtRestart(const std::string& script) {
    ScriptHalves halves;
    std::istringstream in(script);
    bool restarted = false;
    for (std::string line; std::getline(in, line);) {
        if (!restarted && line.starts_with(kRestartLine)) {
            restarted = true;
            halves.second += "\n";
            continue;
        }
        (restarted ? halves.second : halves.first) += line + "\n";
        if (!restarted) halves.second += "\n";
    }
    if (!restarted) halves.second.clear();
    return halves;
}
