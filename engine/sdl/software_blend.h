// Blending (and copying) onto an ARGB8888 surface as SDL's software renderer does, by its own
// arithmetic, so that a frame drawn here is the frame SDL would draw, only sooner.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/geometry.h"

namespace eng {

// The order of the bytes of the pixels blended or copied: RGBA (an image's), or the surface's own
// (a picture prepared in it).
enum class SourceOrder { rgba, surface };

// `at.w` x `at.h` pixels of `from` (rows `fromPitch` bytes apart), tinted (rgb) and faded (a) by
// `modulate`, blended over `onto` at `at`, which lies inside it.
void blendTinted(const uint8_t* from, int fromPitch, SDL_Surface* onto, const SDL_Rect& at, Color4B modulate,
                 SourceOrder order = SourceOrder::rgba);
// The same pixels, all opaque and untouched, copied onto `onto` at `at`, as SDL copies them.
void copyOpaque(const uint8_t* from, int fromPitch, SDL_Surface* onto, const SDL_Rect& at,
                SourceOrder order = SourceOrder::rgba);
// A rectangle of one colour, its alpha the colour's, blended over `onto` at `at`, which lies inside it.
void fillBlended(SDL_Surface* onto, const SDL_Rect& at, Color4B colour);

}  // namespace eng
