// Text through SDL2_ttf with the installed fonts: these tests are about fonts and skip without one.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/file_utils.h"
#include "engine/render/placeholder_text.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/sdl/sdl_text.h"
#include "render_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

// Checks how a font name becomes a font file, and how text set with that font is measured,
// rendered to an image, drawn through a label and written onto placeholder pictures. The fixture
// swaps the process-wide font map and search paths for the shipped ones before a test and puts the
// earlier ones back after it. A test that draws registers its own local SdlText as the text
// backend before it shows anything, and the fixture clears that registration again. Tests of the
// rendered image alone call SdlText directly and look at the alpha bytes.
const std::string kAssets = ESCAPE1_SOURCE_DIR "/assets";

// Whether `file` draws the character `code` itself rather than a missing-glyph box.
bool hasGlyph(const std::string& file, uint32_t code) {
    // An empty name, a failed start of the library and a file that does not open all count as no
    // glyph. SDL_ttf counts its starts, so the TTF_Quit below undoes only this one and leaves the
    // library running for an SdlText that already uses it.
    if (file.empty() || TTF_Init() != 0) return false;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 12);
    bool found = f && TTF_GlyphIsProvided32(f, code);
    if (f) TTF_CloseFont(f);
    TTF_Quit();
    return found;
}

// Takes the first file of the fallback list that exists, so the list's order decides. An empty
// result means that no font is installed, which callers turn into a skip.
std::string firstInstalled() {
    for (const auto& f : installedFallbackFonts())
        if (std::filesystem::exists(f)) return f;
    return {};
}

// The engine's font map as the game ships it, restored after each test.
class SdlTextTest : public RenderFixture {
protected:
    // The old map and paths are saved before anything replaces them. If the load fails, the
    // assertion keeps the test body from running, but TearDown still runs and finds the saved
    // values.
    void SetUp() override {
        RenderFixture::SetUp();
        saved_ = FontMap::instance().entries();
        savedPaths_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({kAssets});
        std::string error;
        ASSERT_TRUE(FontMap::instance().load(kAssets + "/font_map.json", error)) << error;
    }
    // A backend set by a test is a local of its body and is already destroyed here, so the pointer
    // is cleared before the render fixture is taken down.
    void TearDown() override {
        setTextBackend(nullptr);
        RenderFixture::TearDown();
        useOnlyMap(saved_);
        FileUtils::instance().setSearchPaths(savedPaths_);
    }
    void useOnlyMap(std::map<std::string, std::vector<std::string>> entries) {
        // Exactly these entries: an empty map is loaded, then they are set.
        TempDir dir;
        std::string path = dir.file("empty-font-map.json");
        // The stream is a temporary that closes at the end of this statement, so the braces are in
        // the file before it is loaded.
        std::ofstream(path) << "{}";
        std::string error;
        ASSERT_TRUE(FontMap::instance().load(path, error)) << error;
        for (auto& [name, files] : entries) FontMap::instance().set(name, files);
    }
    std::map<std::string, std::vector<std::string>> saved_;
    std::vector<std::string> savedPaths_;
};

TEST_F(SdlTextTest, SimplifiedChineseLabelIsDrawn) {
    SdlText text;
    std::string file = text.fontFileFor("arial");
    if (!hasGlyph(file, 0x786E))  // 确
        GTEST_SKIP() << "no installed font with Simplified Chinese glyphs (fonts-wqy-microhei gives one)";
    setTextBackend(&text);
    makeOutput(854, 480);
    Label* label = Label::create("确认删除现有存档", "arial", 24);
    label->setPosition(427, 240);
    show(label);
    Size box = label->contentSize();
    // Eight characters at size 24 would be 192 wide at a full em each; the bound of 160 leaves
    // room for narrower advances.
    EXPECT_GT(box.width, 8 * 20) << "eight characters of about one em each";
    int lit = 0;
    // The label stands at the middle of the 854 by 480 output, so its box reaches half its size to
    // each side of (427, 240). Every pixel in it is read back.
    for (int x = static_cast<int>(427 - box.width / 2); x < 427 + box.width / 2; ++x)
        for (int y = static_cast<int>(240 - box.height / 2); y < 240 + box.height / 2; ++y)
            if (at(static_cast<float>(x), static_cast<float>(y)).r > 128) ++lit;
    EXPECT_GT(lit, 400) << "white pixels of the glyphs inside the label's box";
}

