// The text seam on the browser's fonts: every font name of the game is drawn in the page's font
// list (the canvas's CSS font-family, which puts a font with Simplified Chinese first), measured
// and rendered by a canvas; lines split at '\n', each aligned in the block as the style says.
#pragma once

#include "engine/render/text.h"

namespace eng {

class WebText : public TextBackend {
public:
    Size measure(const std::string& text, const TextStyle& style) override;
    Image render(const std::string& text, const TextStyle& style) override;

    // Rendered images are this many canvas pixels per design point, so that text stays sharp on a
    // large or dense screen; measuring is unchanged.
    void setRenderScale(float scale) { renderScale_ = scale > 0 ? scale : 1; }

private:
    float renderScale_ = 1;
};

}  // namespace eng
