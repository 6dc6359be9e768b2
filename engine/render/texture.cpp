#include "engine/render/texture.h"

#include <utility>

namespace eng {

Texture2D::Texture2D(std::string name, Size size, bool placeholder)
    : name_(std::move(name)), size_(size), placeholder_(placeholder) {}

Texture2D::~Texture2D() = default;

const Image& Texture2D::pixels() {
    if (!hasPixels_ && source_) {
        TexturePixels made = source_();
        image_ = std::move(made.image);
        prepared_ = std::move(made.prepared);
        source_ = nullptr;
        expectedBytes_ = 0;
        ++pixelsGiven_;
    }
    hasPixels_ = true;
    return image_;
}

void Texture2D::setPixelSource(std::function<Image()> source) {
    if (!source) {
        source_ = nullptr;
        return;
    }
    source_ = [source = std::move(source)] { return TexturePixels{source(), {}}; };
}

void Texture2D::setPreparedSource(std::function<TexturePixels()> source, size_t expectedBytes) {
    source_ = std::move(source);
    expectedBytes_ = source_ ? expectedBytes : 0;
    ++pixelsGiven_;
}

void Texture2D::setPixels(Image image) {
    image_ = std::move(image);
    prepared_ = PreparedPixels();
    expectedBytes_ = 0;
    ++pixelsGiven_;
    hasPixels_ = true;
    source_ = nullptr;
}

Image Texture2D::letPixelsGo() {
    if (!remake_ || !hasPixels_ || source_) return Image();
    hasPixels_ = false;
    source_ = [remake = remake_] { return TexturePixels{remake(), {}}; };
    return std::exchange(image_, Image());
}

PreparedPixels Texture2D::takePrepared() { return std::exchange(prepared_, PreparedPixels()); }

}  // namespace eng
