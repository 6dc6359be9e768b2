// The text seam: measuring and rendering a label's text with a font file.
//
// The headless backend measures with fixed metrics (no font needed, the same on every machine); the
// desktop backend measures and renders with SDL2_ttf. Font names are the game's ("arial",
// "fonts/ipamp.ttf", "" for the default); the font map turns them into font files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string fontName;
    float fontSize = 12;
    TextAlign align = TextAlign::Center;
};

class TextBackend {
public:
    virtual ~TextBackend() = default;
    // The size of the rendered text block; lines are split at '\n'.
    virtual Size measure(const std::string& text, const TextStyle& style) = 0;
    // White text on a transparent background, `measure` in size; an empty image when not supported.
    virtual Image render(const std::string& text, const TextStyle& style) { return {}; }
    // The same render, made safe to run on a worker thread (asked on the main thread, where the style
    // is resolved); null when this backend renders only on the main thread.
    virtual std::function<Image()> renderOffThread(const std::string& text, const TextStyle& style) { return nullptr; }
};

// A render of `text` begun now: on the picture pool when the backend renders off the main thread,
// so that it is usually ready by the first draw; otherwise made when called. Call it once.
std::function<Image()> renderSoon(const std::string& text, const TextStyle& style);

// Fixed metrics: an ASCII character is half the font size wide, any other character the font size;
// a line is 1.25 × the font size high.
class FixedMetricsText : public TextBackend {
public:
    Size measure(const std::string& text, const TextStyle& style) override;
};

// Font names to font files: an entry may list several files, the first that exists is used.
class FontMap {
public:
    static FontMap& instance();

    // Reads "assets/font_map.json" style JSON: {"arial": ["a.ttf", "b.ttc"], "": [...], "*": [...]}.
    // "*" is the fallback for names without an entry. False with `error` naming the file on failure.
    bool load(const std::string& path, std::string& error);
    // The same from the file's text; `fileName` names it in `error`.
    bool parse(const std::string& text, const std::string& fileName, std::string& error);
    void set(const std::string& name, std::vector<std::string> files) { entries_[name] = std::move(files); }
    // The font file for a name; empty when none of its files (nor the fallback's) exists.
    std::string resolve(const std::string& fontName) const;
    const std::map<std::string, std::vector<std::string>>& entries() const { return entries_; }

private:
    std::map<std::string, std::vector<std::string>> entries_;
};

TextBackend& textBackend();
// The backend becomes the engine's (not owned); null restores the fixed metrics.
void setTextBackend(TextBackend* backend);

// The backend's faces changed (a page's font came in after text was measured in its fallback): text
// measured and rendered before is made again at its next draw.
void textFacesChanged();
// Counts the changes: text made at one count is stale at another.
unsigned textFacesVersion();

// Splits UTF-8 text into code points; bad bytes count as one character each.
std::vector<std::string> splitUtf8(const std::string& text);

}  // namespace eng
