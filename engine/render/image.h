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

// Decodes a PNG, JPEG or BMP (told by the data's signature, not a file name) with the registered
// codec. Returns false and sets `error` when the data is none of these or cannot be read, or when
// its header is damaged or declares an image larger than the limits of image_size.h (refused
// before any pixel is decoded). Other formats never reach the codec: the game has no use for
// them, and some decoders allocate whatever a damaged file asks. A buffer `out` holds is handed to
// the codec to decode into, which saves fresh memory for each picture.
bool decodeImage(const std::string& bytes, Image& out, std::string& error);
// Why decodeImage refuses `bytes` from their header alone (no format it decodes, a header cut
// short, a size beyond the limits), or "".
std::string headerProblem(const std::string& bytes);

// Writes a PNG file; false with `error` on failure.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace eng
