// The drawing seam: what a backend must draw. Everything is in design space (854 x 480, origin
// bottom left); the backend maps design space into its window through the letter-box.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/prepared_pixels.h"

namespace eng {

class Texture2D;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Whether drawTexture reads textures' pixels: then the texture cache decodes a picture on a
    // worker as soon as a node asks for it (texture_cache.h), rather than on its first draw.
    virtual bool drawsFromPixels() const { return false; }
    // Asked on the main thread as a picture's decoding starts; run on the worker after it: what this
    // backend can make ahead of a picture that is `points` in size. Null for nothing.
    virtual PixelPreparation pixelPreparation(Size points) const { return nullptr; }
    // The bytes that a picture of `points` asked for ahead keeps once prepared, when what is prepared
    // replaces its pixels (PreparedPixels::replacesPixels); 0 when its pixels stay.
    virtual size_t preparedBytes(Size points) const { return 0; }
    // A picture file that a node asked for, before its first draw: a backend that loads pictures by
    // itself (the browser's) may begin now. Asking for a texture ahead of its view asks this too.
    virtual void pictureAsked(Texture2D& texture) {}
    // Picture files the game expects to draw soon (the views a tap may lead to), nearest first: made
    // ready ahead as far as the backend's budget allows, so that their first draw waits for nothing.
    // A backend that draws from pixels has them decoded and prepared on the picture pool
    // (TextureCache::prepareSoon); one that draws otherwise may fetch them ahead, or do nothing. Each
    // request replaces the one before. Main thread.
    virtual void prepareSoon(const std::vector<std::string>& fileNames);
    // Whether prepareSoon does anything, so that a caller spares itself working out the list.
    virtual bool preparesAhead() const { return drawsFromPixels(); }
    virtual void beginFrame() {}
    // Draws `source` (texture pixels, origin top left) as the rectangle (0, 0, source width, source
    // height) of a node's space, mapped to design space by `transform`. `modulate` tints (rgb) and
    // fades (a) the texture.
    virtual void drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) {}
    // A rectangle (0, 0, size) of a node's space with a colour at each corner: bottom left, bottom
    // right, top right, top left.
    virtual void drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) {}
    // Clipping to an upright design-space rectangle; clips nest by intersection.
    virtual void pushClip(const Rect& designRect) {}
    virtual void popClip() {}
    virtual void endFrame() {}
};

// Draws nothing: headless runs, tests and benchmarks.
class NullRenderer : public Renderer {};

}  // namespace eng
