/*
 * Asks the X server itself for a window's current width and height, and yields nothing on builds
 * without SDL's X11 driver.
 */
#include "engine/sdl/window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace eng {

std::optional<Size> realWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return Size(static_cast<float>(attributes.width), static_cast<float>(attributes.height));
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace eng
