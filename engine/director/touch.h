// One finger on the screen, in design points (origin bottom left).
#pragma once

#include "engine/core/geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;       // now
    Vec2 previous;       // at the last event
    Vec2 start;          // where it began
};

}  // namespace eng
