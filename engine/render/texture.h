// A texture: an image's size and, when a drawing backend needs them, its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace eng {

class Texture2D : public Ref {
public:
    // `pixels` may be null: then the backend asks `loader` for them on first use.
    Texture2D(std::string name, Size size, bool placeholder);
    ~Texture2D() override;

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    // A stand-in for a missing image file; the desktop backend writes the name on it.
    bool isPlaceholder() const { return placeholder_; }

    // Pixels for drawing, decoded or generated on first call and kept.
    const Image& pixels();
    void setPixelSource(std::function<Image()> source) { source_ = std::move(source); }
    void setPixels(Image image);
    bool hasPixels() const { return hasPixels_; }
    // The bytes of the decoded pixels held; 0 before the first call of pixels().
    size_t pixelBytes() const { return image_.rgba.size(); }
    // How many times any texture has been given pixels, so that a cache can tell when its bytes may
    // have grown.
    static uint64_t pixelsGiven() { return pixelsGiven_; }

    // Storage for the drawing backend's own texture object, destroyed with the texture.
    std::shared_ptr<void> backendData;

private:
    std::string name_;
    Size size_;
    bool placeholder_;
    bool hasPixels_ = false;
    Image image_;
    std::function<Image()> source_;
    static inline uint64_t pixelsGiven_ = 0;
};

}  // namespace eng
