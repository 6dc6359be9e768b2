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

uint32_t bigEndian32(const std::string& b, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Why the chunks of a PNG do not lie within its data up to the end chunk, or "". A decoder reads
// (and checksums) as many bytes as a chunk's length says, also past the end of the data: a few
// bytes that claim gigabytes would keep it busy for minutes.
std::string pngChunkProblem(const std::string& b) {
    constexpr size_t kChunkFrame = 12;  // length, type, checksum
    size_t at = 8;
    while (at + kChunkFrame <= b.size()) {
        const uint64_t length = bigEndian32(b, at);
        if (length > b.size() - at - kChunkFrame)
            return "the PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes, more than the data holds";
        if (b.compare(at + 4, 4, "IEND") == 0) return {};
        at += kChunkFrame + length;
    }
    return "the PNG data ends before its end chunk";
}

}  // namespace

ImageCodec& imageCodec() { return *gCodec; }

void setImageCodec(ImageCodec* codec) { gCodec = codec ? codec : &gNoImageCodec; }

std::string headerProblem(const std::string& bytes) {
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format) return "not a PNG, JPEG, GIF or BMP image (" + std::to_string(bytes.size()) + " bytes)";
    // The desktop's GIF decoder allocates gigabytes, or runs for seconds, on a few hundred bytes
    // that it takes for a small picture; the game has no GIF of its own.
    if (*format == ImageFormat::gif) return "a GIF image, which is not decoded (only PNG, JPEG and BMP are)";
    // Decoders allocate what the header says, so a header that cannot be read is not decoded.
    const std::optional<ImageSize> declared = readImageSize(bytes);
    if (!declared) return std::string("the ") + imageFormatName(*format) + " header is cut short or damaged";
    return imageSizeProblem(*declared);
}

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
    error = headerProblem(bytes);
    if (!error.empty()) return false;
    if (imageFormat(bytes) == ImageFormat::png) error = pngChunkProblem(bytes);
    if (!error.empty()) return false;
    Image decoded;
    decoded.rgba = std::move(out.rgba);
    if (!imageCodec().decode(bytes, decoded, error)) return false;
    // The codec's own idea of the size, should it read the header otherwise.
    error = imageSizeProblem({static_cast<uint32_t>(decoded.width), static_cast<uint32_t>(decoded.height)});
    if (!error.empty()) return false;
    out = std::move(decoded);
    return true;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    return imageCodec().writePng(image, path, error);
}

}  // namespace eng
