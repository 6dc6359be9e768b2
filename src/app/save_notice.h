// Tells the player once a run, over whatever screen is up, that progress cannot be saved (a full
// disk, a save that can only be read, a save another copy of the game holds), and each time the save
// was found deleted or replaced under the game and written anew; the store has said why on standard
// error.
#pragma once

namespace save_notice {

inline constexpr const char* kText = "进度无法保存（存储空间不足或存档只读）。游戏可以继续进行。";
inline constexpr const char* kInUseText = "进度无法保存（存档正被另一个运行中的本游戏使用）。游戏可以继续进行。";
inline constexpr const char* kRewrittenText = "存档在游戏运行时被其他程序删除或改动；全部进度已重新保存，原来的文件另存了一份。";
inline constexpr float kSeconds = 6;

// Watches the save store from now on: the first frame after it stops saving shows the notice, and
// so does the first after each rewrite of its file.
void watch();

}  // namespace save_notice
