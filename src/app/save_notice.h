// Tells the player once a run, over whatever screen is up, that progress cannot be saved (a full
// disk, a save that can only be read); the store has said why on standard error.
#pragma once

namespace save_notice {

inline constexpr const char* kText = "进度无法保存（存储空间不足或存档只读）。游戏可以继续进行。";
inline constexpr float kSeconds = 6;

// Watches the save store from now on: the first frame after it stops saving shows the notice.
void watch();

}  // namespace save_notice
