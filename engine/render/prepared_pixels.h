// What a drawing backend makes of a picture's decoded pixels ahead of its first draw, on a worker
// thread (picture_pool.h), and hands to itself through the texture.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/render/image.h"

namespace eng {

struct PreparedPixels {
    // Whose data it is: a tag of the backend's own, so that it never reads another's.
    const void* kind = nullptr;
    std::shared_ptr<const void> data;
    size_t bytes = 0;  // what `data` holds, counted in the texture cache's budget
    // What was prepared serves the draws expected without the decoded pixels: they are let go on the
    // worker, and made again should a draw ever need them (Texture2D::takeMadePrepared).
    bool replacesPixels = false;
};

// Runs on a worker thread with a picture's decoded pixels. It must not refer to the renderer that
// made it, which may be gone by then.
using PixelPreparation = std::function<PreparedPixels(const Image&)>;

}  // namespace eng
