// Every text label of the game follows one font rule: the font file "fonts/ipamp.ttf" on hosts older
// than API level 19, "arial" otherwise, at the nominal size × (854 ÷ 480).
#pragma once

#include <string>

#include "engine/scene/label.h"

namespace game_label {

inline constexpr int kOldHostApiLevel = 19;

// The font for a label made now (asks the host every time, as labels are made).
std::string fontName();
// N × 854 ÷ 480, the quotient taken first in single precision.
float fontSize(float nominal);
eng::Label* create(const std::string& text, float nominalSize);

}  // namespace game_label
