#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/image_size.h"

namespace eng {
namespace {

// The library's own decoder of `format`: its loader that detects any format would also hand data
// that merely looks like one to the decoders of SVG, XCF and the rest.
SDL_Surface* loadAs(ImageFormat format, SDL_RWops* rw) {
    switch (format) {
        case ImageFormat::png: return IMG_LoadPNG_RW(rw);
        case ImageFormat::jpeg: return IMG_LoadJPG_RW(rw);
        case ImageFormat::bmp: return IMG_LoadBMP_RW(rw);
        case ImageFormat::gif: break;  // refused by headerProblem
    }
    return nullptr;
}

const char* formatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::png: return "PNG";
        case ImageFormat::jpeg: return "JPEG";
        case ImageFormat::gif: return "GIF";
        case ImageFormat::bmp: return "BMP";
    }
    return "image";
}

// The library's message of the failure just seen; some of its decoders fail without one.
std::string libraryError(ImageFormat format) {
    std::string message = SDL_GetError();
    if (message.empty()) message = std::string("the ") + formatName(format) + " data is damaged";
    return message;
}

uint32_t bigEndian32(const std::string& b, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Why the chunks of a PNG do not lie within its data up to the end chunk, or "". The decoder
// reads (and checksums) as many bytes as a chunk's length says, also past the end of the data:
// a few bytes that claim gigabytes would keep it busy for minutes.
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

std::string headerProblem(const std::string& bytes) {
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format) return "not a PNG, JPEG, GIF or BMP image (" + std::to_string(bytes.size()) + " bytes)";
    // The library's GIF decoder allocates gigabytes, or runs for seconds, on a few hundred bytes
    // that it takes for a small picture; the game has no GIF of its own.
    if (*format == ImageFormat::gif) return "a GIF image, which is not decoded (only PNG, JPEG and BMP are)";
    // The decoders allocate what the header says, so a header that cannot be read is not decoded.
    const std::optional<ImageSize> declared = readImageSize(bytes);
    if (!declared) return std::string("the ") + formatName(*format) + " header is cut short or damaged";
    return imageSizeProblem(*declared);
}

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
    error = headerProblem(bytes);
    if (!error.empty()) return false;
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (*format == ImageFormat::png) error = pngChunkProblem(bytes);
    if (!error.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_ClearError();
    SDL_Surface* loaded = loadAs(*format, rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = libraryError(*format);
        return false;
    }
    // The decoder's own idea of the size, should it read the header otherwise.
    error = imageSizeProblem({static_cast<uint32_t>(loaded->w), static_cast<uint32_t>(loaded->h)});
    if (!error.empty()) {
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = libraryError(*format);
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
