// SDL2_ttf, loaded when the first text is set rather than with the program: it brings FreeType,
// HarfBuzz, Graphite, Brotli and GLib, which the first frame (the logo) does not need.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace eng::ttf {

// The functions of SDL2_ttf the text backend calls (TTF_GetError is SDL's own SDL_GetError).
struct Library {
    decltype(&::TTF_Init) init;
    decltype(&::TTF_Quit) quit;
    decltype(&::TTF_OpenFont) openFont;
    decltype(&::TTF_CloseFont) closeFont;
    decltype(&::TTF_SizeUTF8) sizeUtf8;
    decltype(&::TTF_FontLineSkip) lineSkip;
    decltype(&::TTF_RenderUTF8_Blended) renderUtf8Blended;
};

// The system's SDL2_ttf.
inline constexpr const char* kLibraryFile = "libSDL2_ttf-2.0.so.0";

// Opens the shared library `file` and finds every function; false with `error` naming the file (and
// the missing function) when it cannot.
bool load(const char* file, Library& out, std::string& error);

// SDL2_ttf, loaded at the first call (on any thread) and kept; null with `error` set when it cannot be.
const Library* library(std::string& error);

}  // namespace eng::ttf
