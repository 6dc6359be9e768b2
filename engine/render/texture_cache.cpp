#include "engine/render/texture_cache.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/missing_files.h"
#include "engine/core/plain_text.h"
#include "engine/render/image_size.h"
#include "engine/render/picture_pool.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// NaN goes to 1, like any size below one pixel.
Size boundedPlaceholderSize(Size size) {
    auto bound = [](float side) { return side >= 1 ? std::min(side, kMaxPlaceholderSide) : 1.0f; };
    return Size(bound(size.width), bound(size.height));
}

// A decode's pixels, or (warned once, naming the file) a placeholder of the declared size.
Image pixelsOrPlaceholder(const std::string& fileName, ImageSize declared, bool decoded, Image image, const std::string& error) {
    if (decoded) return image;
    log::warnOnce("image:" + fileName, "cannot decode image \"" + fileName + "\" (" + error + "): drawing a placeholder");
    return makePlaceholderImage(fileName, Size(static_cast<float>(declared.width), static_cast<float>(declared.height)));
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache;
    return *cache;
}

Texture2D* TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) return nullptr;
    lastAsked_[key] = ++requests_;
    return it->second.get();
}

// Takes the cache's reference to a texture just made (its first one, which `created` hands over).
Texture2D* TextureCache::keep(const std::string& key, Texture2D* created) {
    textures_[key] = RefPtr<Texture2D>(created);
    created->release();
    lastAsked_[key] = ++requests_;
    return created;
}

// The size comes from the image's header; its pixels are decoded only when a drawing backend first
// asks for them, so that a run that never draws (headless play) never decodes a picture. A file
// that the decoder would refuse from its header gets a placeholder at once.
Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (Texture2D* cached = find(fileName)) return cached;
    std::optional<std::string> bytes = FileUtils::instance().readFile(fileName);
    if (!bytes) {
        missing_files::note(missing_files::Kind::Picture, fileName);
        return makePlaceholder(fileName);
    }
    if (std::string problem = headerProblem(*bytes); !problem.empty()) {
        log::warnOnce("image:" + fileName, "cannot decode image \"" + fileName + "\" (" + problem + "): drawing a placeholder");
        return makePlaceholder(fileName);
    }
    const ImageSize declared = *readImageSize(*bytes);
    return addDeclaredImage(fileName, declared, std::move(*bytes));
}

// Without a renderer that draws from pixels, the bytes are let go and read again on first draw;
// with one, they go to the pool, and the first draw takes the pixels (or the placeholder, warned
// about on the main thread) from there. Either way the asking renderer hears of the picture now.
Texture2D* TextureCache::addDeclaredImage(const std::string& fileName, ImageSize declared, std::string bytes, bool soon,
                                          std::string path) {
    sizes_[fileName] = declared;
    auto* texture = new Texture2D(fileName, pointsOf(declared), false);
    auto readAndDecode = [fileName, declared] {
        Image image;
        std::string error;
        std::optional<std::string> data = FileUtils::instance().readFile(fileName);
        const bool decoded = data && decodeImage(*data, image, error);
        if (!data) error = "it can no longer be read";
        return pixelsOrPlaceholder(fileName, declared, decoded, std::move(image), error);
    };
    texture->setPixelRemaker(readAndDecode);
    if (drawing_) startPreparing(*texture, declared, std::move(bytes), soon, std::move(path));
    else texture->setPixelSource(readAndDecode);
    Texture2D* kept = keep(fileName, texture);
    if (asking_) asking_->pictureAsked(*kept);
    return kept;
}

