#include "engine/web/page_bundle.h"

#include "engine/core/log.h"
#include "engine/web/web_js.h"

namespace eng {

std::string pageBundle() {
    const int size = escape1_page_bundle_size();
    if (size < 0) {
        log::warning("the page gave no asset bundle (escape1.data): the game's texts, story and pictures are missing");
        return {};
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    escape1_page_bundle_copy(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

}  // namespace eng
