// The image codec seam on SDL2_image: every format it was built with, and PNG files.
#pragma once

#include "engine/render/image_codec.h"

namespace eng {

class SdlImageCodec final : public ImageCodec {
public:
    // Loads the PNG and JPEG decoders here, once: the library's first-use set-up is not safe on
    // two threads at once, its decoding of separate data is.
    SdlImageCodec();
    bool decode(const std::string& bytes, Image& out, std::string& error) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;
    // SDL's data of the thread (its error message), which it frees only for threads it made itself.
    void threadEnding() override;
};

// The process-wide codec, for the platform to register (setImageCodec).
SdlImageCodec& sdlImageCodec();

}  // namespace eng
