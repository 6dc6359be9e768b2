/*
 * Keeps pictures the browser has already decoded until the engine asks for them. decoded() queues
 * a body with its pixels, and decode() finds the entry by comparing whole bodies, then gives its
 * pixels away.
 */
#include "engine/web/page_image_codec.h"

#include <algorithm>

namespace eng {
namespace {

constexpr size_t kKept = 4;

}  // namespace

void PageImageCodec::decoded(std::string bytes, Image image) {
    // With kKept entries held, the oldest goes before the new one is added.
    if (decoded_.size() == kKept) decoded_.pop_front();
    decoded_.push_back({std::move(bytes), std::move(image)});
}

bool PageImageCodec::decode(const std::string& bytes, Image& out, std::string& error) {
    auto it = std::find_if(decoded_.begin(), decoded_.end(), [&](const Decoded& d) { return d.bytes == bytes; });
    if (it == decoded_.end()) {
        error = "the browser does not decode it";
        return false;
    }
    // The pixels are moved out, so the entry goes too: asking again for the same bytes fails
    // unless they were queued twice.
    out = std::move(it->image);
    decoded_.erase(it);
    return true;
}

bool PageImageCodec::writePng(const Image& image, const std::string& path, std::string& error) {
    error = "the page writes no files (" + path + ")";
    return false;
}

PageImageCodec& pageImageCodec() {
    static PageImageCodec codec;
    return codec;
}

}  // namespace eng
