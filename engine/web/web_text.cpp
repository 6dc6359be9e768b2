/*
 * Measures and draws text through the page, handing it the font size but not the style's font
 * name. Layout uses the plain size, while images are made at the size times `renderScale_`.
 */
#include "engine/web/web_text.h"

#include <cmath>

#include "engine/web/web_js.h"

namespace eng {

Size WebText::measure(const std::string& text, const TextStyle& style) {
    float size[2] = {0, 0};
    escape1_text_measure(text.c_str(), style.fontSize, size);
    return Size(size[0], size[1]);
}

Image WebText::render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    const float pixels = style.fontSize * renderScale_;
    float size[2] = {0, 0};
    escape1_text_measure(text.c_str(), pixels, size);
    Image out;
    // Rounded up so that no part of a pixel is cut off: 100.2 becomes 101.
    out.width = static_cast<int>(std::ceil(size[0]));
    out.height = static_cast<int>(std::ceil(size[1]));
    if (out.width <= 0 || out.height <= 0) return {};
    // Widened before multiplying, so the byte count is not computed in int.
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const int align = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? 1 : 2;
    escape1_text_render(text.c_str(), pixels, align, out.width, out.height, out.rgba.data());
    return out;
}

}  // namespace eng
