// The size an image declares in its header, read without decoding it, so that a small file that
// would decode to gigabytes is refused first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The most an image may be: a side of 8192 pixels and 16 M pixels in all (64 MB decoded); the
// game's largest pictures are a few times the 854 x 480 design area.
inline constexpr uint32_t kMaxImageSide = 8192;
inline constexpr uint64_t kMaxImagePixels = uint64_t(4096) * 4096;

// The formats the game decodes: what its pictures and the own ads are made in.
enum class ImageFormat { png, jpeg, gif, bmp };

// The format the data's signature names; nothing for any other data.
std::optional<ImageFormat> imageFormat(const std::string& bytes);
// "PNG", "JPEG", "GIF" or "BMP", for messages.
const char* imageFormatName(ImageFormat format);

// The width and height of a PNG, JPEG, GIF or BMP; nothing for another format or a cut header.
std::optional<ImageSize> readImageSize(const std::string& bytes);

// Why an image of `size` is refused, or empty when it is within the limits above.
std::string imageSizeProblem(ImageSize size);

}  // namespace eng