TEST_F(SdlTextTest, GameFontNamesResolveToAFontWithChineseGlyphs) {
    if (!hasGlyph(firstInstalled(), 0x786E)) GTEST_SKIP() << "no installed font with Simplified Chinese glyphs";
    LogCapture log;
    SdlText text;
    // A plain name, a path to a font file and an empty name must all lead to a usable font.
    for (const char* name : {"arial", "fonts/ipamp.ttf", ""}) {
        std::string file = text.fontFileFor(name);
        EXPECT_TRUE(hasGlyph(file, 0x5B58)) << "\"" << name << "\" resolves to " << file;  // 存
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
}

TEST_F(SdlTextTest, MissingFontFallsBackWithOneWarningPerName) {
    std::string installed = firstInstalled();
    if (installed.empty()) GTEST_SKIP() << "no installed font";
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::string>> map;
        std::string name;
    };
    // In the first two cases the "*" entry supplies the font: once after the name's own files
    // prove missing, once because the name has no entry. In the third the map offers nothing, and
    // the first installed fallback is expected.
    const Case cases[] = {
        {"an entry whose files are all missing", {{"serif", {"/nonexistent/a.ttf"}}, {"*", {installed}}}, "serif"},
        {"a name without an entry", {{"*", {installed}}}, "nosuchfont"},
        {"an empty map and no map file", {}, "mono"},
    };
    // The names differ: the warning is once per name in a process.
    for (const Case& c : cases) {
        useOnlyMap(c.map);
        // Without search paths the shipped map cannot be found through them either; TearDown puts
        // the paths back.
        if (c.map.empty()) FileUtils::instance().setSearchPaths({});
        LogCapture log;
        SdlText text;
        EXPECT_EQ(text.fontFileFor(c.name), installed) << c.what;
        TextStyle style;
        style.fontName = c.name;
        // Measuring and rendering need the same name again, and neither may add a second warning.
        text.measure("abc", style);
        text.render("abc", style);
        // Only lines that contain the font's name are counted, so an unrelated warning does not
        // upset the result.
        auto aboutIt = std::count_if(log.warnings.begin(), log.warnings.end(),
                                     [&c](const std::string& line) { return line.find(c.name) != std::string::npos; });
        EXPECT_EQ(aboutIt, 1) << c.what;
    }
}

TEST_F(SdlTextTest, LinesAreMeasuredAndRenderedAlike) {
    SdlText text;
    if (text.fontFileFor("arial").empty()) GTEST_SKIP() << "no installed font";
    TextStyle style;
    style.fontName = "arial";
    style.fontSize = 20;
    Size one = text.measure("Wide line", style);
    Size two = text.measure("Wide line\nx", style);
    EXPECT_FLOAT_EQ(two.width, one.width) << "the widest line sets the width";
    // The height is the number of lines times one line's height, with no extra gap: if one line is
    // 23 high, two are 46.
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    Image image = text.render("Wide line\nx", style);
    // The image has the measured size cut down to whole pixels, so a box laid out from measure()
    // fits what render() gives.
    EXPECT_EQ(image.width, static_cast<int>(two.width));
    EXPECT_EQ(image.height, static_cast<int>(two.height));
    Size trailing = text.measure("a\n", style);
    EXPECT_FLOAT_EQ(trailing.height, 2 * one.height) << "a trailing line break makes an empty line";
}

