// Pictures are decoded by the browser, which draws them by their address (web_renderer.h): the
// engine's own decoder has nothing to do here.
#include "engine/render/image.h"

namespace eng {

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
    error = "the browser build decodes pictures in the page only";
    return false;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    error = "the browser build writes no files";
    return false;
}

}  // namespace eng
