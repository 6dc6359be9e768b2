/*
 * Adapts two output streams to the text callbacks that the other run() takes.
 */
#include <ostream>

#include "app/scripted_play.h"

namespace scripted_play {

ExitStatus run(const Script& script, eng::HeadlessPlatform& platform, const Hooks& hooks, std::ostream& out,
               std::ostream& err) {
    // Flushed at each piece, so a reader on a pipe gets it without delay.
    return run(script, platform, hooks, [&out](std::string_view text) { out << text << std::flush; },
               [&err](std::string_view text) { err << text; });
}

}  // namespace scripted_play
