#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/render/picture_pool.h"
#include "engine/render/placeholder_text.h"
#include "engine/render/texture.h"
#include "engine/sdl/software_blend.h"

namespace eng {

// A picture's pixels as prepared on a worker: whether they are all opaque, and the copy of the whole
// picture scaled to the size it was expected to be drawn at (null when drawn pixel for pixel), in the
// format of what it is drawn onto when it is opaque, so that drawing it copies without converting.
struct PreparedPicture {
    int width = 0, height = 0;  // the whole picture's
    bool opaque = false;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> scaled{nullptr, SDL_FreeSurface};
};

// Freeing a scaled picture's pixels costs a thread a fraction of a frame: the pool's thread does it.
static void letGoOnPool(std::shared_ptr<const PreparedPicture>& prepared) {
    if (prepared) PicturePool::instance().letGo(std::exchange(prepared, nullptr));
}

// Scaled copies of textures let go, kept for the next copy of their size: making a texture's memory
// costs several times what copying its pixels in does.
struct SdlRenderer::SpareCopies {
    static constexpr size_t kKept = 2;
    std::vector<SDL_Texture*> textures;
    ~SpareCopies() {
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    }
    void keep(SDL_Texture* texture) {
        if (textures.size() >= kKept) {
            SDL_DestroyTexture(textures.front());
            textures.erase(textures.begin());
        }
        textures.push_back(texture);
    }
    // A kept copy of `width` x `height` pixels in `format`, whose pixels are to be overwritten; or null.
    SDL_Texture* take(int width, int height, Uint32 format) {
        for (auto it = textures.begin(); it != textures.end(); ++it) {
            int w = 0, h = 0;
            Uint32 f = 0;
            if (SDL_QueryTexture(*it, &f, nullptr, &w, &h) != 0 || w != width || h != height || f != format) continue;
            SDL_Texture* texture = *it;
            textures.erase(it);
            return texture;
        }
        return nullptr;
    }
};

// An SDL texture made from a Texture2D's pixels, valid while its renderer lives: the renderer
// destroys what it uploaded when it goes, and the entry then holds nothing.
struct SdlRenderer::UploadedTexture {
    SDL_Renderer* owner = nullptr;
    // The whole picture, uploaded when a draw first needs it: a prepared picture drawn at the size it
    // was prepared for never does.
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Every pixel has full alpha: drawn untinted and unfaded, blending would give the same pixels as
    // copying does, in more time.
    bool opaque = false;
    // The last scaled draw (source pixels to output pixels), and its copy, made unless the texture was
    // last drawn scaled otherwise (it is changing size).
    SDL_Rect lastSource{}, lastOutput{};
    SDL_Texture* scaled = nullptr;
    SDL_Rect scaledSource{}, scaledOutput{};
    // The scaled copy made on a worker, until a draw of its size takes it up as `scaled`, or the
    // texture settles at another size.
    std::shared_ptr<const PreparedPicture> prepared;
    // Where the scaled copy goes when this goes, while the renderer lives.
    std::weak_ptr<SpareCopies> spares;
    size_t wholeBytes = 0, scaledBytes = 0;  // what `texture` and `scaled` hold
    void destroy() {
        if (texture) SDL_DestroyTexture(texture);
        if (auto kept = spares.lock(); kept && scaled) kept->keep(scaled);
        else if (scaled) SDL_DestroyTexture(scaled);
        texture = scaled = nullptr;
        letGoOnPool(prepared);
    }
    ~UploadedTexture() { destroy(); }
};

namespace {

bool isUpright(const Affine& t) { return t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0; }
bool isOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface imageSurface(const Image& pixels) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                                      pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface);
}

// `source` of `pixels` scaled to the whole of `to` (RGBA32) by the function SDL's software renderer uses.
bool stretchInto(const Image& pixels, const SDL_Rect& source, SDL_Surface* to) {
    Surface from = imageSurface(pixels);
    SDL_Rect cut = source;
    return from && SDL_SoftStretchLinear(from.get(), &cut, to, nullptr) == 0;
}

// `surface` in `format`: the same bytes moved into their places, as SDL's copy of a texture in one format
// onto a surface in another moves them. SDL's scaling treats every byte of a pixel alike, so a picture
// scaled and then converted is the picture converted and then scaled.
Surface inFormat(Surface surface, Uint32 format) {
    if (!surface || surface->format->format == format) return surface;
    return Surface(SDL_ConvertSurfaceFormat(surface.get(), format, 0), SDL_FreeSurface);
}

