// Tells the player once a run, over whatever screen is up, that progress cannot be saved (a full
// disk, a save that can only be read, a save another copy of the game holds), and each time the save
// was found deleted or replaced under the game and written anew; the store has said why on standard
// error.
#pragma once

namespace save_notice {

// The game_text keys of the notices: the save cannot be written; it is in use by another copy of
// the game; it was deleted or replaced while the game ran, and has been written again.
inline constexpr const char* kText = "notice.save";
inline constexpr const char* kInUseText = "notice.save_in_use";
inline constexpr const char* kRewrittenText = "notice.save_rewritten";
inline constexpr float kSeconds = 6;

// Watches the save store from now on: the first frame after it stops saving shows the notice, and
// so does the first after each rewrite of its file.
void watch();

}  // namespace save_notice
