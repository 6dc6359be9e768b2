// How the story moves on besides the player's taps, set from the settings: the speed its text is
// revealed at, the pause after which a completed step turns by itself, and skipping, which runs
// through the steps read in any earlier play and stops at the first unread one. The steps read are
// kept in the save store under "read:story", apart from the game's keys, as "HOST:NUMBER:STEP"
// words (the story layer's pages "L", the story scene's stories "S"), the furthest step of each.
#pragma once

#include <functional>
#include <string>

namespace story {

inline constexpr const char* kReadStepsKey = "read:story";

struct Pacing {
    float textPace = 1.0f;          // the factor on reveal and completion times; 0 shows a message whole
    float autoAdvanceSeconds = 0;   // after a step completes; 0 waits for a tap
    bool skipAllowed = true;        // read steps may be skipped
    std::function<bool()> skipHeld; // the desktop's held key for skipping; null where there is none
};
Pacing& pacing();

// In the words `marks` (as kept under kReadStepsKey): whether step `step` of page or story `number`
// of `host` was read.
bool wasRead(const std::string& marks, char host, int number, int step);
// `marks` with that step read too (and every one before it).
std::string withRead(const std::string& marks, char host, int number, int step);
// The marks of the store with those of `marks` added: of each page or story, the furthest step.
void keepReadSteps(const std::string& marks);

}  // namespace story
