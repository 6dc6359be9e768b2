// Scripted play: the game plays itself from a script of taps, waits and checks, on the virtual
// clock. The commands and exit statuses are a contract that scripts rely on.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class HeadlessPlatform;
}

namespace scripted_play {

enum ExitStatus { kPassed = 0, kFailed = 1, kUsageError = 2 };

struct Command {
    int line = 0;
    std::string verb;               // "tap", "press", "wait", "until", "expect", "state", "shot", "key", "app", "skip-story"
    std::vector<std::string> args;  // as written; numbers checked at parse time
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// Reads a whole script; a syntax error is "FILE:LINE: message" in `error`.
std::optional<Script> parse(const std::string& file, const std::string& text, std::string& error);

// Splits a line into words; a double-quoted JSON string or a bracketed array is one word.
std::vector<std::string> splitWords(const std::string& line);

// The names of the front screen's buttons that `press` takes now: shown, their centre touchable, and
// no fade running. Empty when there is no screen. Tools that play the game choose among them.
std::vector<std::string> pressableButtons();

struct Hooks {
    // Writes a PNG of the screen; false with `error` when it cannot.
    std::function<bool(const std::string& file, std::string& error)> shot;
    // Called after each command that completed, before the next one starts.
    std::function<void(const Command& command)> completed;
};

// Where run's output goes: each call hands on whole lines, as they come.
using Output = std::function<void(std::string_view text)>;

// Runs the commands on a launched game. Messages ("FILE:LINE: ...") go to `err`, state lines to `out`.
// `press` fails while a fade runs, since no touch would reach the screen then.
ExitStatus run(const Script& script, eng::HeadlessPlatform& platform, const Hooks& hooks, const Output& out,
               const Output& err);
// The same onto streams (standard output and error), each state line flushed as it is written. Kept
// in a file of its own, so that a build that never calls it carries no streams.
ExitStatus run(const Script& script, eng::HeadlessPlatform& platform, const Hooks& hooks, std::ostream& out,
               std::ostream& err);

}  // namespace scripted_play
