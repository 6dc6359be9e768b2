// The size the window system really gave a window, which SDL's own idea of it may not be: with no
// window manager to carry out a fullscreen request, SDL takes the new size as granted and the window
// keeps its old one.
#pragma once

#include <optional>

#include "engine/core/geometry.h"

struct SDL_Window;

namespace eng {

// The window's size in pixels as the window system has it; nothing where it cannot be asked (a
// video driver other than X11).
std::optional<Size> realWindowSize(SDL_Window* window);

}  // namespace eng
