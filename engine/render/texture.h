// A texture: an image's size and, when a drawing backend needs them, its pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/prepared_pixels.h"

namespace eng {

// Pixels, and what the drawing backend made of them beside (possibly nothing).
struct TexturePixels {
    Image image;
    PreparedPixels prepared;
};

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
    void setPixelSource(std::function<Image()> source);
    // Pixels being made elsewhere (on a worker), which the first pixels() waits for, with what the
    // backend prepared. `expectedBytes` counts in pixelBytes() until then. `ready` tells, without
    // waiting, whether they are made.
    void setPreparedSource(std::function<TexturePixels()> source, size_t expectedBytes,
                           std::function<bool()> ready = nullptr);
    // Takes in what was made elsewhere if it is ready, so that pixelBytes() counts what it holds.
    void collectIfMade();
    void setPixels(Image image);
    bool hasPixels() const { return hasPixels_; }
    // What the drawing backend prepared with the pixels, handed over once; empty before pixels().
    PreparedPixels takePrepared();
    // The same, waiting for pixels being made elsewhere rather than for pixels(): when what was
    // prepared replaces the pixels, they were let go where they were made, and the next pixels()
    // makes them again.
    PreparedPixels takeMadePrepared();
    // Hands over the decoded pixels, for a texture about to go to have them freed elsewhere.
    Image takePixels() { return std::exchange(image_, Image()); }
    // How the pixels can be made again once let go (an image file read and decoded anew).
    void setPixelRemaker(std::function<Image()> remake) { remake_ = std::move(remake); }
    // Hands over the decoded pixels of a texture that can make them again (the next pixels() does),
    // for a backend that keeps all it draws from elsewhere; otherwise nothing, and the pixels stay.
    Image letPixelsGo();
    // The bytes of the decoded pixels held, with what was prepared beside them and not yet taken,
    // or the bytes expected from a source being made elsewhere; 0 before the first call of pixels()
    // otherwise.
    // The drawing backend's own copies count too, once it says what they hold.
    size_t pixelBytes() const { return image_.rgba.size() + prepared_.bytes + expectedBytes_ + backendBytes_; }
    void setBackendBytes(size_t bytes) { backendBytes_ = bytes; }
    // How many times any texture has been given pixels, so that a cache can tell when its bytes may
    // have grown.
    static uint64_t pixelsGiven() { return pixelsGiven_; }

    // Storage for the drawing backend's own texture object, destroyed with the texture.
    std::shared_ptr<void> backendData;

private:
    void make();
    std::function<TexturePixels()> remaking() const;

    std::string name_;
    Size size_;
    bool placeholder_;
    bool hasPixels_ = false;
    bool madeElsewhere_ = false;  // source_ gives what a worker made
    Image image_;
    PreparedPixels prepared_;
    size_t expectedBytes_ = 0;
    size_t backendBytes_ = 0;
    std::function<TexturePixels()> source_;
    std::function<bool()> ready_;
    std::function<Image()> remake_;
    static inline uint64_t pixelsGiven_ = 0;
};

}  // namespace eng
