/*
 * Checks that eng::readImageSize finds the size in the headers of PNG, JPEG, BMP and GIF data, and
 * that eng::imageSizeProblem draws its limits where expected. Real pictures are written with SDL
 * from a flat block of pixels, by way of a temporary file for PNG and JPEG and in memory for BMP,
 * while the GIF header is spelled out by hand. Cut or foreign data must give no size. The limits
 * are tested on bare sizes, with no picture made.
 */
#include "engine/render/image_size.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "support/temp_dir.h"

namespace {

using eng::ImageSize;

// Every byte is 200, alpha included. The content does not matter here, only the size.
eng::Image blank(int width, int height) {
    eng::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    return image;
}

// The bytes SDL2_image writes for a picture of the given size, in "png" or "jpg".
std::string encoded(const char* format, int width, int height, const TempDir& dir) {
    eng::Image image = blank(width, height);
    // The surface borrows the pixels of `image` without copying them, so `image` must live until
    // the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    const std::string path = dir.file(std::string("picture.") + format);
    const int rc = std::string(format) == "png" ? IMG_SavePNG(surface, path.c_str()) : IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(rc, 0) << IMG_GetError();
    return readFile(path);
}

std::string bmp(int width, int height) {
    eng::Image image = blank(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    // Four bytes a pixel and 1024 for headers: 1204 bytes for 5 x 9. The stream cannot grow past
    // this buffer.
    std::string buffer(static_cast<size_t>(width) * height * 4 + 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open, so its position can still be read on the next line to cut the
    // buffer to the bytes written.
    SDL_SaveBMP_RW(surface, rw, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return buffer;
}

TEST(ImageSize, IsReadFromTheHeadersOfEncodedPictures) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t width, height;
    };
    // The GIF's bytes 20 4e and 10 27 are 0x4e20 and 0x2710, so 20000 x 10000. That is over the
    // engine's limits, yet the header reader still has to report it.
    const Case cases[] = {
        {"png", encoded("png", 37, 21, dir), 37, 21},
        {"jpeg", encoded("jpg", 300, 17, dir), 300, 17},
        {"bmp", bmp(5, 9), 5, 9},
        // GIF: signature, then the logical screen's width and height, little-endian.
        {"gif", std::string("GIF89a\x20\x4e\x10\x27\x00\x00\x00", 13), 20000, 10000},
    };
    for (const Case& c : cases) {
        std::optional<ImageSize> size = eng::readImageSize(c.bytes);
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
}

TEST(ImageSize, NothingForOtherOrCutData) {
    TempDir dir;
    const std::string png = encoded("png", 4, 4, dir), jpeg = encoded("jpg", 4, 4, dir);
    // The cuts fall inside the size or before it: the PNG ends ahead of its height, and the
    // seven-byte GIF holds one byte of its width.
    for (const std::string& bytes : {std::string(), std::string("not an image"), png.substr(0, 20), jpeg.substr(0, 6),
                                     std::string("GIF89a\x01", 7), std::string("BM\x00", 3)}) {
        EXPECT_FALSE(eng::readImageSize(bytes)) << bytes.size() << " bytes";
    }
}

TEST(ImageSize, LimitsAreASideOf8192AndSixteenMegapixels) {
    struct Case {
        ImageSize size;
        bool refused;
    };
    // 4096 x 4096 and 8192 x 2048 are both 16777216 pixels, exactly the limit. 4097 x 4096 has
    // allowed sides but 4096 pixels too many. The last case would wrap round to 1 if its pixels
    // were counted in 32 bits.
    const Case cases[] = {
        {{854, 480}, false}, {{4096, 4096}, false}, {{8192, 2048}, false}, {{8193, 1}, true},
        {{1, 8193}, true},   {{4097, 4096}, true},  {{20000, 20000}, true}, {{0xffffffffu, 0xffffffffu}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!eng::imageSizeProblem(c.size).empty(), c.refused) << c.size.width << " x " << c.size.height;
    }
}

}  // namespace
