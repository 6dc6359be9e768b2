#include "engine/codec_sdl/sdl_image_codec.h"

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
        case ImageFormat::gif: break;  // never decoded: decodeImage refuses it from its header
    }
    return nullptr;
}

// The library's message of the failure just seen; some of its decoders fail without one.
std::string libraryError(ImageFormat format) {
    std::string message = SDL_GetError();
    if (message.empty()) message = std::string("the ") + imageFormatName(format) + " data is damaged";
    return message;
}

// `loaded` drawn straight into `out`'s pixels (reusing a buffer `out` holds), as SDL's conversion
// draws it: a copy that neither blends nor tints. One with a colour key is left to the conversion,
// which makes the key see-through. False when SDL refuses.
bool drawInto(SDL_Surface* loaded, Image& out) {
    if (SDL_HasColorKey(loaded)) return false;
    out.width = loaded->w;
    out.height = loaded->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.width, out.height, 32, out.width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!into) return false;
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(loaded, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(loaded, 255);
    const bool drawn = SDL_BlitSurface(loaded, nullptr, into, nullptr) == 0;
    SDL_FreeSurface(into);
    return drawn;
}

// The same through SDL's conversion, rows copied from its surface.
bool convertInto(SDL_Surface* loaded, Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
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

}  // namespace

SdlImageCodec::SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

void SdlImageCodec::threadEnding() { SDL_TLSCleanup(); }

bool SdlImageCodec::decode(const std::string& bytes, Image& out, std::string& error) {
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format || *format == ImageFormat::gif) {
        error = "not a PNG, JPEG or BMP image";
        return false;
    }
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
    const bool decoded = drawInto(loaded, out) || convertInto(loaded, out);
    SDL_FreeSurface(loaded);
    if (!decoded) error = libraryError(*format);
    return decoded;
}

bool SdlImageCodec::writePng(const Image& image, const std::string& path, std::string& error) {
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

SdlImageCodec& sdlImageCodec() {
    static SdlImageCodec codec;
    return codec;
}

}  // namespace eng
