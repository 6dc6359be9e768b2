/*
 * Records a frame as a flat list of commands and plays it to the page in endFrame(). beginFrame()
 * has to come first, since it sets the mapping and the clip stack that the draw and clip calls
 * work from. Draws, fills and clips append to frame_, and held_ gains one page texture per Draw,
 * so replay() can pair the two lists by order. After a drawn frame both lists become last_ and
 * lastHeld_, which the next frame is compared with.
 */
#include "engine/web/web_renderer.h"

#include <cstring>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/missing_files.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/web/web_js.h"

namespace eng {

// The page's copy of a texture, let go with the texture. A picture by address keeps its name and
// size for the placeholder it draws as while it cannot be loaded.
struct PageTexture {
    int handle = 0;
    int placeholder = 0;
    std::string name;
    Size size;
    ~PageTexture() {
        escape1_texture_release(handle);
        if (placeholder) escape1_texture_release(placeholder);
    }
};

namespace {

uint32_t packed(Color4B c) {
    // Red goes to the top byte and alpha to the lowest: {255, 128, 0, 255} becomes 0xFF8000FF. The
    // cast comes before the shift so that a red of 128 or more does not reach the sign bit of an
    // int.
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

int fromPixels(const Image& image) { return escape1_texture_from_pixels(image.rgba.data(), image.width, image.height); }

}  // namespace

bool WebRenderer::Command::operator==(const Command& other) const {
    // Fields a kind does not use keep their zero initialisers, so they cannot make two like
    // commands differ.
    return std::memcmp(this, &other, sizeof(Command)) == 0;
}

Rect canvasRect(const Affine& toCanvas, const Rect& design) { return toCanvas.applyToRect(design); }

void WebRenderer::beginFrame() {
    Director& director = Director::instance();
    const Size design = director.designSize();
    canvas_ = director.framePixels();
    const Rect box = letterBox(design, canvas_);
    const float scale = design.width > 0 ? box.size.width / design.width : 1;
    // Design y runs up and canvas y down, hence the negative scale and the offset to the box's
    // bottom edge. With a scale of 2, a design height of 480 and a box starting at y 20, design y
    // 0 lands on 980 and design y 480 on 20.
    toCanvas_ = Affine{scale, 0, 0, -scale, box.minX(), box.minY() + design.height * scale};
    frame_.clear();
    held_.clear();
    clips_.assign(1, box);
    clip(box);
}

bool WebRenderer::clippedAway() const {
    // An empty stack means no frame was begun, and then nothing is recorded either.
    return clips_.empty() || clips_.back().size.width <= 0 || clips_.back().size.height <= 0;
}

void WebRenderer::clip(const Rect& r) {
    Command c;
    c.kind = Clip;
    c.v = {r.minX(), r.minY(), r.size.width, r.size.height};
    frame_.push_back(c);
}

void WebRenderer::pushClip(const Rect& designRect) {
    const Rect outer = clips_.empty() ? canvasRect(toCanvas_, designRect) : clips_.back();
    // A clip can only narrow the one around it: x from 50 to 150 inside 0 to 100 leaves 50 to 100.
    // The page gets the finished rectangle, so popClip() can simply send the outer one again.
    const Rect inner = outer.intersection(canvasRect(toCanvas_, designRect));
    clips_.push_back(inner);
    clip(inner);
}

void WebRenderer::popClip() {
    // The bottom entry is the design area and stays, so an extra pop cannot open the black bars to
    // drawing.
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    clip(clips_.back());
}

// Pictures of the asset folders go to the browser by address; what has pixels of its own (text,
// placeholders, pictures that came over the network) is copied.
std::shared_ptr<PageTexture> WebRenderer::pageTextureFor(Texture2D& texture) {
    if (auto page = std::static_pointer_cast<PageTexture>(texture.backendData)) return page;
    std::string path;
    if (!texture.hasPixels() && !texture.isPlaceholder()) path = FileUtils::instance().fullPathFor(texture.name());
    auto page = std::make_shared<PageTexture>();
    if (!path.empty()) {
        page->handle = escape1_texture_from_url(path.c_str());
        // Copied because held_ and lastHeld_ may keep this object after the Texture2D is gone.
        page->name = texture.name();
        page->size = texture.size();
    } else {
        const Image& image = texture.pixels();
        // Nothing is stored in backendData here, so a later call tries again once there are
        // pixels.
        if (image.width <= 0 || image.height <= 0) return nullptr;
        page->handle = fromPixels(image);
    }
    texture.backendData = page;
    return page;
}

void WebRenderer::drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) {
    if (clippedAway() || modulate.a == 0) return;
    std::shared_ptr<PageTexture> page = pageTextureFor(texture);
    if (!page) return;
    const float w = source.size.width, h = source.size.height;
    // Canvas images run downwards: the source rectangle is flipped onto the node's (0, 0, w, h).
    const Affine m = toCanvas_ * transform * Affine{1, 0, 0, -1, 0, h};
    const Size size = texture.size();
    Command c;
    c.kind = Draw;
    c.handle = page->handle;
    // Source rectangle, full texture size, drawn size, then the matrix. For h = 100 the flip puts
    // source row 0 at node y 100 and row 100 at y 0; toCanvas_ turns y once more, so the picture
    // stands upright.
    c.v = {source.minX(), source.minY(), w, h, size.width, size.height, w, h, m.a, m.b, m.c, m.d, m.tx, m.ty};
    c.colours[0] = packed(modulate);
    frame_.push_back(c);
    held_.push_back(std::move(page));
}

// Asking the cache for each picture asks this renderer for it too (pictureAsked): its fetch begins.
void WebRenderer::prepareSoon(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) TextureCache::instance().addImage(fileName);
}

