#include "engine/sdl/software_blend.h"

#include <cstring>

namespace eng {
namespace {

// SDL's arithmetic for a copy that is tinted or faded: the colour tinted, the alpha faded, the colour
// multiplied by the alpha (SDL does so only below 255, where it changes nothing), then laid over what
// is there, whose share is (255 - alpha) / 255. Every division by 255 rounds down.

// x / 255 rounded down, for x up to 255 * 255, without a division.
constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Two pixels at a time, a channel in each 16-bit lane in the surface's byte order (blue, green, red,
// alpha), which the compiler keeps in one vector register.
using Lanes = uint16_t __attribute__((vector_size(16)));
using PixelPair = uint8_t __attribute__((vector_size(8)));

Lanes div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

Lanes load(const uint8_t* bytes) {
    PixelPair pair;
    std::memcpy(&pair, bytes, sizeof pair);
    return __builtin_convertvector(pair, Lanes);
}

void store(uint8_t* bytes, Lanes lanes) {
    const PixelPair pair = __builtin_convertvector(lanes, PixelPair);
    std::memcpy(bytes, &pair, sizeof pair);
}

// Each pixel's alpha in all four of its lanes.
Lanes alphas(Lanes x) { return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7); }

constexpr Lanes kAlphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

// Tinted, faded and multiplied by their alpha: what two pixels (in the surface's order) add.
struct Over {
    Lanes lanes;
    Lanes alpha;
};

Over overOf(Lanes pixels, Lanes modulate) {
    const Lanes tinted = div255(pixels * modulate);
    const Lanes alpha = alphas(tinted);
    return Over{(div255(tinted * alpha) & ~kAlphaLanes) | (alpha & kAlphaLanes), alpha};
}

Lanes blendOver(const Over& over, Lanes under) { return over.lanes + div255(under * (255 - over.alpha)); }

// The scalar form of the same, for a row's last pixel when the row is odd.
uint32_t blendOne(const uint8_t source[4], Color4B modulate, uint32_t under) {
    const uint32_t a = div255(source[3] * uint32_t{modulate.a});
    const uint32_t colour[3] = {div255(source[2] * uint32_t{modulate.b}), div255(source[1] * uint32_t{modulate.g}),
                                div255(source[0] * uint32_t{modulate.r})};
    uint32_t out = 0;
    for (int lane = 0; lane < 3; ++lane) {
        const uint32_t below = (under >> (8 * lane)) & 0xff;
        out |= (div255(colour[lane] * a) + div255(below * (255 - a))) << (8 * lane);
    }
    return out | (a + div255((under >> 24) * (255 - a))) << 24;
}

uint8_t* surfaceRow(SDL_Surface* surface, int x, int y) {
    return static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + 4 * x;
}

// The modulation of two pixels, in the surface's order.
Lanes modulationOf(Color4B m) { return Lanes{m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a}; }

// Two RGBA pixels in the surface's order.
Lanes fromRgba(Lanes rgba) { return __builtin_shufflevector(rgba, rgba, 2, 1, 0, 3, 6, 5, 4, 7); }

template <SourceOrder order>
void blendRows(const uint8_t* from, int fromPitch, SDL_Surface* onto, const SDL_Rect& at, Color4B modulate) {
    const Lanes modulation = modulationOf(modulate);
    for (int y = 0; y < at.h; ++y) {
        const uint8_t* s = from + static_cast<ptrdiff_t>(y) * fromPitch;
        uint8_t* d = surfaceRow(onto, at.x, at.y + y);
        int x = 0;
        for (; x + 2 <= at.w; x += 2) {
            const Lanes pixels = order == SourceOrder::rgba ? fromRgba(load(s + 4 * x)) : load(s + 4 * x);
            store(d + 4 * x, blendOver(overOf(pixels, modulation), load(d + 4 * x)));
        }
        if (x < at.w) {
            const uint8_t* p = s + 4 * x;
            const uint8_t rgba[4] = {p[0], p[1], p[2], p[3]};
            const uint8_t swapped[4] = {p[2], p[1], p[0], p[3]};
            uint32_t under = 0;
            std::memcpy(&under, d + 4 * x, 4);
            const uint32_t out = blendOne(order == SourceOrder::rgba ? rgba : swapped, modulate, under);
            std::memcpy(d + 4 * x, &out, 4);
        }
    }
}

}  // namespace

void blendTinted(const uint8_t* from, int fromPitch, SDL_Surface* onto, const SDL_Rect& at, Color4B modulate,
                 SourceOrder order) {
    if (order == SourceOrder::rgba) blendRows<SourceOrder::rgba>(from, fromPitch, onto, at, modulate);
    else blendRows<SourceOrder::surface>(from, fromPitch, onto, at, modulate);
}

void copyOpaque(const uint8_t* from, int fromPitch, SDL_Surface* onto, const SDL_Rect& at, SourceOrder order) {
    for (int y = 0; y < at.h; ++y) {
        const uint8_t* s = from + static_cast<ptrdiff_t>(y) * fromPitch;
        uint8_t* d = surfaceRow(onto, at.x, at.y + y);
        if (order == SourceOrder::surface) {
            std::memcpy(d, s, static_cast<size_t>(at.w) * 4);
            continue;
        }
        for (int x = 0; x < at.w; ++x, s += 4, d += 4) {
            const uint32_t out = uint32_t{s[3]} << 24 | uint32_t{s[0]} << 16 | uint32_t{s[1]} << 8 | s[2];
            std::memcpy(d, &out, 4);
        }
    }
}

void fillBlended(SDL_Surface* onto, const SDL_Rect& at, Color4B colour) {
    const uint8_t source[8] = {colour.r, colour.g, colour.b, 255, colour.r, colour.g, colour.b, 255};
    const Color4B fade{255, 255, 255, colour.a};
    const Over over = overOf(fromRgba(load(source)), modulationOf(fade));
    for (int y = 0; y < at.h; ++y) {
        uint8_t* d = surfaceRow(onto, at.x, at.y + y);
        int x = 0;
        for (; x + 2 <= at.w; x += 2) store(d + 4 * x, blendOver(over, load(d + 4 * x)));
        if (x < at.w) {
            uint32_t under = 0;
            std::memcpy(&under, d + 4 * x, 4);
            const uint32_t out = blendOne(source, fade, under);
            std::memcpy(d + 4 * x, &out, 4);
        }
    }
}

}  // namespace eng
