// The blending of two pixels at a time and of a row's odd last pixel are one arithmetic: the same
// pixel blended at each place of a row gives the same result. (The renderer's tests hold the two-pixel
// form against SDL's own frames.)
#include "engine/sdl/software_blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace {

using namespace eng;

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface rowOf(int width, uint32_t pixel) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int x = 0; x < width; ++x) pixels[x] = pixel;
    return surface;
}

TEST(SoftwareBlend, EveryPlaceOfARowBlendsAlike) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    auto randomByte = [&] { return static_cast<uint8_t>(byte(random)); };
    for (int trial = 0; trial < 20000; ++trial) {
        const uint8_t rgba[4] = {randomByte(), randomByte(), randomByte(), randomByte()};
        const uint8_t row[12] = {rgba[0], rgba[1], rgba[2], rgba[3], rgba[0], rgba[1],
                                 rgba[2], rgba[3], rgba[0], rgba[1], rgba[2], rgba[3]};
        const Color4B modulate{randomByte(), randomByte(), randomByte(), randomByte()};
        const uint32_t under = static_cast<uint32_t>(random());
        Surface blended = rowOf(3, under), filled = rowOf(3, under);
        blendTinted(row, sizeof row, blended.get(), SDL_Rect{0, 0, 3, 1}, modulate);
        fillBlended(filled.get(), SDL_Rect{0, 0, 3, 1}, modulate);
        const auto* b = static_cast<const uint32_t*>(blended->pixels);
        const auto* f = static_cast<const uint32_t*>(filled->pixels);
        ASSERT_EQ(b[2], b[0]) << "trial " << trial;
        ASSERT_EQ(b[1], b[0]) << "trial " << trial;
        ASSERT_EQ(f[2], f[0]) << "trial " << trial;
    }
}

// Fully opaque and fully clear, untinted: the picture itself, and what was there.
TEST(SoftwareBlend, OpaqueCoversAndClearLeavesAlone) {
    const uint8_t red[8] = {255, 0, 0, 255, 255, 0, 0, 255};
    Surface covered = rowOf(2, 0xff00ff00u), untouched = rowOf(2, 0xff00ff00u);
    blendTinted(red, sizeof red, covered.get(), SDL_Rect{0, 0, 2, 1}, Color4B{255, 255, 255, 255});
    blendTinted(red, sizeof red, untouched.get(), SDL_Rect{0, 0, 2, 1}, Color4B{255, 255, 255, 0});
    EXPECT_EQ(static_cast<const uint32_t*>(covered->pixels)[1], 0xffff0000u);
    EXPECT_EQ(static_cast<const uint32_t*>(untouched->pixels)[1], 0xff00ff00u);
}

// A picture kept in the surface's own byte order (blue, green, red, alpha) blends and copies as the
// same picture in RGBA does, at every width (the odd last pixel of a row included).
TEST(SoftwareBlend, APictureInTheSurfacesOrderDrawsAsInRgba) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    auto randomByte = [&] { return static_cast<uint8_t>(byte(random)); };
    for (int trial = 0; trial < 2000; ++trial) {
        const int width = 1 + trial % 5;
        uint8_t rgba[20], surfaceOrder[20];
        for (int x = 0; x < width; ++x) {
            const uint8_t r = randomByte(), g = randomByte(), b = randomByte(), a = randomByte();
            const uint8_t inRgba[4] = {r, g, b, a}, inSurface[4] = {b, g, r, a};
            std::memcpy(rgba + 4 * x, inRgba, 4);
            std::memcpy(surfaceOrder + 4 * x, inSurface, 4);
        }
        const Color4B modulate{randomByte(), randomByte(), randomByte(), randomByte()};
        const uint32_t under = static_cast<uint32_t>(random());
        const SDL_Rect at{0, 0, width, 1};
        Surface fromRgba = rowOf(width, under), fromSurface = rowOf(width, under);
        blendTinted(rgba, sizeof rgba, fromRgba.get(), at, modulate, SourceOrder::rgba);
        blendTinted(surfaceOrder, sizeof surfaceOrder, fromSurface.get(), at, modulate, SourceOrder::surface);
        ASSERT_EQ(std::memcmp(fromRgba->pixels, fromSurface->pixels, 4 * width), 0) << "blended, trial " << trial;
        copyOpaque(rgba, sizeof rgba, fromRgba.get(), at, SourceOrder::rgba);
        copyOpaque(surfaceOrder, sizeof surfaceOrder, fromSurface.get(), at, SourceOrder::surface);
        ASSERT_EQ(std::memcmp(fromRgba->pixels, fromSurface->pixels, 4 * width), 0) << "copied, trial " << trial;
        // The copy is the picture itself, in the surface's order.
        ASSERT_EQ(std::memcmp(fromSurface->pixels, surfaceOrder, 4 * width), 0) << "trial " << trial;
    }
}

}  // namespace