// `source` of `pixels` scaled to `width` x `height`, in `format`; null when SDL refuses.
Surface scaledSurface(const Image& pixels, const SDL_Rect& source, int width, int height, Uint32 format) {
    Surface to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!to || !stretchInto(pixels, source, to.get())) return Surface(nullptr, SDL_FreeSurface);
    return inFormat(std::move(to), format);
}

bool isFourBytesPacked(Uint32 format) {
    return !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4 && SDL_ISPIXELFORMAT_PACKED(format);
}

// What a software renderer keeps pictures in for drawing onto a surface (or window) of `target`: its
// own format where it can, so that SDL copies (and blends) without converting each pixel.
DrawFormats formatsFor(Uint32 target) {
    DrawFormats formats{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888};
    if (!isFourBytesPacked(target)) return formats;
    formats.opaque = target;
    if (SDL_ISPIXELFORMAT_ALPHA(target)) formats.seeThrough = target;
    return formats;
}

bool sameSize(const SDL_Rect& a, const SDL_Rect& b) { return a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && sameSize(a, b); }

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The output pixels a software renderer copies to for `dst`: it cuts the fractions off.
SDL_Rect outputPixels(const SDL_FRect& dst) {
    return SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
bool isWhole(float v) { return v == std::floor(v); }
SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// The tag of this backend's prepared pixels.
const char kPreparedKind = 0;

// Runs on a worker. A copy that cannot be made is left to the first draw.
PreparedPixels preparePicture(const Image& pixels, int width, int height, DrawFormats formats) {
    auto picture = std::make_shared<PreparedPicture>();
    picture->width = pixels.width;
    picture->height = pixels.height;
    picture->opaque = isOpaque(pixels);
    PreparedPixels prepared{&kPreparedKind, picture, sizeof(PreparedPicture)};
    if (width <= 0 || height <= 0 || (width == pixels.width && height == pixels.height)) return prepared;
    Surface to = scaledSurface(pixels, SDL_Rect{0, 0, pixels.width, pixels.height}, width, height,
                               formats.of(picture->opaque));
    if (!to) return prepared;
    prepared.bytes += static_cast<size_t>(to->pitch) * static_cast<size_t>(to->h);
    picture->scaled = std::move(to);
    // A full-screen picture is four times its copy; a draw at another size makes it again.
    prepared.replacesPixels = true;
    return prepared;
}

std::shared_ptr<const PreparedPicture> preparedPicture(const PreparedPixels& prepared) {
    if (prepared.kind != &kPreparedKind) return nullptr;
    return std::static_pointer_cast<const PreparedPicture>(prepared.data);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presentOnEndFrame)
    : renderer_(renderer), present_(presentOnEndFrame), shortcuts_(isSoftware(renderer)),
      spares_(std::make_shared<SpareCopies>()) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    if (shortcuts_) formats_ = formatsFor(window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_ARGB8888});
}

SdlRenderer::~SdlRenderer() {
    spares_.reset();
    for (auto& weak : uploads_) {
        if (auto entry = weak.lock()) {
            entry->destroy();
            entry->owner = nullptr;
        }
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForSurface(SDL_Surface* surface, std::string& error) {
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        error = std::string("cannot make a software renderer: ") + (surface ? SDL_GetError() : "no surface");
        return nullptr;
    }
    auto renderer = std::make_unique<SdlRenderer>(r, false);
    renderer->target_ = surface;
    if (renderer->shortcuts_) renderer->formats_ = formatsFor(surface->format->format);
    return renderer;
}

Rect SdlRenderer::outputViewport(Size design) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterBox(design, Size(static_cast<float>(w), static_cast<float>(h)));
}

void SdlRenderer::beginFrame() {
    design_ = Director::instance().designSize();
    viewport_ = outputViewport(design_);
    scale_ = design_.width > 0 ? viewport_.size.width / design_.width : 1;
    clips_.assign(1, clipToPixels(Rect(0, 0, design_.width, design_.height)));
    applyClip();
    clearPending_ = true;
}

