/*
 * Measures text, maps font names to font files and has text rendered through the registered
 * backend, by default one that only estimates sizes from the font size. The font map is filled by
 * load or parse and searched by resolve. renderSoon starts the work on the picture pool when the
 * backend offers an off-thread closure, and otherwise postpones it until the returned function is
 * called.
 */
#include "engine/render/text.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/file_utils.h"
#include "engine/core/json_text.h"
#include "engine/render/picture_pool.h"

namespace eng {

std::vector<std::string> splitUtf8(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 begins with bits 1110, so 3. A stray continuation
        // byte or invalid lead counts as 1, so the loop always advances.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        if (i + len > text.size()) len = 1;
        // A missing continuation byte cuts the piece to one byte, which also ends this loop: E3 81
        // 41 comes out as three pieces, and the 41 is not swallowed.
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) len = 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

Size FixedMetricsText::measure(const std::string& text, const TextStyle& style) {
    float widest = 0, width = 0;
    int lines = 1;
    for (const std::string& ch : splitUtf8(text)) {
        if (ch == "\n") {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        // Single bytes take half the font size, longer characters all of it: at size 20, "a" and
        // one kanji make 30 by 25.
        width += ch.size() == 1 ? style.fontSize * 0.5f : style.fontSize;
    }
    widest = std::max(widest, width);
    return Size(widest, lines * style.fontSize * 1.25f);
}

FontMap& FontMap::instance() {
    static FontMap* map = new FontMap;
    return *map;
}

bool FontMap::load(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = FileUtils::instance().readAsset(path, &reason);
    if (!text) {
        error = path + ": cannot be read: " + reason;
        return false;
    }
    return parse(*text, path, error);
}

bool FontMap::parse(const std::string& text, const std::string& path, std::string& error) {
    nlohmann::json doc = parseJson(text, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": not a JSON object of font names to lists of font files";
        return false;
    }
    // Filled aside and moved in at the end, so a bad entry leaves the earlier map untouched.
    std::map<std::string, std::vector<std::string>> entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_array()) {
            error = path + ": the entry \"" + it.key() + "\" is not a list of font files";
            return false;
        }
        std::vector<std::string> files;
        for (const auto& f : it.value()) {
            if (!f.is_string()) {
                error = path + ": the entry \"" + it.key() + "\" holds something that is not a file name";
                return false;
            }
            files.push_back(f.get<std::string>());
        }
        entries[it.key()] = std::move(files);
    }
    entries_ = std::move(entries);
    return true;
}

// Tries the files listed for the name, then the name itself as a file, then the "*" list; empty
// when none exists.
std::string FontMap::resolve(const std::string& fontName) const {
    auto firstExisting = [](const std::vector<std::string>& files) -> std::string {
        for (const auto& f : files) {
            // With an error code, a path that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::path(f).is_absolute()) {
                if (std::filesystem::is_regular_file(f, ec)) return f;
                continue;
            }
            std::string full = FileUtils::instance().fullPathFor(f);
            if (!full.empty()) return full;
        }
        return {};
    };
    auto it = entries_.find(fontName);
    if (it != entries_.end()) {
        std::string found = firstExisting(it->second);
        if (!found.empty()) return found;
    }
    // A name that is itself a font file of the assets ("fonts/ipamp.ttf") is used when it exists.
    std::string direct = firstExisting({fontName});
    if (!direct.empty()) return direct;
    auto fallback = entries_.find("*");
    return fallback == entries_.end() ? std::string() : firstExisting(fallback->second);
}

namespace {
FixedMetricsText gFixed;
TextBackend* gBackend = &gFixed;
unsigned gFacesVersion = 0;
}  // namespace

TextBackend& textBackend() { return *gBackend; }
void setTextBackend(TextBackend* backend) { gBackend = backend ? backend : &gFixed; }

void textFacesChanged() { ++gFacesVersion; }
unsigned textFacesVersion() { return gFacesVersion; }

std::function<Image()> renderSoon(const std::string& text, const TextStyle& style) {
    if (text.empty()) return [] { return Image(); };
    std::function<Image()> render = textBackend().renderOffThread(text, style);
    if (!render) return [text, style] { return textBackend().render(text, style); };
    // Shared because std::function must be copyable and a Handle only moves. The image can be
    // taken once: a second call finds the handle empty and returns an empty image. Destroying
    // every copy uncalled drops the job.
    auto job = std::make_shared<PicturePool::Handle>(PicturePool::instance().submit([render = std::move(render)] {
        PictureResult made;
        made.image = render();
        made.ok = true;
        return made;
    }));
    return [job] { return job->take().image; };
}

}  // namespace eng