// The font library starts with the first font asked for, which may be a render's: the window and a
// headless screenshot render text they never measured.
TEST_F(SdlTextTest, TheFirstCallMayBeARender) {
    // Each round makes a new SdlText, so both kinds of metrics meet a render with no measure
    // before it.
    for (SdlText::Metrics metrics : {SdlText::Metrics::Font, SdlText::Metrics::Fixed}) {
        SdlText text(metrics);
        if (text.fontFileFor("arial").empty()) GTEST_SKIP() << "no installed font";
        TextStyle style;
        style.fontName = "arial";
        style.fontSize = 20;
        Image image = text.render("Wide line", style);
        ASSERT_GT(image.width, 0);
        size_t inked = 0;
        // Starts at byte 3 and steps by 4 to visit just the alpha of each RGBA pixel.
        for (size_t i = 3; i < image.rgba.size(); i += 4) inked += image.rgba[i] > 0;
        EXPECT_GT(inked, 0u) << "the letters are set";
    }
}

// Off the main thread the text is set with faces of its own, pixel for pixel as on it; a font that
// cannot be opened leaves the render to the main thread, which says why.
TEST_F(SdlTextTest, ARenderOnAnotherThreadMakesTheSamePixels) {
    SdlText text;
    if (text.fontFileFor("arial").empty()) GTEST_SKIP() << "no installed font";
    TextStyle style;
    style.fontName = "arial";
    style.fontSize = 20;
    // With right alignment the short second line is shifted, so the comparison covers the placing
    // of lines as well as their glyphs.
    style.align = TextAlign::Right;
    const std::string lines = "简体中文 text\nx";
    std::function<Image()> later = text.renderOffThread(lines, style);
    ASSERT_TRUE(later);
    Image there;
    // The join comes before `there` is read, so the two threads never touch it at once.
    std::thread([&] { there = later(); }).join();
    const Image here = text.render(lines, style);
    EXPECT_GT(here.width, 0);
    EXPECT_EQ(there.width, here.width);
    EXPECT_EQ(there.height, here.height);
    EXPECT_TRUE(there.rgba == here.rgba);

    TempDir dir;
    std::ofstream(dir.file("broken.ttf")) << "not a font";
    FontMap::instance().set("broken", {dir.file("broken.ttf")});
    style.fontName = "broken";
    LogCapture log;
    // An empty function is the sign that the font could not be opened. The capture began after the
    // map was changed, so the one warning comes from this call.
    EXPECT_FALSE(text.renderOffThread(lines, style));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(SdlTextTest, ShortLinesSitWhereTheAlignmentSays) {
    SdlText text;
    if (text.fontFileFor("arial").empty()) GTEST_SKIP() << "no installed font";
    struct Case {
        TextAlign align;
        const char* name;
        bool inkLeft, inkRight;  // ink of the short second line near the left and right edges
    };
    const Case cases[] = {
        {TextAlign::Left, "left", true, false},
        {TextAlign::Center, "center", false, false},
        {TextAlign::Right, "right", false, true},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontName = "arial";
        style.fontSize = 20;
        style.align = c.align;
        // Ten letters above one make the second line about a tenth of the width. In an image 200
        // wide the M covers about 0 to 20 on the left, 90 to 110 in the centre or 180 to 200 on
        // the right, while the quarters checked are 0 to 50 and 150 to 200.
        Image image = text.render("MMMMMMMMMM\nM", style);
        ASSERT_GT(image.width, 0);
        auto inkIn = [&image](int x0, int x1) {
            // Starts at half the height to leave out the first line, whose ink spans the full
            // width.
            for (int y = image.height / 2; y < image.height; ++y)
                for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
                    if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 128) return true;
            return false;
        };
        int quarter = image.width / 4;
        EXPECT_EQ(inkIn(0, quarter), c.inkLeft) << c.name;
        EXPECT_EQ(inkIn(image.width - quarter, image.width), c.inkRight) << c.name;
        // The centred case expects no ink at either edge, which a blank image would satisfy too;
        // this makes sure the letter is there.
        EXPECT_TRUE(inkIn(0, image.width)) << c.name;
    }
}

