// Row builders for the touch-rule tables. Internal to the rules: the rest of the room reads them
// through touch_rules.h.
#pragma once

#include "room/touch_rules.h"

namespace room::rules {

// The sound of a drawer or lid that an opener view opens.
inline constexpr std::string_view kOpenerSound = "se_riddle121.mp3";

// While message flag `key` is true, the hotspot shows its one-time page and clears the flag.
inline RuleRow oneTime(std::string_view view, int tag, std::string_view key, int page) {
    return {view, tag, when(flag(key)), {message(page), clear(key)}};
}

// A closed drawer or lid: the tap opens it.
inline RuleRow opener(std::string_view view, int tag, std::string_view opened) {
    return {view, tag, always(), {sound(kOpenerSound), open(opened)}};
}

}  // namespace room::rules
