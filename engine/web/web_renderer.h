// The drawing seam on the page's 2D canvas: the design area letter-boxed into the canvas, black bars
// on the rest, nothing drawn outside the design area.
//
// A picture file is handed to the browser by its address and decoded there; until it has loaded it
// draws nothing, and one that cannot be loaded draws as a placeholder. Textures made of pixels
// (text, placeholders) are copied to the page once. Either is kept in Texture2D::backendData.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace eng {

class WebRenderer : public Renderer {
public:
    void beginFrame() override;
    void drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) override;
    void drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    // The browser starts fetching the pictures: each gets its page image now, which its first draw
    // finds loading or loaded.
    void prepareSoon(const std::vector<std::string>& fileNames) override;
    bool preparesAhead() const override { return true; }

    // Design space to canvas pixels (origin top left) in the current frame.
    Affine designToCanvas() const { return toCanvas_; }

private:
    int handleFor(Texture2D& texture);
    // The picture could not be loaded: from now on it draws as a placeholder of its size.
    void missingPicture(Texture2D& texture);
    bool clippedAway() const;

    Affine toCanvas_;
    std::vector<Rect> clips_;  // canvas pixels; the first is the design area itself
};

// A design-space rectangle in canvas pixels under `toCanvas` (upright, y down).
Rect canvasRect(const Affine& toCanvas, const Rect& design);

}  // namespace eng