TEST_F(SdlTextTest, FixedMetricsMeasureLikeTheHeadlessBackend) {
    SdlText text(SdlText::Metrics::Fixed);
    FixedMetricsText fixed;
    TextStyle style;
    // A fractional size shows a difference if only one of the two backends rounds it.
    style.fontSize = 21.35f;
    for (const char* s : {"确认删除现有存档\n从最初开始吗？", "abc", ""}) {
        Size a = text.measure(s, style), b = fixed.measure(s, style);
        EXPECT_FLOAT_EQ(a.width, b.width) << s;
        EXPECT_FLOAT_EQ(a.height, b.height) << s;
    }
}

TEST_F(SdlTextTest, PlaceholderShowsItsFileName) {
    SdlText text;
    if (text.fontFileFor("").empty()) GTEST_SKIP() << "no installed font";
    setTextBackend(&text);
    Image plain = makePlaceholderImage("titlebutton1.png", Size(250, 70));
    Image named = writeNameOnPlaceholder(plain, "titlebutton1.png");
    ASSERT_EQ(named.rgba.size(), plain.rgba.size());
    int white = 0, changed = 0;
    for (size_t i = 0; i < named.rgba.size(); i += 4) {
        if (named.rgba[i] > 240 && named.rgba[i + 1] > 240 && named.rgba[i + 2] > 240) ++white;
        // Compares red alone, which is enough for a rough count of the pixels the name has
        // touched.
        if (named.rgba[i] != plain.rgba[i]) ++changed;
    }
    EXPECT_GT(white, 50) << "the name in white";
    // At 250 by 70 there are 17500 pixels, so fewer than 8750 may differ.
    EXPECT_LT(changed, static_cast<int>(plain.rgba.size() / 4 / 2)) << "the colour fill stays around it";
    EXPECT_EQ(named.rgba[0], plain.rgba[0]) << "the outline stays";
}

TEST_F(SdlTextTest, PlaceholderWithoutAFontIsLeftAsItIs) {
    setTextBackend(nullptr);  // the fixed metrics render nothing
    Image plain = makePlaceholderImage("x.png", Size(100, 100));
    EXPECT_EQ(writeNameOnPlaceholder(plain, "x.png").rgba, plain.rgba);
}

TEST_F(SdlTextTest, MissingArtIsDrawnWithItsName) {
    SdlText text;
    if (text.fontFileFor("").empty()) GTEST_SKIP() << "no installed font";
    setTextBackend(&text);
    makeOutput(854, 480);
    TextureCache::instance().setPlaceholderRules({{"no_such_picture.png", Size(300, 100)}});
    Sprite* missing = Sprite::create("no_such_picture.png");
    // The rules are needed only while the sprite gets its texture. They are shared by the process,
    // so they are emptied at once and do not reach later tests.
    TextureCache::instance().setPlaceholderRules({});
    ASSERT_TRUE(missing->texture()->isPlaceholder());
    missing->setPosition(427, 240);
    show(missing);
    Size size = missing->contentSize();
    int white = 0;
    for (int x = static_cast<int>(427 - size.width / 2); x < 427 + size.width / 2; ++x)
        for (int y = 234; y <= 246; ++y) {
            Color4B c = at(static_cast<float>(x), static_cast<float>(y));
            if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
        }
    EXPECT_GT(white, 20) << "the name in white across the middle";
    // Three pixels in from a corner of the sprite, away from the name: (280, 287) when it measures
    // 300 by 100.
    EXPECT_FALSE(colorNear(at(427 - size.width / 2 + 3, 240 + size.height / 2 - 3), kBlack)) << "the colour fill";
}

}  // namespace
