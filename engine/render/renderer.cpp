/*
 * Passes pictures expected soon to the texture cache, but only for backends that draw from pixels.
 */
#include "engine/render/renderer.h"

#include "engine/render/texture_cache.h"

namespace eng {

void Renderer::prepareSoon(const std::vector<std::string>& fileNames) {
    if (drawsFromPixels()) TextureCache::instance().prepareSoon(fileNames);
}

}  // namespace eng
