/*
 * Keeps a picture as either a waiting source_ or finished pixels: make() runs the source, and
 * letPixelsGo() turns finished pixels back into a source. pixels(), collectIfMade() and
 * takeMadePrepared() all go through make() and differ in when they may wait. make(),
 * setPreparedSource() and setPixels() raise pixelsGiven_, which tells TextureCache::trim() to
 * count bytes again.
 */
#include "engine/render/texture.h"

#include <utility>

namespace eng {

Texture2D::Texture2D(std::string name, Size size, bool placeholder)
    : name_(std::move(name)), size_(size), placeholder_(placeholder) {}

Texture2D::~Texture2D() = default;

// Pixels that what was prepared replaces came without their bytes: they are made again on the
// next call, by the remaker.
void Texture2D::make() {
    TexturePixels made = std::exchange(source_, nullptr)();
    madeElsewhere_ = false;
    ready_ = nullptr;
    expectedBytes_ = 0;
    ++pixelsGiven_;
    // Remade pixels bring no prepared data, so an earlier preparation not yet taken stays.
    if (made.prepared.data) prepared_ = std::move(made.prepared);
    if (made.image.rgba.empty() && prepared_.replacesPixels && remake_) {
        source_ = remaking();
        return;
    }
    image_ = std::move(made.image);
    hasPixels_ = true;
}

const Image& Texture2D::pixels() {
    if (!hasPixels_ && source_) make();
    if (!hasPixels_ && source_) make();  // let go where they were made: made again
    hasPixels_ = true;
    return image_;
}

void Texture2D::collectIfMade() {
    // Without a ready_ test nothing is collected, since make() might wait.
    if (!hasPixels_ && madeElsewhere_ && ready_ && ready_()) make();
}

PreparedPixels Texture2D::takeMadePrepared() {
    // One make() only, so pixels let go on the worker are not decoded again here.
    if (!hasPixels_ && madeElsewhere_) make();
    return takePrepared();
}

void Texture2D::setPixelSource(std::function<Image()> source) {
    madeElsewhere_ = false;
    if (!source) {
        source_ = nullptr;
        return;
    }
    source_ = [source = std::move(source)] { return TexturePixels{source(), {}}; };
}

void Texture2D::setPreparedSource(std::function<TexturePixels()> source, size_t expectedBytes,
                                  std::function<bool()> ready) {
    source_ = std::move(source);
    ready_ = std::move(ready);
    madeElsewhere_ = source_ != nullptr;
    expectedBytes_ = source_ ? expectedBytes : 0;
    // Counted before anything is made, because expectedBytes_ already changes pixelBytes().
    ++pixelsGiven_;
}

void Texture2D::setPixels(Image image) {
    image_ = std::move(image);
    prepared_ = PreparedPixels();
    expectedBytes_ = 0;
    ++pixelsGiven_;
    hasPixels_ = true;
    source_ = nullptr;
    madeElsewhere_ = false;
}

Image Texture2D::letPixelsGo() {
    if (!remake_ || !hasPixels_ || source_) return Image();
    hasPixels_ = false;
    source_ = remaking();
    return std::exchange(image_, Image());
}

std::function<TexturePixels()> Texture2D::remaking() const {
    // Captures a copy of remake_, so the source does not depend on this texture's lifetime.
    return [remake = remake_] { return TexturePixels{remake(), {}}; };
}

PreparedPixels Texture2D::takePrepared() { return std::exchange(prepared_, PreparedPixels()); }

}  // namespace eng
