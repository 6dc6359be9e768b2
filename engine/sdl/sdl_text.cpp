#include "engine/sdl/sdl_text.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <mutex>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/sdl/font_library.h"

namespace eng {
namespace {

constexpr const char* kFontMapFile = "font_map.json";

// There is one line more than there are newlines: "" gives one empty line, and "a\n" gives "a" and
// "", so a trailing newline adds height.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') lines.emplace_back();
        else lines.back() += ch;
    }
    return lines;
}

std::string firstInstalledFont() {
    for (const auto& candidate : installedFallbackFonts()) {
        std::error_code ec;
        // The error_code overload makes a missing or unreadable path count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

// Rounds to the nearest pixel but never below 1: 20.5 gives 21, and 0.3 gives 1 rather than 0.
int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// FreeType lets threads use separate faces at once, but faces are made and freed, and the library
// started and stopped, one at a time.
std::mutex& faceMutex() {
    static std::mutex mutex;
    return mutex;
}

TTF_Font* openFont(const ttf::Library& ttf, const std::string& file, int size) {
    std::lock_guard lock(faceMutex());
    return ttf.openFont(file.c_str(), size);
}

void closeFonts(const ttf::Library* ttf, std::map<std::pair<std::string, int>, TTF_Font*>& fonts) {
    std::lock_guard lock(faceMutex());
    for (auto& [key, f] : fonts)
        if (f) ttf->closeFont(f);
    fonts.clear();
}

// SDL2_ttf loaded and started; null with `why` when it cannot be.
const ttf::Library* startLibrary(std::string& why) {
    const ttf::Library* ttf = ttf::library(why);
    if (!ttf) return nullptr;
    std::lock_guard lock(faceMutex());
    if (ttf->init() == 0) return ttf;
    why = std::string("SDL2_ttf cannot start (") + SDL_GetError() + ")";
    return nullptr;
}

void stopLibrary(const ttf::Library* ttf) {
    if (!ttf) return;
    std::lock_guard lock(faceMutex());
    ttf->quit();
}

// Copies a white line of text into `out` at (left, top), keeping the stronger alpha where lines touch.
void blitLine(SDL_Surface* line, Image& out, int left, int top) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    // A line's surface may be taller than the line skip. With a skip of 20 and a height of 24,
    // rows 20 to 23 fall on the next line's first four rows, where the larger alpha wins; the last
    // line is cut at the image's edge.
    for (int y = 0; y < argb->h && top + y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && left + x < out.width; ++x) {
            if (top + y < 0 || left + x < 0) continue;
            uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            uint8_t& dst = out.rgba[(static_cast<size_t>(top + y) * out.width + left + x) * 4 + 3];
            dst = std::max(dst, a);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

// White lines of `text` set in `f`, each aligned in the block; empty without a font.
Image renderLines(const ttf::Library* ttf, TTF_Font* f, const std::string& text, TextAlign align) {
    if (!f || text.empty()) return {};
    std::vector<std::string> lines = splitLines(text);
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : ttf->renderUtf8Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) widest = std::max(widest, s->w);
        rendered.push_back(s);
    }
    int skip = ttf->lineSkip(f);
    Image out;
    out.width = widest;
    out.height = static_cast<int>(lines.size()) * skip;
    if (out.width <= 0 || out.height <= 0) {
        for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
        return {};
    }
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        int free = widest - rendered[i]->w;
        int left = align == TextAlign::Left ? 0 : align == TextAlign::Center ? free / 2 : free;
        blitLine(rendered[i], out, left, static_cast<int>(i) * skip);
        SDL_FreeSurface(rendered[i]);
    }
    return out;
}

}  // namespace

const std::vector<std::string>& installedFallbackFonts() {
    static const std::vector<std::string> fonts = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return fonts;
}

SdlText::SdlText(Metrics metrics) : metrics_(metrics), offThreadFonts_(std::make_shared<OffThreadFonts>()) {}

// The library is loaded and started when the first font is asked for: a first frame without text
// waits for neither.
bool SdlText::ready() {
    if (started_) return ttf_ != nullptr;
    started_ = true;
    std::string why;
    ttf_ = startLibrary(why);
    if (!ttf_) log::error("%s: text is measured but not drawn", why.c_str());
    return ttf_ != nullptr;
}

