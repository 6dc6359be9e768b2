// The image codec seam: image bytes to pixels, and pixels to a PNG file. A platform registers its
// codec (SDL2_image on the desktop and headless); decodeImage and writePng (image.h) go through it.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace eng {

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // Decodes bytes of any format the codec knows, detected from the data. False with `error` for
    // data it cannot read. decodeImage refuses images beyond the limits of image_size.h around it.
    // `out.rgba` may hold the buffer of an earlier picture: a codec may reuse it, writing every pixel.
    virtual bool decode(const std::string& bytes, Image& out, std::string& error) = 0;
    // Writes `image` as a PNG file at `path`; false with `error` on failure.
    virtual bool writePng(const Image& image, const std::string& path, std::string& error) = 0;
    // Called by each of the engine's own threads that decode (picture_pool.h) as it ends: a codec
    // frees here what its library keeps for each thread.
    virtual void threadEnding() {}
};

// The registered codec; until one is, a codec that decodes and writes nothing (every call fails
// with "no image codec on this platform").
ImageCodec& imageCodec();
// Registers `codec` (not owned); null goes back to the failing one.
void setImageCodec(ImageCodec* codec);

}  // namespace eng
