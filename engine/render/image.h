// Decoded pixels, and decoding and writing them through the registered codec (image_codec.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes image bytes of any format the codec knows (detected from the data, not a file name).
// Returns false and sets `error` when the data is no image it can read, or an image larger than
// the limits of image_size.h (refused from its header, before any pixel is decoded).
bool decodeImage(const std::string& bytes, Image& out, std::string& error);

// Writes a PNG file; false with `error` on failure.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace eng