// The frame starts black, cleared as its first draw comes: a draw that copies opaque pixels over the
// whole design area (the room's picture) leaves only the bars to clear, as the draw covers the rest.
void SdlRenderer::clearUnder(const SDL_Rect* covered) {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect& design = clips_.front();
    if (!covered || !contains(*covered, design) || !contains(clips_.back(), design)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        applyClip();
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect bars[4] = {{0, 0, w, design.y},
                              {0, design.y + design.h, w, h - design.y - design.h},
                              {0, design.y, design.x, design.h},
                              {design.x + design.w, design.y, w - design.x - design.w, design.h}};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    applyClip();
}

SDL_FPoint SdlRenderer::toPixels(Vec2 design) const {
    return SDL_FPoint{viewport_.minX() + design.x * scale_, viewport_.minY() + (design_.height - design.y) * scale_};
}

SDL_Rect SdlRenderer::clipToPixels(const Rect& r) const {
    SDL_FPoint topLeft = toPixels(Vec2(r.minX(), r.maxY()));
    SDL_FPoint bottomRight = toPixels(Vec2(r.maxX(), r.minY()));
    int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::applyClip() { SDL_RenderSetClipRect(renderer_, &clips_.back()); }

void SdlRenderer::pushClip(const Rect& designRect) {
    SDL_Rect mine = clipToPixels(designRect), inner{0, 0, 0, 0};
    const SDL_Rect& outer = clips_.back();
    if (!SDL_IntersectRect(&outer, &mine, &inner)) inner = SDL_Rect{outer.x, outer.y, 0, 0};
    clips_.push_back(inner);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    applyClip();
}

// The output pixels of a draw of the whole picture at its size are worked out as drawTexture does;
// only a renderer that keeps scaled copies has a use for one made ahead.
SDL_Point SdlRenderer::preparedSize(Size points) const {
    if (!shortcuts_) return SDL_Point{0, 0};
    const Size design = Director::instance().designSize();
    const Rect viewport = outputViewport(design);
    const float scale = design.width > 0 ? viewport.size.width / design.width : 1;
    return SDL_Point{static_cast<int>((viewport.minX() + points.width * scale) - viewport.minX()),
                     static_cast<int>((viewport.minY() + points.height * scale) - viewport.minY())};
}

PixelPreparation SdlRenderer::pixelPreparation(Size points) const {
    const SDL_Point size = preparedSize(points);
    const DrawFormats formats = formats_;
    return [size, formats](const Image& pixels) { return preparePicture(pixels, size.x, size.y, formats); };
}

// A picture drawn pixel for pixel keeps its pixels, as many bytes as its copy would hold.
size_t SdlRenderer::preparedBytes(Size points) const {
    const SDL_Point size = preparedSize(points);
    return size.x > 0 && size.y > 0 ? static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4 : 0;
}

SdlRenderer::UploadedTexture* SdlRenderer::textureFor(Texture2D& texture, int& width, int& height) {
    auto entry = std::static_pointer_cast<UploadedTexture>(texture.backendData);
    if (!entry || entry->owner != renderer_) {
        entry = makeEntry(texture);
        if (!entry) return nullptr;
        texture.backendData = entry;
        std::erase_if(uploads_, [](const auto& weak) { return weak.expired(); });
        uploads_.push_back(entry);
    }
    width = entry->width;
    height = entry->height;
    return entry.get();
}

// A picture with a prepared copy waits for its whole upload until a draw needs it, and for its
// pixels too, let go where the copy was made.
std::shared_ptr<SdlRenderer::UploadedTexture> SdlRenderer::makeEntry(Texture2D& texture) {
    texture.setBackendBytes(0);
    std::shared_ptr<const PreparedPicture> prepared = preparedPicture(texture.takeMadePrepared());
    auto entry = std::make_shared<UploadedTexture>();
    entry->owner = renderer_;
    entry->spares = spares_;
    if (prepared && prepared->scaled && !texture.isPlaceholder()) {
        entry->width = prepared->width;
        entry->height = prepared->height;
        entry->opaque = prepared->opaque;
        entry->scaledBytes = static_cast<size_t>(prepared->scaled->pitch) * static_cast<size_t>(prepared->scaled->h);
        texture.setBackendBytes(entry->scaledBytes);
        entry->prepared = std::move(prepared);
        return entry;
    }
    const Image& source = texture.pixels();
    if (source.width <= 0 || source.height <= 0) return nullptr;
    entry->width = source.width;
    entry->height = source.height;
    if (texture.isPlaceholder()) {
        const Image labelled = writeNameOnPlaceholder(source, texture.name());
        entry->opaque = isOpaque(labelled);
        return upload(texture, *entry, labelled) ? entry : nullptr;
    }
    entry->opaque = prepared ? prepared->opaque : isOpaque(source);
    return wholeTexture(texture, *entry) ? entry : nullptr;
}

SDL_Texture* SdlRenderer::wholeTexture(Texture2D& texture, UploadedTexture& entry) {
    if (entry.texture) return entry.texture;
    return upload(texture, entry, texture.pixels());
}

// On a software renderer a picture is kept in the format of what it is drawn onto, converted as it
// goes in, so that drawing it copies (or blends) without converting.
SDL_Texture* SdlRenderer::upload(Texture2D& texture, UploadedTexture& entry, const Image& image) {
    const Uint32 format = formats_.of(entry.opaque);
    const bool converts = format != SDL_PIXELFORMAT_RGBA32;
    entry.texture = SDL_CreateTexture(renderer_, format, converts ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                      image.width, image.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!entry.texture || (converts && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) != 0)) {
        log::warnOnce("texture:" + texture.name(), "cannot upload texture \"" + texture.name() + "\": " + SDL_GetError());
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        return nullptr;
    }
    if (converts) {
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4, format,
                          pixels, pitch);
        SDL_UnlockTexture(entry.texture);
    } else {
        SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), image.width * 4);
    }
    bytesUploaded_ += image.rgba.size();
    entry.wholeBytes = image.rgba.size();
    texture.setBackendBytes(entry.wholeBytes + entry.scaledBytes);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry.texture;
}

