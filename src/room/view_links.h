// Where a view leads: the pictures that can be shown next from it, read from the room's tables (its
// touch rules and the escape events and mechanism successes they start, its arrows). For whoever
// wants the next pictures before they are asked for, and for the tables' integrity tests.
#pragma once

#include <string_view>
#include <vector>

namespace room {

// Every picture that a tap or an arrow on `view` can put on the background, and the pictures of the
// events those taps start (animation frames, each view a chain shows), once each, in table order.
// Both pictures of wall 4 where a step leads to "wall 4"; the dial's eight where a control turns it.
// Empty for a picture that is no view of the room. Pictures that only another layer's notification
// leads to (a story page or a got-item picture closed) are not followed.
std::vector<std::string_view> picturesLedTo(std::string_view view);

}  // namespace room
