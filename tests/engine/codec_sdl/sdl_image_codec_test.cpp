// The desktop's decoder: pictures come out as SDL's own conversion to RGBA makes them, drawn into a
// buffer that the picture before may have left.
#include "engine/codec_sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"

namespace {

using eng::Image;

// What SDL's conversion makes of the file: the pixels as the decoder gave them before it drew them itself.
Image convertedBySdl(const std::string& bytes) {
    Image image;
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

Image decoded(const std::string& bytes, Image into = Image()) {
    std::string error;
    EXPECT_TRUE(eng::sdlImageCodec().decode(bytes, into, error)) << error;
    return into;
}

std::string shipped(const std::string& name) {
    return eng::readWholeFile(ESCAPE1_SOURCE_DIR "/assets/pictures/" + name).value_or("");
}

std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A 4 x 2 palette picture whose first colour alone is see-through, which the decoder takes as a
// colour key: the library writes no such chunk itself, so it goes in before the image data.
std::string keyedPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[4] = {{10, 20, 30, 255}, {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = static_cast<uint8_t>((x + y) % 4);
    TempDir dir;
    const std::string path = (dir.path() / "keyed.png").string();
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::string bytes = eng::readWholeFile(path).value_or("");
    const size_t data = bytes.find("IDAT");
    if (data == std::string::npos) return "";
    const std::string chunk = std::string("tRNS") + '\0';
    bytes.insert(data - 4, bigEndian(1) + chunk + bigEndian(image_bytes::crc32(chunk)));
    return bytes;
}

TEST(SdlImageCodec, PicturesDecodeAsSdlConvertsThem) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a view (palette, opaque, full screen)", shipped("bg3-2.png")},
        {"an arrow (palette, see-through)", shipped("arrow_left.png")},
        {"a button", shipped("menubutton1.png")},
        {"RGBA", image_bytes::encoded(7, 5, "png")},
        {"JPEG", image_bytes::encoded(7, 5, "jpg")},
        {"BMP", image_bytes::encoded(7, 5, "bmp")},
        {"a palette with a see-through key", keyedPng()},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        const Image expected = convertedBySdl(c.bytes), got = decoded(c.bytes);
        EXPECT_EQ(got.width, expected.width) << c.what;
        EXPECT_EQ(got.height, expected.height) << c.what;
        EXPECT_TRUE(got.rgba == expected.rgba) << c.what;
    }
    const Image keyed = decoded(keyedPng());
    EXPECT_EQ(keyed.rgba[3], 0) << "the key is see-through";
    EXPECT_EQ(keyed.rgba[7], 255);
}

// A buffer left by another picture never shows through: not where the new one is see-through, not
// past its end when it is smaller.
TEST(SdlImageCodec, ABufferReusedShowsNothingOfThePictureBefore) {
    Image clear = image_bytes::solid(6, 4, 90);
    for (size_t i = 3; i < clear.rgba.size(); i += 8) clear.rgba[i] = 0;
    TempDir dir;
    const std::string path = (dir.path() / "clear.png").string();
    std::string error;
    ASSERT_TRUE(eng::writePng(clear, path, error)) << error;
    const std::string clearBytes = eng::readWholeFile(path).value_or("");
    for (const std::string& before : {image_bytes::encoded(6, 4, "png"), shipped("arrow_left.png")}) {
        const Image reused = decoded(clearBytes, decoded(before));
        EXPECT_EQ(reused.width, 6);
        EXPECT_TRUE(reused.rgba == clear.rgba);
    }
}

}  // namespace
