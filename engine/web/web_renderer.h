// The drawing seam on the page's 2D canvas: the design area letter-boxed into the canvas, black bars
// on the rest, nothing drawn outside the design area.
//
// A picture file is handed to the browser by its address and decoded there; until it has loaded it
// draws nothing, and while it cannot be loaded it draws as a placeholder (the page asks for it again
// when the connection comes back). Textures made of pixels (text, placeholders) are copied to the
// page once. Either is kept in Texture2D::backendData.
//
// A frame is drawn into the canvas only when it differs from the one the canvas shows: what a frame
// draws is recorded and held against the last frame's, with the page's pictures (one that came in or
// failed) and the canvas's size, so that a screen standing still costs the page no drawing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace eng {

struct PageTexture;

class WebRenderer : public Renderer {
public:
    // The browser begins loading the picture as soon as a node asks for it.
    void pictureAsked(Texture2D& texture) override { pageTextureFor(texture); }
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
    // The canvas no longer shows the last frame (it was resized or cleared): the next one is drawn.
    void invalidate() { shown_ = false; }
    // Frames drawn into the canvas, and frames that were the same as the last and left it alone.
    uint64_t framesDrawn() const { return drawn_; }
    uint64_t framesUnchanged() const { return unchanged_; }

private:
    // One call to the page, all of 4-byte fields so that two frames compare byte for byte.
    struct Command {
        int32_t kind = 0;
        int32_t handle = 0;
        std::array<float, 15> v{};
        std::array<uint32_t, 4> colours{};
        bool operator==(const Command& other) const;
    };
    enum Kind : int32_t { Clip = 1, Draw = 2, Fill = 3 };

    std::shared_ptr<PageTexture> pageTextureFor(Texture2D& texture);
    void clip(const Rect& r);
    void replay();
    void drawPicture(const Command& c, PageTexture& page);
    bool clippedAway() const;

    Affine toCanvas_;
    std::vector<Rect> clips_;  // canvas pixels; the first is the design area itself
    std::vector<Command> frame_, last_;
    // The page textures the recorded frame draws, kept until it is drawn (and then with the last).
    std::vector<std::shared_ptr<PageTexture>> held_, lastHeld_;
    Size canvas_, lastCanvas_;
    uint32_t pictures_ = 0;  // the page's count of pictures that came in or failed, at the last frame drawn
    bool shown_ = false;
    uint64_t drawn_ = 0;
    uint64_t unchanged_ = 0;
};

// A design-space rectangle in canvas pixels under `toCanvas` (upright, y down).
Rect canvasRect(const Affine& toCanvas, const Rect& design);

}  // namespace eng
