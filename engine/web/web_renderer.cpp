#include "engine/web/web_renderer.h"

#include <memory>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/web/web_js.h"

namespace eng {
namespace {

// The page's copy of a texture, let go with the texture.
struct PageTexture {
    int handle = 0;
    ~PageTexture() { escape1_texture_release(handle); }
};

uint32_t packed(Color4B c) {
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

std::shared_ptr<PageTexture> fromPixels(const Image& image) {
    auto page = std::make_shared<PageTexture>();
    page->handle = escape1_texture_from_pixels(image.rgba.data(), image.width, image.height);
    return page;
}

}  // namespace

Rect canvasRect(const Affine& toCanvas, const Rect& design) { return toCanvas.applyToRect(design); }

void WebRenderer::beginFrame() {
    Director& director = Director::instance();
    const Size design = director.designSize();
    const Size canvas = director.framePixels();
    const Rect box = letterBox(design, canvas);
    const float scale = design.width > 0 ? box.size.width / design.width : 1;
    toCanvas_ = Affine{scale, 0, 0, -scale, box.minX(), box.minY() + design.height * scale};
    escape1_canvas_begin();
    clips_.assign(1, box);
    escape1_canvas_clip(box.minX(), box.minY(), box.size.width, box.size.height);
}

bool WebRenderer::clippedAway() const {
    return clips_.empty() || clips_.back().size.width <= 0 || clips_.back().size.height <= 0;
}

void WebRenderer::pushClip(const Rect& designRect) {
    const Rect outer = clips_.empty() ? canvasRect(toCanvas_, designRect) : clips_.back();
    const Rect inner = outer.intersection(canvasRect(toCanvas_, designRect));
    clips_.push_back(inner);
    escape1_canvas_clip(inner.minX(), inner.minY(), inner.size.width, inner.size.height);
}

void WebRenderer::popClip() {
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    const Rect& r = clips_.back();
    escape1_canvas_clip(r.minX(), r.minY(), r.size.width, r.size.height);
}

// Pictures of the asset folders go to the browser by address; what has pixels of its own (text,
// placeholders, pictures that came over the network) is copied.
int WebRenderer::handleFor(Texture2D& texture) {
    if (auto page = std::static_pointer_cast<PageTexture>(texture.backendData)) return page->handle;
    std::string path;
    if (!texture.hasPixels() && !texture.isPlaceholder()) path = FileUtils::instance().fullPathFor(texture.name());
    std::shared_ptr<PageTexture> page;
    if (!path.empty()) {
        page = std::make_shared<PageTexture>();
        page->handle = escape1_texture_from_url(path.c_str());
    } else {
        const Image& image = texture.pixels();
        if (image.width <= 0 || image.height <= 0) return 0;
        page = fromPixels(image);
    }
    texture.backendData = page;
    return page->handle;
}

void WebRenderer::drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) {
    if (clippedAway() || modulate.a == 0) return;
    const int handle = handleFor(texture);
    if (!handle) return;
    const float w = source.size.width, h = source.size.height;
    // Canvas images run downwards: the source rectangle is flipped onto the node's (0, 0, w, h).
    const Affine m = toCanvas_ * transform * Affine{1, 0, 0, -1, 0, h};
    const Size size = texture.size();
    const int drawn = escape1_canvas_draw(handle, source.minX(), source.minY(), w, h, size.width, size.height, w, h,
                                          m.a, m.b, m.c, m.d, m.tx, m.ty, packed(modulate));
    if (drawn >= 0) return;
    log::warnOnce("picture:" + texture.name(),
                  "the browser cannot load the picture \"" + texture.name() + "\": drawing a placeholder");
    missingPicture(texture);
}

void WebRenderer::missingPicture(Texture2D& texture) {
    texture.backendData = fromPixels(makePlaceholderImage(texture.name(), texture.size()));
}

void WebRenderer::endFrame() { escape1_canvas_end(); }

void WebRenderer::prepareSoon(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) handleFor(*TextureCache::instance().addImage(fileName));
}

void WebRenderer::drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) {
    if (clippedAway()) return;
    if (corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0) return;
    const Affine m = toCanvas_ * transform;
    escape1_canvas_fill(m.a, m.b, m.c, m.d, m.tx, m.ty, size.width, size.height, packed(corners[0]),
                        packed(corners[1]), packed(corners[2]), packed(corners[3]));
}

}  // namespace eng
