// Every fuzz target decodes pictures as the desktop game does (SDL2_image); no target reaches a
// network, so no HTTP client is registered and a request fails at once.
#include "engine/codec_sdl/sdl_image_codec.h"

namespace {

const bool kRegistered = [] {
    eng::setImageCodec(&eng::sdlImageCodec());
    return true;
}();

}  // namespace
