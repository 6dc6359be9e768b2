// Scripted-play scripts: any text is parsed or refused naming its line, and a script that parses is
// played on a launched game. Its waits are cut to a few seconds of virtual time in all and its
// length to a few dozen commands, so that each input stays quick; skip-story, whose taps alone
// take minutes of virtual time, is left out.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scripted_play.h"
#include "fuzz_check.h"
#include "game_run.h"

namespace {

constexpr size_t kMaxCommands = 48;
constexpr double kMaxSeconds = 12;
constexpr double kTapSeconds = 2.0 / 60;  // a tap runs two frames
constexpr double kUntilSeconds = 60;      // until's own default

double seconds(const std::string& word) {
    double value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// `script` within the time and length above.
scripted_play::Script bounded(const scripted_play::Script& script) {
    scripted_play::Script out{script.file, {}};
    double left = kMaxSeconds;
    for (scripted_play::Command c : script.commands) {
        if (out.commands.size() == kMaxCommands || left <= 0) break;
        if (c.verb == "skip-story") continue;
        if (c.verb == "wait" || c.verb == "until") {
            const size_t at = c.verb == "wait" ? 0 : 2;
            const double asked = c.args.size() > at ? seconds(c.args[at]) : kUntilSeconds;
            const double given = std::min(asked, left);
            c.args.resize(at + 1);
            c.args[at] = std::to_string(given);
            left -= given;
        } else if (c.verb == "tap" || c.verb == "press") {
            left -= kTapSeconds;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_game::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<scripted_play::Script> script = scripted_play::parse("fuzz.script", text, error);
    if (!script) {
        fuzz_check::require(error.starts_with("fuzz.script:"), "a syntax error does not name the file and line");
        return 0;
    }
    fuzz_game::Run run;
    run.launch();
    std::ostringstream out, err;
    const scripted_play::ExitStatus status =
        scripted_play::run(bounded(*script), run.platform(), scripted_play::Hooks{}, out, err);
    fuzz_check::require(status == scripted_play::kPassed || status == scripted_play::kFailed,
                        "a parsed script ended with a usage error");
    return 0;
}
