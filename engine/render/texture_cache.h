// Textures by file name over the asset search path.
//
// The cache keeps a texture after its last node lets it go, so that a picture shown again is not read
// and decoded again; trim() bounds what it so keeps to a budget of decoded pixels, letting go of the
// textures that no node uses, least recently asked for first. A texture that a node (or a drawing
// backend's frame) holds is never let go.
//
// A file that is missing (or cannot be decoded) gets a placeholder texture whose size comes from
// the placeholder table (assets/placeholder_sizes.tsv), so the game stays playable without its art;
// each missing name is noted once, for the summary (engine/core/missing_files.h).
//
// While the director's renderer draws from pixels, a picture is decoded (and prepared for that
// renderer) on the picture pool as soon as a node first asks for it, usually a frame or more before
// its first draw; otherwise only on its first draw, so that headless play decodes nothing.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/image_size.h"
#include "engine/render/texture.h"

namespace eng {

class Renderer;

// The largest side of a placeholder: larger sizes in the table are cut to it, with a warning.
inline constexpr float kMaxPlaceholderSide = 4096;

struct PlaceholderRule {
    std::string pattern;  // shell wildcards, matched against the whole file name
    Size size;
};

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of an image file; never null (a placeholder when the file is missing).
    Texture2D* addImage(const std::string& fileName);
    // A texture from image bytes, the format detected from the data; null (logged) when undecodable.
    Texture2D* addImageData(const std::string& key, const std::string& bytes);
    Texture2D* find(const std::string& key) const;
    // Starts decoding (and preparing) the picture files not yet in the cache, nearest first, while the
    // pixels of the textures in use and of those asked for fit the budget; the rest are left to their
    // first use. Those asked for are kept through trim() until the next request, which replaces this
    // one; other unused textures go first to make room. Only while a renderer that draws from pixels
    // is set (Renderer::prepareSoon).
    void prepareSoon(const std::vector<std::string>& fileNames);
    // Drops textures that only the cache still holds.
    void removeUnusedTextures();
    // The next request for `key` reads its file again (the search path changed): nodes that hold the
    // texture keep it.
    void forget(const std::string& key);
    void clear();
    size_t size() const { return textures_.size(); }

    // Decoded pixels of every texture the cache holds, those being decoded and what was prepared with
    // them, in bytes (a drawing backend may keep a copy of its own).
    size_t pixelBytes() const;
    void setByteBudget(size_t bytes) {
        byteBudget_ = bytes;
        overBudget_ = true;
    }
    size_t byteBudget() const { return byteBudget_; }
    // Drops textures that only the cache holds, least recently asked for first, until the decoded pixels
    // fit the budget; the pictures asked for ahead go last, the farthest first, should the textures in
    // use have grown into their room. The director calls it at the end of each frame.
    void trim();

    // Reads the placeholder table; false with a message naming the file and line when it is malformed
    // (the rules read before the bad line are kept). A size beyond kMaxPlaceholderSide is cut to it
    // and warned about, naming the line.
    bool loadPlaceholderTable(const std::string& path, std::string& error);
    // The same from the table's text; `fileName` names it in `error` and the warnings.
    bool parsePlaceholderTable(const std::string& text, const std::string& fileName, std::string& error);
    void setPlaceholderRules(std::vector<PlaceholderRule> rules) { rules_ = std::move(rules); }
    Size placeholderSize(const std::string& fileName) const;

    // How many image pixels make one point: art made at twice its size keeps its size on screen
    // and stays sharp on a large one. Applies to image files; image bytes from the network keep 1.
    void setPixelsPerPoint(float scale) { pixelsPerPoint_ = scale > 0 ? scale : 1.0f; }
    float pixelsPerPoint() const { return pixelsPerPoint_; }

    // The renderer that pictures are prepared for, or null; the director sets it with its own when
    // that one draws from pixels. Not owned: it must be set to null before the renderer goes. The
    // pictures asked for before it came and not yet drawn are prepared from then on.
    void setDrawing(const Renderer* renderer);
    // The renderer told of each picture file a node asks for (Renderer::pictureAsked), or null; the
    // director sets it with its own. Not owned.
    void setAsking(Renderer* renderer) { asking_ = renderer; }

private:
    Texture2D* makePlaceholder(const std::string& fileName);
    // `soon`: asked for ahead (prepareSoon), decoded after the pictures wanted now. Without `bytes`,
    // the file at `path` is read on the worker.
    Texture2D* addDeclaredImage(const std::string& fileName, ImageSize declared, std::string bytes, bool soon = false,
                                std::string path = "");
    Texture2D* keep(const std::string& key, Texture2D* created);
    void startPreparing(Texture2D& texture, ImageSize declared, std::string bytes, bool soon = false,
                        std::string path = "");
    bool aheadSource(const std::string& fileName, ImageSize& declared, std::string& bytes, std::string& path) const;
    // Before the cache lets go of a texture only it holds.
    using Unwanted = std::vector<std::shared_ptr<const void>>;
    void letGo(Texture2D& texture, Unwanted& unwanted);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    bool isAhead(const std::string& key) const;
    void keepAhead(const std::string& key);
    // Pictures asked for ahead wait their turn one at a time (picture_pool.h): until made, they count
    // what they keep after.
    size_t keptAhead(ImageSize declared) const;
    Size pointsOf(ImageSize declared) const;

    // The size each picture file's header gave, so that one asked for ahead again is read on a worker.
    std::unordered_map<std::string, ImageSize> sizes_;
    // The pictures of the last prepareSoon that fitted its budget, nearest first.
    std::vector<std::string> ahead_;
    std::unordered_set<std::string> aheadNames_;  // the same, looked up for each texture a trim sees
    // When each texture was last asked for, counted in requests.
    mutable std::unordered_map<std::string, uint64_t> lastAsked_;
    mutable uint64_t requests_ = 0;
    // About five full-screen pictures at twice their size.
    size_t byteBudget_ = 32u << 20;
    // What trim() last saw: the textures' pixel count, and whether the cache stayed over its budget.
    uint64_t pixelsSeen_ = 0;
    bool overBudget_ = false;
    std::vector<PlaceholderRule> rules_;
    float pixelsPerPoint_ = 1.0f;
    const Renderer* drawing_ = nullptr;
    Renderer* asking_ = nullptr;
};

// A flat colour derived from the file name, with a darker outline; used for placeholder pixels. Sides
// are at least 1 and at most kMaxPlaceholderSide.
Image makePlaceholderImage(const std::string& fileName, Size size);

}  // namespace eng
