// The image codec seam in the browser build, for pictures that come as bytes (the own ads over
// HTTP): stb_image (Debian's libstb-dev) compiled into the page. Picture files are not decoded here
// but by the browser, from their address (web_renderer.h). The page writes no files.
#pragma once

#include "engine/render/image_codec.h"

namespace eng {

class StbImageCodec final : public ImageCodec {
public:
    // PNG, JPEG, GIF (the first frame) and BMP, as RGBA.
    bool decode(const std::string& bytes, Image& out, std::string& error) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;
};

StbImageCodec& stbImageCodec();

}  // namespace eng
