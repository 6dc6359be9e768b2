/*
 * Detects the format from the leading bytes, then reads the size from that format's fixed header
 * fields or, for JPEG, by walking its segments. readImageSize joins the two steps, and the
 * per-format readers rely on it: they check length but not the whole signature. imageSizeProblem
 * is separate, so a caller has to pass it the size that was read to have the limits applied.
 */
#include "engine/render/image_size.h"

#include <cstdlib>

namespace eng {
namespace {

// Checks no bounds; the caller has compared the size with `at + bytes`. At most four bytes fit the
// result.
uint32_t bigEndian(const std::string& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

uint32_t littleEndian(const std::string& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Data shorter than `length` compares unequal, so short or empty input is simply false.
bool startsWith(const std::string& b, const char* magic, size_t length) { return b.compare(0, length, magic, length) == 0; }

std::optional<ImageSize> pngSize(const std::string& b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    return ImageSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

// Markers that stand alone, without a length: TEM, RST0..7, SOI, EOI.
bool standalone(unsigned char marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9); }

// Start-of-frame markers C0..CF, but for DHT (C4), JPG (C8) and DAC (CC).
bool startOfFrame(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Starts behind the two signature bytes that imageFormat has matched. Every pass moves `at`
// forward or returns, so the walk ends on any data.
std::optional<ImageSize> jpegSize(const std::string& b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xff) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // These have no length field; reading one would take the next marker's bytes for a length
        // and jump to a wrong place.
        if (standalone(marker)) {
            at += 2;
            continue;
        }
        if (startOfFrame(marker)) {
            // The loop has only proved four bytes, while the width ends at +9.
            if (at + 9 > b.size()) return std::nullopt;
            return ImageSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        // The stored length includes its own two bytes but not the marker's, hence the 2. A jump
        // past the end stops the loop and gives no size.
        at += 2 + bigEndian(b, at + 2, 2);
    }
    return std::nullopt;
}

std::optional<ImageSize> gifSize(const std::string& b) {
    if (b.size() < 10) return std::nullopt;
    return ImageSize{littleEndian(b, 6, 2), littleEndian(b, 8, 2)};
}

std::optional<ImageSize> bmpSize(const std::string& b) {
    if (b.size() < 26) return std::nullopt;
    // The old OS/2 header holds 16-bit sizes.
    if (littleEndian(b, 14, 4) == 12) return ImageSize{littleEndian(b, 18, 2), littleEndian(b, 20, 2)};
    // A negative height means rows top to bottom.
    const auto height = static_cast<int32_t>(littleEndian(b, 22, 4));
    const auto width = static_cast<int32_t>(littleEndian(b, 18, 4));
    // Widened before the sign is dropped, so even -2147483648 has a magnitude that fits:
    // 2147483648 in uint32_t.
    return ImageSize{static_cast<uint32_t>(std::llabs(width)), static_cast<uint32_t>(std::llabs(height))};
}

}  // namespace

std::optional<ImageFormat> imageFormat(const std::string& bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::png;
    if (startsWith(bytes, "\xff\xd8", 2)) return ImageFormat::jpeg;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6)) return ImageFormat::gif;
    if (startsWith(bytes, "BM", 2)) return ImageFormat::bmp;
    return std::nullopt;
}

std::optional<ImageSize> readImageSize(const std::string& bytes) {
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format) return std::nullopt;
    switch (*format) {
        case ImageFormat::png: return pngSize(bytes);
        case ImageFormat::jpeg: return jpegSize(bytes);
        case ImageFormat::gif: return gifSize(bytes);
        case ImageFormat::bmp: return bmpSize(bytes);
    }
    return std::nullopt;
}

std::string imageSizeProblem(ImageSize size) {
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32. Both limits are inclusive:
    // 8192 x 2048 is exactly 16777216 pixels and passes, 8192 x 2049 is refused though each side
    // is allowed.
    const uint64_t pixels = uint64_t(size.width) * size.height;
    if (size.width <= kMaxImageSide && size.height <= kMaxImageSide && pixels <= kMaxImagePixels) return {};
    return "the image is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, more than the " + std::to_string(kMaxImageSide) + " a side and " +
           std::to_string(kMaxImagePixels) + " in all that a picture may have";
}

const char* imageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::png: return "PNG";
        case ImageFormat::jpeg: return "JPEG";
        case ImageFormat::gif: return "GIF";
        case ImageFormat::bmp: return "BMP";
    }
    return "image";
}

}  // namespace eng