// A picture wanted now keeps its pixels until its first draw, which may be at another size than the
// one expected (an item's button); one asked for ahead is a view's, drawn at that size.
void TextureCache::startPreparing(Texture2D& texture, ImageSize declared, std::string bytes, bool soon, std::string path) {
    PixelPreparation preparation = drawing_->pixelPreparation(texture.size());
    if (!soon && preparation) {
        preparation = [prepare = std::move(preparation)](const Image& pixels) {
            PreparedPixels prepared = prepare(pixels);
            prepared.replacesPixels = false;
            return prepared;
        };
    }
    const PicturePool::Priority priority = soon ? PicturePool::Priority::soon : PicturePool::Priority::now;
    PicturePool& pool = PicturePool::instance();
    auto job = std::make_shared<PicturePool::Handle>(
        path.empty() ? pool.submit(std::move(bytes), std::move(preparation), priority)
                     : pool.submitFile(std::move(path), std::move(preparation), priority));
    texture.setPreparedSource(
        [fileName = texture.name(), declared, job] {
            PictureResult made = job->take();
            return TexturePixels{pixelsOrPlaceholder(fileName, declared, made.ok, std::move(made.image), made.error),
                                 std::move(made.prepared)};
        },
        soon ? keptAhead(declared) : static_cast<size_t>(declared.width) * declared.height * 4,
        [job] { return job->isDone(); });
}

// A file that can no longer be read, or is refused now, is left to its first draw, which says so.
void TextureCache::setDrawing(const Renderer* renderer) {
    const bool came = renderer && !drawing_;
    drawing_ = renderer;
    if (!came) return;
    for (const auto& [fileName, texture] : textures_) {
        if (texture->hasPixels() || texture->isPlaceholder()) continue;
        std::optional<std::string> bytes = FileUtils::instance().readFile(fileName);
        if (!bytes || !headerProblem(*bytes).empty()) continue;
        const ImageSize declared = *readImageSize(*bytes);
        startPreparing(*texture, declared, std::move(*bytes));
    }
}

// What trim() will not let go counts against the budget: the textures in use, then the pictures
// asked for, nearest first. Unused textures beside them make room as trim() lets them go.
void TextureCache::prepareSoon(const std::vector<std::string>& fileNames) {
    ahead_.clear();
    aheadNames_.clear();
    if (!drawing_) return;
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) bytes += texture->refCount() > 1 ? texture->pixelBytes() : 0;
    for (const std::string& fileName : fileNames) {
        if (isAhead(fileName)) continue;
        if (Texture2D* cached = find(fileName)) {  // kept, now as recently asked for
            cached->collectIfMade();
            const size_t held = cached->refCount() > 1 ? 0 : cached->pixelBytes();
            if (bytes + held > byteBudget_) return;
            bytes += held;
            keepAhead(fileName);
            continue;
        }
        ImageSize declared;
        std::string data, path;
        if (!aheadSource(fileName, declared, data, path)) continue;
        const size_t expected = keptAhead(declared);
        if (bytes + expected > byteBudget_) return;
        bytes += expected;
        keepAhead(fileName);
        addDeclaredImage(fileName, declared, std::move(data), true, std::move(path));
    }
}

// A picture whose header was read before is read on a worker, from `path`; any other is read here, for
// its header, into `bytes`. False for one that cannot be read or decoded, left to its first use, which
// says so.
bool TextureCache::aheadSource(const std::string& fileName, ImageSize& declared, std::string& bytes, std::string& path) const {
    if (auto known = sizes_.find(fileName); known != sizes_.end()) {
        path = FileUtils::instance().fullPathFor(fileName);
        declared = known->second;
        return !path.empty();
    }
    std::optional<std::string> data = FileUtils::instance().readFile(fileName);
    if (!data || !headerProblem(*data).empty()) return false;
    declared = *readImageSize(*data);
    bytes = std::move(*data);
    return true;
}

