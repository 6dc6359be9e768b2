// A screen without a display: the director's renderer in headless runs, drawing a frame only when a
// screenshot asks for one (scripted play's `shot FILE`), with the desktop's drawing code.
//
//     eng::OffscreenCanvas canvas;                   // 854 x 480 pixels
//     eng::Director::instance().setRenderer(&canvas);
//     ... frames run ...
//     canvas.writePng("shot.png", error);            // the last frame, as the window would show it
#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_renderer.h"

namespace eng {

class OffscreenCanvas : public DrawList {
public:
    explicit OffscreenCanvas(Size pixels = Size(854, 480));
    ~OffscreenCanvas() override;

    // False when SDL could not make the surface or its renderer; error() says why.
    bool isReady() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the last frame that ran and reads it back (bars included when the shape differs).
    bool capture(Image& out, std::string& error);
    // The same, written as PNG; false with `error` naming the path.
    bool writePng(const std::string& path, std::string& error);

    SdlRenderer* renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string error_;
};

}  // namespace eng
