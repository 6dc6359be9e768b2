// The image codec seam on SDL2_image: every format it was built with, and PNG files.
#pragma once

#include "engine/render/image_codec.h"

namespace eng {

class SdlImageCodec final : public ImageCodec {
public:
    bool decode(const std::string& bytes, Image& out, std::string& error) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;
};

// The process-wide codec, for the platform to register (setImageCodec).
SdlImageCodec& sdlImageCodec();

}  // namespace eng