void WebRenderer::drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) {
    if (clippedAway()) return;
    // One visible corner is enough to need the fill, as the colours may blend across the quad.
    if (corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0) return;
    const Affine m = toCanvas_ * transform;
    Command c;
    c.kind = Fill;
    c.v = {m.a, m.b, m.c, m.d, m.tx, m.ty, size.width, size.height};
    for (int i = 0; i < 4; ++i) c.colours[i] = packed(corners[i]);
    frame_.push_back(c);
}

void WebRenderer::endFrame() {
    const uint32_t pictures = escape1_pictures_changed();
    // On a match last_ and lastHeld_ stay as they are, and beginFrame() clears the unused
    // recording.
    if (shown_ && pictures == pictures_ && canvas_ == lastCanvas_ && frame_ == last_) {
        ++unchanged_;
        return;
    }
    pictures_ = pictures;
    replay();
    frame_.swap(last_);
    // Holding the textures along with last_ keeps the handles in it alive for as long as frames
    // are compared with them.
    held_.swap(lastHeld_);
    frame_.clear();
    held_.clear();
    lastCanvas_ = canvas_;
    shown_ = true;
    ++drawn_;
    escape1_canvas_end();
}

void WebRenderer::replay() {
    escape1_canvas_begin();
    // Counts Draw commands only: in Clip, Draw, Fill, Draw the two draws take held_[0] and
    // held_[1].
    size_t picture = 0;
    for (const Command& c : frame_) {
        const auto& v = c.v;
        if (c.kind == Clip) escape1_canvas_clip(v[0], v[1], v[2], v[3]);
        else if (c.kind == Fill)
            escape1_canvas_fill(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], c.colours[0], c.colours[1],
                                c.colours[2], c.colours[3]);
        else drawPicture(c, *held_[picture++]);
    }
}

// A picture that cannot be loaded draws as a placeholder of its size until the page has it.
void WebRenderer::drawPicture(const Command& c, PageTexture& page) {
    const auto& v = c.v;
    auto draw = [&](int handle) {
        return escape1_canvas_draw(handle, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                   v[12], v[13], c.colours[0]);
    };
    // A negative result is a failed load. Copied pixels have no name and so get no placeholder.
    if (draw(page.handle) >= 0 || page.name.empty()) return;
    log::warnOnce("picture:" + page.name,
                  "the browser cannot load the picture \"" + page.name + "\": drawing a placeholder");
    missing_files::note(missing_files::Kind::Picture, page.name);
    // Made at the first failure and reused after that; it has the texture's full size, so the same
    // source rectangle fits it.
    if (!page.placeholder) page.placeholder = fromPixels(makePlaceholderImage(page.name, page.size));
    draw(page.placeholder);
}

}  // namespace eng
