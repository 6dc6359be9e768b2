#include "engine/render/texture.h"

namespace eng {

Texture2D::Texture2D(std::string name, Size size, bool placeholder)
    : name_(std::move(name)), size_(size), placeholder_(placeholder) {}

Texture2D::~Texture2D() = default;

const Image& Texture2D::pixels() {
    if (!hasPixels_ && source_) {
        image_ = source_();
        source_ = nullptr;
        ++pixelsGiven_;
    }
    hasPixels_ = true;
    return image_;
}

void Texture2D::setPixels(Image image) {
    image_ = std::move(image);
    ++pixelsGiven_;
    hasPixels_ = true;
    source_ = nullptr;
}

}  // namespace eng
