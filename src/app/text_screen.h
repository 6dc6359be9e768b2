// What the outline and the ending are made of: the plain background and white lines of text
// centred on fractions of the window.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace text_screen {

inline constexpr int kBackgroundTag = 2, kBackgroundZ = 3;
inline constexpr int kTextZ = 8;

// "background0.png" in the middle of `screen`.
void addBackground(eng::Node& screen);
// A label by the font rule at nominal size `nominalSize`, centred on (0.5 w, fy h).
void addLine(eng::Node& screen, const std::string& text, float nominalSize, float fy, int tag);

}  // namespace text_screen
