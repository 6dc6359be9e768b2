#include "engine/web/page_bundle.h"

#include "engine/core/log.h"
#include "engine/web/web_js.h"

namespace eng {
namespace {

// The bytes the page hands over by `size` (-1: it has none) and `copy`; empty, with `missing` told.
std::string handedOver(int (*size)(), void (*copy)(uint8_t*), const char* missing) {
    const int bytesHeld = size();
    if (bytesHeld < 0) {
        log::warning("%s", missing);
        return {};
    }
    std::string bytes(static_cast<size_t>(bytesHeld), '\0');
    copy(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

}  // namespace

std::string pageBundle() {
    return handedOver(escape1_page_bundle_size, escape1_page_bundle_copy,
                      "the page gave no asset bundle (escape1.data): the game's texts, story and pictures are missing");
}

std::string pageLaterBundle() {
    return handedOver(escape1_page_later_size, escape1_page_later_copy,
                      "the page could not get escape1-later.data: the game's texts and the story's are missing");
}

}  // namespace eng