// Streaming, so that its pixels can be read for blendTinted.
SDL_Texture* SdlRenderer::streamingCopy(SDL_Surface* pixels) {
    const Uint32 format = pixels->format->format;
    SDL_Texture* copy = spares_->take(pixels->w, pixels->h, format);
    if (!copy) copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
    if (!copy) return nullptr;
    SDL_UpdateTexture(copy, nullptr, pixels->pixels, pixels->pitch);
    bytesUploaded_ += static_cast<uint64_t>(pixels->pitch) * static_cast<uint64_t>(pixels->h);
    return copy;
}

// A draw of the whole picture at the size it was prepared for takes up the prepared copy, made by the
// same scaling as a copy made here. The whole picture is then let go (freed on the pool), to be
// decoded again if it is ever drawn otherwise: a full-screen one is four times its copy.
void SdlRenderer::adoptPrepared(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source,
                                const SDL_Rect& output) {
    if (!entry.prepared) return;
    const SDL_Surface* prepared = entry.prepared->scaled.get();
    if (!sameRect(source, SDL_Rect{0, 0, entry.width, entry.height}) || output.w != prepared->w || output.h != prepared->h)
        return;
    SDL_Texture* copy = streamingCopy(entry.prepared->scaled.get());
    letGoOnPool(entry.prepared);
    if (!copy) return;
    keepScaled(texture, entry, copy, source, output);
    entry.lastSource = source;
    entry.lastOutput = output;
    if (entry.texture) return;
    if (Image whole = texture.letPixelsGo(); !whole.rgba.empty()) PicturePool::instance().letGo(std::move(whole));
}

// What the texture's copies hold counts in the texture cache's budget.
// An opaque prepared copy in the surface's format, drawn untinted at its size inside the clip, is
// copied onto the renderer's surface straight from where the worker made it: the first frame of a
// picture then costs no more than the next. It becomes a texture only when a draw needs one.
bool SdlRenderer::copyPrepared(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source,
                               const SDL_Rect& output, Color4B modulate) {
    if (!entry.prepared || !entry.opaque || !drawsOntoTarget() || modulate != Color4B{255, 255, 255, 255}) return false;
    const SDL_Surface* prepared = entry.prepared->scaled.get();
    if (!sameRect(source, SDL_Rect{0, 0, entry.width, entry.height}) || output.w != prepared->w ||
        output.h != prepared->h || prepared->format->format != target_->format->format || !contains(clips_.back(), output))
        return false;
    clearUnder(&output);
    SDL_RenderFlush(renderer_);
    copyOpaque(static_cast<const uint8_t*>(prepared->pixels), prepared->pitch, target_, output, SourceOrder::surface);
    entry.lastSource = source;
    entry.lastOutput = output;
    if (!entry.texture) {
        if (Image whole = texture.letPixelsGo(); !whole.rgba.empty()) PicturePool::instance().letGo(std::move(whole));
    }
    return true;
}

