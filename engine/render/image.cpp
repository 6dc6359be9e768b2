#include "engine/render/image.h"

#include "engine/render/image_codec.h"
#include "engine/render/image_size.h"

namespace eng {
namespace {

class NoImageCodec final : public ImageCodec {
public:
    bool decode(const std::string&, Image&, std::string& error) override { return refuse(error); }
    bool writePng(const Image&, const std::string&, std::string& error) override { return refuse(error); }

private:
    static bool refuse(std::string& error) {
        error = "no image codec on this platform";
        return false;
    }
};

NoImageCodec gNoImageCodec;
ImageCodec* gCodec = &gNoImageCodec;

}  // namespace

ImageCodec& imageCodec() { return *gCodec; }

void setImageCodec(ImageCodec* codec) { gCodec = codec ? codec : &gNoImageCodec; }

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
    if (std::optional<ImageSize> declared = readImageSize(bytes)) {
        error = imageSizeProblem(*declared);
        if (!error.empty()) return false;
    }
    Image decoded;
    if (!imageCodec().decode(bytes, decoded, error)) return false;
    // A format whose header is not read above is checked once decoded.
    error = imageSizeProblem({static_cast<uint32_t>(decoded.width), static_cast<uint32_t>(decoded.height)});
    if (!error.empty()) return false;
    out = std::move(decoded);
    return true;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    return imageCodec().writePng(image, path, error);
}

}  // namespace eng
