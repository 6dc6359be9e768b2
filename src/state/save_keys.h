// Save-store keys that several parts of the game read and write, and the inventory's slot keys.
// Keys used by one place only (event and message flags) stay as literals next to their use.
#pragma once

#include <string>

namespace state {

inline constexpr const char* kMember = "member";                    // bool: a saved game exists
inline constexpr const char* kStoryProgress = "storyProgress";      // int: which story comes next
inline constexpr const char* kMessageProgress = "messageProgress";  // int: next in-game story page
inline constexpr const char* kItemBoxCount = "itemBoxCount";        // int: number of held items
inline constexpr const char* kSelectItem = "selectItem";            // string: item in hand

inline constexpr const char* kNoItemSelected = "NULL";  // "selectItem" when nothing is in hand
inline constexpr const char* kEmptySlot = "null";       // default read from an unwritten slot

inline constexpr int kItemBoxSlotCount = 18;

// "ItemBoxNo1" .. "ItemBoxNo18"; `slot` is 1-based.
inline std::string itemBoxSlotKey(int slot) { return "ItemBoxNo" + std::to_string(slot); }

}  // namespace state
