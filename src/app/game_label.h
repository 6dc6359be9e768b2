// Every text label of the game follows one font rule: the font file "fonts/ipamp.ttf" on hosts older
// than API level 19, "arial" otherwise, at the nominal size × (854 ÷ 480). English text is set in the
// Latin face (the font name "latin" of the font map) whatever the host.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/label.h"

namespace game_label {

inline constexpr int kOldHostApiLevel = 19;
inline constexpr const char* kLatinFont = "latin";

// The font for a label made now (asks the host every time, as labels are made); `text`, when given,
// keeps Chinese text (a text that English lacks) in the CJK face whatever the language.
std::string fontName(std::string_view text = {});
// The font of the rule above for Chinese text.
std::string chineseFont();
// `chinese` while the game speaks Chinese, the Latin face while it speaks English, unless `text` holds
// full-width characters (from U+3000), which only the CJK face has.
std::string fontFor(const std::string& chinese, std::string_view text = {});
// N × 854 ÷ 480, the quotient taken first in single precision.
float fontSize(float nominal);
eng::Label* create(const std::string& text, float nominalSize);

// A label with the text of `key` (game_text), which takes the text and face of a new language as
// soon as it is chosen.
eng::Label* createText(const std::string& key, float nominalSize);
// From now on `label` shows the text of `key` and follows the language; `chineseFont` is its face
// in Chinese. An empty key shows no text.
void showText(eng::Label* label, const std::string& key, const std::string& chineseFont = game_label::chineseFont());

}  // namespace game_label
