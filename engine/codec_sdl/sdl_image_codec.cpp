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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = libraryError(*format);
        return false;
    }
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
