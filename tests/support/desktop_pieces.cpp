// Every test program runs on the desktop's platform pieces unless a test registers others: libcurl
// for HTTP and SDL2_image for pictures, as the escape1 binary registers them.
#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/net_curl/curl_http_client.h"

namespace {

const bool kRegistered = [] {
    eng::setHttpClient(&eng::curlHttpClient());
    eng::setImageCodec(&eng::sdlImageCodec());
    return true;
}();

}  // namespace