void SdlRenderer::keepScaled(Texture2D& texture, UploadedTexture& entry, SDL_Texture* copy, const SDL_Rect& source,
                             const SDL_Rect& output) {
    if (entry.scaled) SDL_DestroyTexture(entry.scaled);
    entry.scaled = copy;
    entry.scaledSource = source;
    entry.scaledOutput = output;
    entry.scaledBytes = static_cast<size_t>(output.w) * static_cast<size_t>(output.h) * 4;
    texture.setBackendBytes(entry.wholeBytes + entry.scaledBytes);
}

// The copy of `source` scaled to the output pixels of `dst`, or null to let SDL scale it: when the
// texture was last drawn scaled otherwise, when the copy would be clipped (SDL scales a clipped
// draw from a cut source), or for a placeholder, whose uploaded pixels are not the texture's.
SDL_Texture* SdlRenderer::scaledCopy(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source,
                                     const SDL_FRect& dst) {
    const SDL_Rect output = outputPixels(dst);
    if (!shortcuts_ || texture.isPlaceholder() || sameSize(source, output)) return nullptr;
    adoptPrepared(texture, entry, source, output);
    if (entry.scaled && sameRect(entry.scaledSource, source) && sameSize(entry.scaledOutput, output)) {
        return contains(clips_.back(), output) ? entry.scaled : nullptr;
    }
    const bool first = entry.lastOutput.w == 0 && entry.lastOutput.h == 0;
    const bool repeated = sameRect(entry.lastSource, source) && sameSize(entry.lastOutput, output);
    entry.lastSource = source;
    entry.lastOutput = output;
    if (!(first || repeated) || !contains(clips_.back(), output) || output.w <= 0 || output.h <= 0) return nullptr;
    Surface to = scaledSurface(texture.pixels(), source, output.w, output.h,
                               formats_.of(entry.opaque));
    if (!to) return nullptr;
    SDL_Texture* copy = streamingCopy(to.get());
    if (!copy) return nullptr;
    // Drawn at this size again, the texture has settled at it.
    if (repeated) letGoOnPool(entry.prepared);
    keepScaled(texture, entry, copy, source, output);
    return copy;
}

bool SdlRenderer::inTargetFormat(SDL_Texture* texture) const {
    Uint32 format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && format == target_->format->format;
}

bool SdlRenderer::drawsOntoTarget() const {
    return shortcuts_ && target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target_);
}

