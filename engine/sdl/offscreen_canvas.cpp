/*
 * Holds a surface in memory and a renderer bound to it; capture() replays the draw list into that
 * renderer and reads the pixels back, and writePng() saves them. When construction fails there is
 * no renderer, and capture() returns the stored reason.
 */
#include "engine/sdl/offscreen_canvas.h"

#include <cmath>

namespace eng {

// Each side is rounded to whole pixels and is at least 1: 0 x 479.6 gives 1 x 480.
OffscreenCanvas::OffscreenCanvas(Size pixels)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(std::lround(pixels.width))),
                                              std::max(1, static_cast<int>(std::lround(pixels.height))), 32,
                                              SDL_PIXELFORMAT_ARGB8888),
               SDL_FreeSurface) {
    if (!surface_) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SdlRenderer::createForSurface(surface_.get(), error_);
}

// The renderer draws into the surface, so it goes first.
OffscreenCanvas::~OffscreenCanvas() { renderer_.reset(); }

bool OffscreenCanvas::capture(Image& out, std::string& error) {
    if (!renderer_) {
        error = error_;
        return false;
    }
    replay(*renderer_);
    return renderer_->readPixels(out, error);
}

bool OffscreenCanvas::writePng(const std::string& path, std::string& error) {
    Image frame;
    if (!capture(frame, error) || !eng::writePng(frame, path, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace eng
