// Tells the player once a run, over whatever screen is up, that progress cannot be saved (a full
// disk, a save that can only be read); the store has said why on standard error.
#pragma once

namespace save_notice {

inline constexpr const char* kText = "notice.save";  // the game_text key of the notice
inline constexpr float kSeconds = 6;

// Watches the save store from now on: the first frame after it stops saving shows the notice.
void watch();

}  // namespace save_notice