// A tinted or faded draw onto the surface this renderer draws into, blended here rather than by SDL's
// general blitter, which takes several times as long (and an opaque copy, by memcpy rather than SDL's
// slower loop); false to leave it to SDL. A scaled one is first
// scaled into a surface kept for it, as SDL scales it into one it makes each time.
bool SdlRenderer::blendOntoTarget(Texture2D& texture, SDL_Texture* drawn, bool isScaledCopy, const SDL_Rect& source,
                                  const SDL_Rect& output, Color4B modulate, bool opaque) {
    if (!drawsOntoTarget() || output.w <= 0 || output.h <= 0) return false;
    if (!isScaledCopy && texture.isPlaceholder()) return false;
    // Untinted and unfaded, only an opaque picture scaled past the surface's edge (the end of a zoom):
    // SDL would scale it whole into a surface it makes for the frame, after uploading the whole picture.
    // Or an opaque scaled copy in the surface's own format, whose rows are copied as they are.
    const bool copies = modulate == Color4B{255, 255, 255, 255};
    if (copies && !(opaque && (isScaledCopy ? inTargetFormat(drawn) : scaledPastSurface(source, output)))) return false;
    SDL_Rect visible = output;
    if (!contains(clips_.back(), output) && !cutAsSdlCuts(isScaledCopy, source, output, visible)) return false;
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    SourceOrder order = SourceOrder::rgba;
    const auto blendVisible = [&] {
        SDL_RenderFlush(renderer_);
        const ptrdiff_t skipped = static_cast<ptrdiff_t>(visible.y - output.y) * pitch + (visible.x - output.x) * 4;
        if (copies) copyOpaque(pixels + skipped, pitch, target_, visible, order);
        else blendTinted(pixels + skipped, pitch, target_, visible, modulate, order);
    };
    if (isScaledCopy) {
        void* locked = nullptr;
        Uint32 format = 0;
        if (SDL_QueryTexture(drawn, &format, nullptr, nullptr, nullptr) != 0) return false;
        if (format != SDL_PIXELFORMAT_RGBA32 && format != target_->format->format) return false;
        order = format == SDL_PIXELFORMAT_RGBA32 ? SourceOrder::rgba : SourceOrder::surface;
        if (SDL_LockTexture(drawn, nullptr, &locked, &pitch) != 0) return false;
        pixels = static_cast<const uint8_t*>(locked) + static_cast<ptrdiff_t>(source.y) * pitch + source.x * 4;
        blendVisible();
        SDL_UnlockTexture(drawn);
        return true;
    }
    if (sameSize(source, output)) {
        const Image& image = texture.pixels();
        pitch = image.width * 4;
        pixels = image.rgba.data() + static_cast<ptrdiff_t>(source.y) * pitch + source.x * 4;
    } else {
        SDL_Surface* scaled = scaleIntoScratch(texture.pixels(), source, output);
        if (!scaled) return false;
        pixels = static_cast<const uint8_t*>(scaled->pixels);
        pitch = scaled->pitch;
    }
    blendVisible();
    return true;
}

// Where SDL cuts a draw that the clip does not hold to the clip after scaling it, the part of `output`
// inside the clip, in `visible`: a draw at its own size is cut pixel for pixel, and one scaled past the
// surface's edge is scaled whole into a surface of its own first. One scaled inside the surface SDL
// cuts before scaling, by its own rounding: that one is left to SDL.
bool SdlRenderer::cutAsSdlCuts(bool isScaledCopy, const SDL_Rect& source, const SDL_Rect& output,
                               SDL_Rect& visible) const {
    if (isScaledCopy || !(sameSize(source, output) || scaledPastSurface(source, output))) return false;
    return SDL_IntersectRect(&output, &clips_.back(), &visible) == SDL_TRUE;
}

bool SdlRenderer::scaledPastSurface(const SDL_Rect& source, const SDL_Rect& output) const {
    return !sameSize(source, output) && !contains(SDL_Rect{0, 0, target_->w, target_->h}, output);
}

// A zoom asks for a new size every frame: the pixels are kept at the largest size asked for, and the
// surface of each size is a view of them, so that a frame neither allocates nor clears a surface.
SDL_Surface* SdlRenderer::scaleIntoScratch(const Image& pixels, const SDL_Rect& source, const SDL_Rect& output) {
    const size_t needed = static_cast<size_t>(output.w) * static_cast<size_t>(output.h);
    if (scratchCapacity_ < needed) {
        // Left as it comes: the scaling overwrites every pixel of a view.
        scratch_.reset();
        scratchPixels_.reset(new uint32_t[needed]);
        scratchCapacity_ = needed;
    }
    if (!scratch_ || scratch_->w != output.w || scratch_->h != output.h)
        scratch_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scratchPixels_.get(), output.w, output.h, 32, output.w * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    return scratch_ && stretchInto(pixels, source, scratch_.get()) ? scratch_.get() : nullptr;
}

