/*
 * Decodes picture bytes held in memory into RGBA pixels with stb_image, and refuses to write PNG
 * files. A failed decode sets `error` and leaves `out` as it was.
 */
#include "engine/web/stb_image_codec.h"

#include <climits>
#include <cstring>

// One translation unit holds the decoder; only the formats the game's pictures come in.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace eng {

bool StbImageCodec::decode(const std::string& bytes, Image& out, std::string& error) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too many bytes for an image";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                            &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return false;
    }
    out.width = width;
    out.height = height;
    // Four bytes a pixel, so 100 by 50 gives 20000; the cast makes the product size_t before it
    // can overflow an int.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool StbImageCodec::writePng(const Image& image, const std::string& path, std::string& error) {
    error = "the page writes no files (" + path + ")";
    return false;
}

StbImageCodec& stbImageCodec() {
    static StbImageCodec codec;
    return codec;
}

}  // namespace eng
