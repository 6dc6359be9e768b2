// The text seam on SDL2_ttf: measures and renders UTF-8 text, lines split at '\n', each line aligned
// in the block as the style says.
//
// Font names go through the font map (assets "font_map.json"). A name that resolves to no file of
// its own falls back to the map's "*" entry, then to a font known to be installed here, with one
// warning per name; with no font at all, text measures with the fixed metrics and renders nothing.
// SDL2_ttf is loaded and started with the first font asked for (font_library.h); without it, text
// is measured with the fixed metrics after one error naming the library.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/text.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {
namespace ttf {
struct Library;
}

class SdlText : public TextBackend {
public:
    enum class Metrics {
        Font,   // sizes as the font sets the text (the window)
        Fixed,  // the fixed metrics, so that layout matches headless runs; the text is drawn into that box
    };
    explicit SdlText(Metrics metrics = Metrics::Font);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    Size measure(const std::string& text, const TextStyle& style) override;
    Image render(const std::string& text, const TextStyle& style) override;
    // Renders with fonts of its own, which outlive this backend while a render holds them.
    std::function<Image()> renderOffThread(const std::string& text, const TextStyle& style) override;

    // Rendered images are this many pixels per design point (the window's letter-box scale), so text
    // stays sharp in a large window; measuring is unchanged.
    void setRenderScale(float scale) { renderScale_ = scale > 0 ? scale : 1; }
    // The font file a name is drawn with; empty when there is none.
    std::string fontFileFor(const std::string& fontName);

private:
    // The faces that renders off the main thread use, one render at a time.
    class OffThreadFonts {
    public:
        OffThreadFonts() = default;
        ~OffThreadFonts();
        OffThreadFonts(const OffThreadFonts&) = delete;
        OffThreadFonts& operator=(const OffThreadFonts&) = delete;
        Image render(const std::string& file, int size, const std::string& text, TextAlign align);

    private:
        std::mutex mutex_;
        const ttf::Library* ttf_ = nullptr;  // once started
        bool started_ = false;
        std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    };

    // The game loads the font map with its assets, which may come after the text backend is made:
    // the map is looked for on the first font asked for, and only when the game loaded none.
    void useFontMapIfNoneLoaded();
    bool ready();
    TTF_Font* font(const std::string& fontName, float pixelSize);

    Metrics metrics_;
    const ttf::Library* ttf_ = nullptr;  // once started
    bool started_ = false;
    bool fontMapChecked_ = false;
    float renderScale_ = 1;
    std::map<std::string, std::string> files_;               // font name -> file
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // (file, pixel size); null when unopenable
    std::shared_ptr<OffThreadFonts> offThreadFonts_;
    FixedMetricsText fixed_;
};

// Fonts tried when the font map has nothing that exists: Simplified Chinese first.
const std::vector<std::string>& installedFallbackFonts();

}  // namespace eng
