// Real image files as bytes, written by the image library itself, for tests that serve or decode them.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "support/temp_dir.h"

namespace image_bytes {

inline eng::Image solid(int width, int height, uint8_t red) {
    eng::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = red;
    return image;
}

// `format` is "png", "jpg" or "bmp".
inline std::string encoded(int width, int height, const std::string& format) {
    TempDir dir;
    const std::string path = (dir.path() / ("image." + format)).string();
    eng::Image image = solid(width, height, 200);
    std::string error;
    if (format == "png") {
        EXPECT_TRUE(eng::writePng(image, path, error)) << error;
    } else {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_ABGR8888);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        int rc = format == "jpg" ? IMG_SaveJPG(surface, path.c_str(), 90) : SDL_SaveBMP(surface, path.c_str());
        EXPECT_EQ(rc, 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    }
    return readFile(path);
}

inline std::string png(int width, int height) { return encoded(width, height, "png"); }

// The CRC-32 that PNG chunks end with, over a chunk's type and data (bit by bit: chunks here are small).
inline uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims `width` x `height` while its data is that of a small image.
inline std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string bytes = png(4, 4);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
}

}  // namespace image_bytes