void SdlRenderer::drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) {
    if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0 || modulate.a == 0) return;
    int tw = 0, th = 0;
    UploadedTexture* entry = textureFor(texture, tw, th);
    if (!entry) return;
    SDL_Texture* tex = nullptr;
    float w = source.size.width, h = source.size.height;
    // Source rectangles are in the texture's own size, which may differ from its pixels (a text image
    // made at the measured size of its label): texture coordinates come from that size, kept inside it.
    const float lw = texture.size().width > 0 ? texture.size().width : static_cast<float>(tw);
    const float lh = texture.size().height > 0 ? texture.size().height : static_cast<float>(th);
    // Art made at a whole multiple of its size (pictures at twice it) maps points to whole pixels too.
    const float sx = static_cast<float>(tw) / lw, sy = static_cast<float>(th) / lh;
    const float px = source.minX() * sx, py = source.minY() * sy, pw = w * sx, ph = h * sy;
    if (isUpright(transform) && isWhole(px) && isWhole(py) && isWhole(pw) && isWhole(ph) &&
        px + pw <= static_cast<float>(tw) && py + ph <= static_cast<float>(th)) {
        SDL_FPoint topLeft = toPixels(transform.apply(Vec2(0, h)));
        SDL_FPoint bottomRight = toPixels(transform.apply(Vec2(w, 0)));
        SDL_Rect src{static_cast<int>(px), static_cast<int>(py), static_cast<int>(pw), static_cast<int>(ph)};
        SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        if (copyPrepared(texture, *entry, src, outputPixels(dst), modulate)) return;
        SDL_Texture* scaled = scaledCopy(texture, *entry, src, dst);
        if (scaled) {
            const SDL_Rect output = outputPixels(dst);
            tex = scaled;
            src = SDL_Rect{0, 0, output.w, output.h};
            dst = SDL_FRect{static_cast<float>(output.x), static_cast<float>(output.y), static_cast<float>(output.w),
                            static_cast<float>(output.h)};
        }
        const bool copies = shortcuts_ && entry->opaque && modulate == Color4B{255, 255, 255, 255};
        const SDL_Rect covered = outputPixels(dst);
        clearUnder(copies ? &covered : nullptr);
        if (blendOntoTarget(texture, tex, scaled != nullptr, src, covered, modulate, entry->opaque)) return;
        if (!scaled && !(tex = wholeTexture(texture, *entry))) return;
        SDL_SetTextureBlendMode(tex, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, modulate.r, modulate.g, modulate.b);
        SDL_SetTextureAlphaMod(tex, modulate.a);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    // Rotated, skewed, flipped or a fractional source: two textured triangles, the tint in the vertices.
    if (!(tex = wholeTexture(texture, *entry))) return;
    clearUnder(nullptr);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float u0 = unit(source.minX() / lw), u1 = unit(source.maxX() / lw);
    float v0 = unit(source.minY() / lh), v1 = unit(source.maxY() / lh);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{toPixels(transform.apply(corners[i])), toSdl(modulate), uv[i]};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, vertices, 4, kIndices, 6);
}

void SdlRenderer::drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) {
    if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) return;
    if (corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0) return;
    bool flat = corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3];
    clearUnder(nullptr);
    if (flat && isUpright(transform)) {
        SDL_FPoint topLeft = toPixels(transform.apply(Vec2(0, size.height)));
        SDL_FPoint bottomRight = toPixels(transform.apply(Vec2(size.width, 0)));
        SDL_FRect rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        if (drawsOntoTarget()) {
            // The pixels SDL's software renderer fills for `rect`: fractions cut off, a side at least 1.
            const SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                                  std::max(static_cast<int>(rect.h), 1)};
            SDL_Rect clipped{};
            SDL_RenderFlush(renderer_);
            if (SDL_IntersectRect(&pixels, &clips_.back(), &clipped)) fillBlended(target_, clipped, corners[0]);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, corners[0].r, corners[0].g, corners[0].b, corners[0].a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const Vec2 points[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{toPixels(transform.apply(points[i])), toSdl(corners[i]), SDL_FPoint{0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

void SdlRenderer::endFrame() {
    clearUnder(nullptr);
    if (!screenshotPath_.empty()) {
        Image frame;
        std::string error;
        if (readPixels(frame, error)) saveScreenshot(frame, screenshotPath_);
        else log::error("screenshot %s not written: %s", screenshotPath_.c_str(), error.c_str());
        screenshotPath_.clear();
    }
    // SDL queues drawing until something needs it: an offscreen frame is finished on its surface now.
    if (present_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

bool SdlRenderer::readPixels(Image& out, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no output to read: ") + SDL_GetError();
        return false;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    out = std::move(image);
    return true;
}

bool saveScreenshot(const Image& image, const std::string& path) {
    std::string error;
    if (!writePng(image, path, error)) {
        log::error("screenshot %s not written: %s", path.c_str(), error.c_str());
        return false;
    }
    log::info("screenshot written to %s", path.c_str());
    return true;
}

}  // namespace eng
