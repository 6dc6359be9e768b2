// The drawing seam on SDL_Renderer: a window's (accelerated or software) or a software renderer on a
// surface, which needs no display.
//
// The design area is letter-boxed into the renderer's output: scaled uniformly to fit whole, centred,
// black bars on the rest. Nothing is drawn outside the design area. Textures are uploaded on first
// use and kept in Texture2D::backendData until the texture or this renderer goes.
//
// SDL's software renderer scales a texture anew at every draw, through a surface it makes and frees
// each time; so a texture drawn scaled keeps a copy scaled by the same SDL function, drawn pixel for
// pixel, unless it is changing size from draw to draw. A texture without a see-through pixel, drawn
// untinted and unfaded, is copied rather than blended; a tinted or faded one is blended onto a
// renderer's own surface by SDL's arithmetic in a faster loop, and so is an opaque one scaled past
// the surface's edge copied, without the whole picture ever being uploaded. The frames are the same,
// made in a fraction of the time.
//
// Pictures are prepared on the picture pool (engine/render/picture_pool.h) as the cache makes their
// textures: the opacity scan, and the copy scaled to the size in window pixels they are expected to
// be drawn at, so that a first draw at that size uploads only the copy. The whole picture is uploaded
// when a draw first needs it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace eng {

// The pixel formats pictures are kept in: opaque ones, and those with see-through pixels.
struct DrawFormats {
    Uint32 opaque = SDL_PIXELFORMAT_RGBA32;
    Uint32 seeThrough = SDL_PIXELFORMAT_RGBA32;
    Uint32 of(bool isOpaque) const { return isOpaque ? opaque : seeThrough; }
};

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`. `presentOnEndFrame` shows each frame (a window); an offscreen
    // renderer keeps the frame on its surface instead.
    SdlRenderer(SDL_Renderer* renderer, bool presentOnEndFrame);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A software renderer drawing into `surface` (not owned; it must outlive the renderer). Null with
    // `error` set when SDL refuses.
    static std::unique_ptr<SdlRenderer> createForSurface(SDL_Surface* surface, std::string& error);

    bool drawsFromPixels() const override { return true; }
    PixelPreparation pixelPreparation(Size points) const override;
    size_t preparedBytes(Size points) const override;
    void beginFrame() override;
    void drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) override;
    void drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;

    // The output as drawn so far (RGBA, whole output, bars included).
    bool readPixels(Image& out, std::string& error);
    // The next endFrame writes its frame to `path` before showing it; the result is logged.
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Where the design area sits in the output of the current frame.
    Rect viewport() const { return viewport_; }
    // The shortcuts above, on for a software renderer; off, every draw is blended and scaled by SDL
    // (to compare with).
    void setShortcuts(bool on) { shortcuts_ = on; }
    // The pixels copied into textures so far, in bytes.
    uint64_t bytesUploaded() const { return bytesUploaded_; }

    struct UploadedTexture;
    struct SpareCopies;

private:
    Rect outputViewport(Size design) const;
    // The window pixels a picture of `points` is expected to be drawn at; 0 x 0 without shortcuts.
    SDL_Point preparedSize(Size points) const;
    UploadedTexture* textureFor(Texture2D& texture, int& width, int& height);
    std::shared_ptr<UploadedTexture> makeEntry(Texture2D& texture);
    SDL_Texture* wholeTexture(Texture2D& texture, UploadedTexture& entry);
    SDL_Texture* upload(Texture2D& texture, UploadedTexture& entry, const Image& image);
    SDL_Texture* streamingCopy(SDL_Surface* pixels);
    void adoptPrepared(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source, const SDL_Rect& output);
    bool copyPrepared(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source, const SDL_Rect& output,
                      Color4B modulate);
    // `copy` becomes the texture's scaled copy of `source` at `output`, in place of any before it.
    void keepScaled(Texture2D& texture, UploadedTexture& entry, SDL_Texture* copy, const SDL_Rect& source,
                    const SDL_Rect& output);
    SDL_Texture* scaledCopy(Texture2D& texture, UploadedTexture& entry, const SDL_Rect& source, const SDL_FRect& dst);
    bool drawsOntoTarget() const;
    bool inTargetFormat(SDL_Texture* texture) const;
    void clearUnder(const SDL_Rect* covered);
    SDL_Surface* scaleIntoScratch(const Image& pixels, const SDL_Rect& source, const SDL_Rect& output);
    bool cutAsSdlCuts(bool isScaledCopy, const SDL_Rect& source, const SDL_Rect& output, SDL_Rect& visible) const;
    bool blendOntoTarget(Texture2D& texture, SDL_Texture* drawn, bool isScaledCopy, const SDL_Rect& source,
                         const SDL_Rect& output, Color4B modulate, bool opaque);
    bool scaledPastSurface(const SDL_Rect& source, const SDL_Rect& output) const;
    SDL_FPoint toPixels(Vec2 design) const;
    SDL_Rect clipToPixels(const Rect& designRect) const;
    void applyClip();

    SDL_Renderer* renderer_;
    bool present_;
    bool shortcuts_;
    SDL_Surface* target_ = nullptr;  // the surface drawn into, when this renderer was made for one
    DrawFormats formats_;
    bool clearPending_ = false;  // the frame is not yet cleared
    std::unique_ptr<uint32_t[]> scratchPixels_;  // what scratch_ shows, of room for scratchCapacity_
    size_t scratchCapacity_ = 0;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> scratch_{nullptr, SDL_FreeSurface};
    Size design_;
    Rect viewport_;
    float scale_ = 1;
    std::vector<SDL_Rect> clips_;  // window pixels; the first is the design area itself
    std::vector<std::weak_ptr<UploadedTexture>> uploads_;
    std::shared_ptr<SpareCopies> spares_;
    std::string screenshotPath_;
    uint64_t bytesUploaded_ = 0;
};

// Writes an image as PNG; the failure is logged with the path.
bool saveScreenshot(const Image& image, const std::string& path);

}  // namespace eng