Texture2D* TextureCache::addImageData(const std::string& key, const std::string& bytes) {
    Image image;
    std::string error;
    if (!decodeImage(bytes, image, error)) {
        log::warning("cannot decode image data \"%s\" (%zu bytes): %s", key.c_str(), bytes.size(), error.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(key, Size(image.width, image.height), false);
    texture->setPixels(std::move(image));
    return keep(key, texture);
}

Texture2D* TextureCache::makePlaceholder(const std::string& fileName) {
    Size size = placeholderSize(fileName);
    auto* texture = new Texture2D(fileName, size, true);
    texture->setPixelSource([fileName, size] { return makePlaceholderImage(fileName, size); });
    return keep(fileName, texture);
}

// While pictures are made on the pool, their pixels are freed there too, with what was prepared
// beside them (a view's scaled copy, for one asked for ahead): gathered in `unwanted`, handed over
// together.
void TextureCache::letGo(Texture2D& texture, Unwanted& unwanted) {
    if (!drawing_ || texture.pixelBytes() == 0) return;
    if (Image pixels = texture.takePixels(); !pixels.rgba.empty())
        unwanted.push_back(std::make_shared<const Image>(std::move(pixels)));
    if (PreparedPixels prepared = texture.takePrepared(); prepared.data) unwanted.push_back(std::move(prepared.data));
}

// What a picture asked for ahead holds once made: what its renderer prepared, when that replaces its
// pixels (the pixels are held only while it is being made).
size_t TextureCache::keptAhead(ImageSize declared) const {
    const size_t whole = static_cast<size_t>(declared.width) * static_cast<size_t>(declared.height) * 4;
    const size_t prepared = drawing_->preparedBytes(pointsOf(declared));
    return prepared > 0 ? std::min(whole, prepared) : whole;
}

Size TextureCache::pointsOf(ImageSize declared) const {
    return Size(static_cast<float>(declared.width) / pixelsPerPoint_, static_cast<float>(declared.height) / pixelsPerPoint_);
}

bool TextureCache::isAhead(const std::string& key) const {
    return aheadNames_.contains(key);
}

void TextureCache::keepAhead(const std::string& key) {
    ahead_.push_back(key);
    aheadNames_.insert(key);
}

void TextureCache::removeUnusedTextures() {
    Unwanted unwanted;
    std::erase_if(textures_, [this, &unwanted](const auto& entry) {
        if (entry.second->refCount() != 1 || isAhead(entry.first)) return false;
        letGo(*entry.second, unwanted);
        return true;
    });
    PicturePool::instance().letGo(std::move(unwanted));
    std::erase_if(lastAsked_, [this](const auto& entry) { return !textures_.contains(entry.first); });
}

void TextureCache::forget(const std::string& key) {
    sizes_.erase(key);
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Unwanted unwanted;
    if (it->second->refCount() == 1) letGo(*it->second, unwanted);
    textures_.erase(it);
    PicturePool::instance().letGo(std::move(unwanted));
    lastAsked_.erase(key);
}

// Textures held elsewhere after this take their pixels on the caller's thread.
void TextureCache::clear() {
    textures_.clear();
    ahead_.clear();
    aheadNames_.clear();
    sizes_.clear();
    lastAsked_.clear();
    PicturePool::instance().shutdown();
}

size_t TextureCache::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) bytes += texture->pixelBytes();
    return bytes;
}

// Between frames that decode nothing, the bytes can only shrink: then a cache within its budget has
// nothing to do.
void TextureCache::trim() {
    if (Texture2D::pixelsGiven() == pixelsSeen_ && !overBudget_) return;
    pixelsSeen_ = Texture2D::pixelsGiven();
    for (const auto& [key, texture] : textures_) texture->collectIfMade();
    size_t bytes = pixelBytes();
    overBudget_ = bytes > byteBudget_;
    if (!overBudget_) return;
    // Unused textures in the order they go: the least recently asked for, then those asked for ahead.
    using Entry = decltype(textures_)::iterator;
    const auto letGoable = [](Entry it) { return it->second->refCount() == 1 && it->second->pixelBytes() > 0; };
    std::vector<std::pair<uint64_t, Entry>> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (letGoable(it) && !isAhead(it->first)) unused.emplace_back(lastAsked_[it->first], it);
    }
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto name = ahead_.rbegin(); name != ahead_.rend(); ++name) {
        if (auto it = textures_.find(*name); it != textures_.end() && letGoable(it)) unused.emplace_back(0, it);
    }
    Unwanted unwanted;
    for (const auto& [asked, it] : unused) {
        if (bytes <= byteBudget_) break;
        const std::string key = it->first;
        bytes -= it->second->pixelBytes();
        letGo(*it->second, unwanted);
        textures_.erase(it);
        lastAsked_.erase(key);
        std::erase(ahead_, key);
        aheadNames_.erase(key);
    }
    PicturePool::instance().letGo(std::move(unwanted));
    overBudget_ = bytes > byteBudget_;
}

