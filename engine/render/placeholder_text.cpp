/*
 * Renders a name through the text backend, shrinks it if it is too wide and blends it twice into
 * the picture, as shadow and as text. Pictures with no room inside the margins, and empty names,
 * are returned untouched.
 */
#include "engine/render/placeholder_text.h"

#include <algorithm>

#include "engine/render/text.h"

namespace eng {
namespace {

constexpr float kNameSize = 16;    // pixels, when the name fits at that size
constexpr float kSmallestSize = 6;  // below this a name is unreadable anyway
constexpr int kMargin = 4;

// Blends a white-on-transparent text image into `dst` at (left, top) in the given grey level.
void blendText(Image& dst, const Image& text, int left, int top, uint8_t level) {
    for (int y = 0; y < text.height; ++y) {
        int dy = top + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < text.width; ++x) {
            int dx = left + x;
            if (dx < 0 || dx >= dst.width) continue;
            unsigned a = text.rgba[(static_cast<size_t>(y) * text.width + x) * 4 + 3];
            if (a == 0) continue;
            uint8_t* p = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
            // Only the colours change, not the alpha of `dst`. With a = 128 over a value of 100,
            // level 255 gives 177 and level 0 gives 49.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((level * a + p[c] * (255 - a)) / 255);
        }
    }
}

}  // namespace

Image writeNameOnPlaceholder(Image pixels, const std::string& fileName) {
    if (fileName.empty() || pixels.width <= 2 * kMargin || pixels.height <= 2 * kMargin) return pixels;
    TextStyle style;
    style.fontSize = std::min(kNameSize, static_cast<float>(pixels.height - 2 * kMargin));
    Image text = textBackend().render(fileName, style);
    int room = pixels.width - 2 * kMargin;
    if (text.width > room) {
        // Width is taken to grow with font size: 400 pixels wide at 16 with room for 292 gives
        // 11.68. At the smallest size the text may still be too wide; blendText then cuts off both
        // ends.
        style.fontSize = std::max(kSmallestSize, style.fontSize * room / text.width);
        text = textBackend().render(fileName, style);
    }
    if (text.width <= 0 || text.height <= 0) return pixels;
    int left = (pixels.width - text.width) / 2, top = (pixels.height - text.height) / 2;
    // The shadow goes first, one pixel off, so that the white covers it.
    blendText(pixels, text, left + 1, top + 1, 0);
    blendText(pixels, text, left, top, 255);
    return pixels;
}

}  // namespace eng
