// An image's size read from its header, before any pixel is decoded: a decoder asked for an image
// that claims absurd dimensions would try to allocate them.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct ImageDimensions {
    long width = 0;
    long height = 0;
};

// The width and height that PNG, JPEG, GIF and BMP data declare; nullopt for any other data or a
// header cut short.
std::optional<ImageDimensions> imageDimensions(const std::string& bytes);

}  // namespace eng