void SdlText::useFontMapIfNoneLoaded() {
    if (fontMapChecked_) return;
    // Set before the search, so that a missing or broken map is looked for and warned about once.
    fontMapChecked_ = true;
    if (!FontMap::instance().entries().empty()) return;
    std::string path = FileUtils::instance().fullPathFor(kFontMapFile);
    std::string error;
    if (path.empty()) log::warning("no \"%s\" in the asset folders: using the installed fonts", kFontMapFile);
    else if (!FontMap::instance().load(path, error)) log::warning("%s: using the installed fonts", error.c_str());
}

SdlText::~SdlText() {
    closeFonts(ttf_, fonts_);
    stopLibrary(ttf_);
}

std::string SdlText::fontFileFor(const std::string& fontName) {
    auto cached = files_.find(fontName);
    if (cached != files_.end()) return cached->second;
    useFontMapIfNoneLoaded();
    // The name's own files first (its entry, or the name as an asset file), without the "*" fallback.
    FontMap own;
    const auto& entries = FontMap::instance().entries();
    if (auto it = entries.find(fontName); it != entries.end()) own.set(fontName, it->second);
    std::string file = own.resolve(fontName);
    if (file.empty()) {
        file = FontMap::instance().resolve(fontName);
        if (file.empty()) file = firstInstalledFont();
        if (file.empty())
            log::warnOnce("font:" + fontName, "no font file found for \"" + fontName + "\": its text is not drawn");
        else
            log::warnOnce("font:" + fontName, "font \"" + fontName + "\" not found: using " + file);
    }
    // An empty result is cached too. A name keeps its first answer, even if the font map changes
    // later.
    files_[fontName] = file;
    return file;
}

TTF_Font* SdlText::font(const std::string& fontName, float size) {
    if (!ready()) return nullptr;
    std::string file = fontFileFor(fontName);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, pixelSize(size));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = openFont(*ttf_, file, key.second);
    if (!f) log::warnOnce("fontfile:" + file, "cannot open font " + file + ": " + SDL_GetError());
    fonts_[key] = f;
    return f;
}

Size SdlText::measure(const std::string& text, const TextStyle& style) {
    TTF_Font* f = metrics_ == Metrics::Font ? font(style.fontName, style.fontSize) : nullptr;
    if (!f) return fixed_.measure(text, style);
    // Measured at the whole pixel size, then scaled back to the asked size.
    float k = style.fontSize / pixelSize(style.fontSize);
    std::vector<std::string> lines = splitLines(text);
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && ttf_->sizeUtf8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return Size(widest * k, static_cast<float>(lines.size()) * ttf_->lineSkip(f) * k);
}

Image SdlText::render(const std::string& text, const TextStyle& style) {
    TTF_Font* f = font(style.fontName, style.fontSize * renderScale_);  // starts the library first
    return renderLines(ttf_, f, text, style.align);
}

// The font is opened here too, once, so that one that cannot be is told of on the main thread and
// renders nothing, as render() does.
std::function<Image()> SdlText::renderOffThread(const std::string& text, const TextStyle& style) {
    if (!font(style.fontName, style.fontSize * renderScale_)) return nullptr;
    std::string file = fontFileFor(style.fontName);
    // The job captures copies and a shared pointer, never `this`, so it may run after this backend
    // is destroyed.
    return [fonts = offThreadFonts_, file = std::move(file), size = pixelSize(style.fontSize * renderScale_), text,
            align = style.align] { return fonts->render(file, size, text, align); };
}

SdlText::OffThreadFonts::~OffThreadFonts() {
    closeFonts(ttf_, fonts_);
    stopLibrary(ttf_);
}

// Started at the first render, as the main thread's: the main thread said already when it cannot be.
Image SdlText::OffThreadFonts::render(const std::string& file, int size, const std::string& text, TextAlign align) {
    std::lock_guard lock(mutex_);
    if (!started_) {
        started_ = true;
        std::string unused;
        ttf_ = startLibrary(unused);
    }
    if (!ttf_) return {};
    auto [it, added] = fonts_.try_emplace(std::make_pair(file, size), nullptr);
    if (added) it->second = openFont(*ttf_, file, size);
    return renderLines(ttf_, it->second, text, align);
}

}  // namespace eng
