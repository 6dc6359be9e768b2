// What the touch-rule tables share. Internal to the rules: the rest of the room reads them
// through touch_rules.h.
#pragma once

#include "room/touch_rules.h"

namespace room::rules {

// The tables' two common forms: a one-time page, shown while its message flag is true, clears the
// flag ({view, tag, when(flag(KEY)), {message(PAGE), clear(KEY)}}); a closed drawer or lid opens
// with this sound ({view, tag, always(), {sound(kOpenerSound), open(OPENED)}}).
inline constexpr std::string_view kOpenerSound = "se_riddle121.mp3";

}  // namespace room::rules
