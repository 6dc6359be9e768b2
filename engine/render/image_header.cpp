/*
 * Hands the bytes to one reader per format in turn and returns the first size found. Each reader
 * checks its own signature and the data's length before it reads a field, so no separate detection
 * step is needed and no state is kept. The byte helpers check no bounds: their callers must have
 * proved the range first.
 */
#include "engine/render/image_header.h"

#include <cstdint>
#include <cstdlib>

namespace eng {
namespace {

uint8_t byteAt(const std::string& b, size_t i) { return static_cast<uint8_t>(b[i]); }

long bigEndian(const std::string& b, size_t at, int count) {
    long v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | byteAt(b, at + i);
    return v;
}

// Four bytes are taken as signed, two as unsigned: FE FF FF FF gives -2, which bmp() turns into a
// height of 2.
long littleEndian(const std::string& b, size_t at, int count) {
    unsigned long v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | byteAt(b, at + i);
    if (count == 4) return static_cast<int32_t>(v);
    return static_cast<long>(v);
}

std::optional<ImageDimensions> png(const std::string& b) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // The length test must come first, as compare() throws when its start lies past the end.
    if (b.size() < 24 || b.compare(0, 8, kSignature) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    return ImageDimensions{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

std::optional<ImageDimensions> gif(const std::string& b) {
    if (b.size() < 10 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0)) return std::nullopt;
    return ImageDimensions{littleEndian(b, 6, 2), littleEndian(b, 8, 2)};
}

// Rows stored top down have a negative height.
std::optional<ImageDimensions> bmp(const std::string& b) {
    if (b.size() < 26 || b.compare(0, 2, "BM") != 0) return std::nullopt;
    return ImageDimensions{littleEndian(b, 18, 4), std::labs(littleEndian(b, 22, 4))};
}

// The first start-of-frame segment holds the size; the segments before it are skipped by length.
std::optional<ImageDimensions> jpeg(const std::string& b) {
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) return std::nullopt;
        const uint8_t marker = byteAt(b, at + 1);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const long length = bigEndian(b, at + 2, 2);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker, length and a precision byte come first, so the height is at +5, the width at
            // +7 and the segment needs nine bytes.
            if (at + 9 > b.size()) return std::nullopt;
            return ImageDimensions{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        // The length counts its own two bytes: 16 at offset 2 puts the next marker at 20.
        if (length < 2) return std::nullopt;
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageDimensions> imageDimensions(const std::string& bytes) {
    for (auto reader : {png, jpeg, gif, bmp})
        if (auto found = reader(bytes)) return found;
    return std::nullopt;
}

}  // namespace eng