Size TextureCache::placeholderSize(const std::string& fileName) const {
    for (const auto& rule : rules_)
        if (fnmatch(rule.pattern.c_str(), fileName.c_str(), 0) == 0) return rule.size;
    return Size(100, 100);
}

bool TextureCache::loadPlaceholderTable(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = FileUtils::instance().readAsset(path, &reason);
    if (!text) {
        error = path + ": cannot be read: " + reason;
        return false;
    }
    return parsePlaceholderTable(*text, path, error);
}

namespace {

// "pattern width height", with sides that are finite positive numbers.
std::optional<PlaceholderRule> placeholderRule(std::string_view line) {
    const std::vector<std::string_view> fields = textWords(line);
    if (fields.size() != 3) return std::nullopt;
    const std::optional<double> width = decimalNumber(fields[1]), height = decimalNumber(fields[2]);
    if (!width || !height) return std::nullopt;
    PlaceholderRule rule{std::string(fields[0]), Size(static_cast<float>(*width), static_cast<float>(*height))};
    if (!std::isfinite(rule.size.width) || !std::isfinite(rule.size.height)) return std::nullopt;
    if (rule.size.width <= 0 || rule.size.height <= 0) return std::nullopt;
    return rule;
}

}  // namespace

bool TextureCache::parsePlaceholderTable(const std::string& text, const std::string& path, std::string& error) {
    std::vector<PlaceholderRule> rules;
    int number = 0;
    for (std::string_view line : textLines(text)) {
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::optional<PlaceholderRule> rule = placeholderRule(line);
        if (!rule) {
            error = path + ":" + std::to_string(number) + ": expected \"pattern width height\", found \"" +
                    std::string(line) + "\"";
            rules_ = std::move(rules);
            return false;
        }
        if (rule->size.width > kMaxPlaceholderSide || rule->size.height > kMaxPlaceholderSide) {
            log::warning("%s:%d: placeholder size %g x %g is larger than a picture may be; using at most %g a side",
                         path.c_str(), number, rule->size.width, rule->size.height, kMaxPlaceholderSide);
            rule->size = boundedPlaceholderSize(rule->size);
        }
        rules.push_back(std::move(*rule));
    }
    rules_ = std::move(rules);
    return true;
}

Image makePlaceholderImage(const std::string& fileName, Size size) {
    Image image;
    size = boundedPlaceholderSize(size);
    image.width = std::max(1, static_cast<int>(std::lround(size.width)));
    image.height = std::max(1, static_cast<int>(std::lround(size.height)));
    uint32_t hash = 2166136261u;
    for (unsigned char ch : fileName) hash = (hash ^ ch) * 16777619u;
    // Mid-range colours, so that both the dark outline and light text read on them.
    uint8_t r = 70 + (hash & 0x7f), g = 70 + ((hash >> 8) & 0x7f), b = 70 + ((hash >> 16) & 0x7f);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    const int border = std::max(1, std::min(image.width, image.height) / 40);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool edge = x < border || y < border || x >= image.width - border || y >= image.height - border;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            p[0] = edge ? r / 3 : r;
            p[1] = edge ? g / 3 : g;
            p[2] = edge ? b / 3 : b;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace eng
