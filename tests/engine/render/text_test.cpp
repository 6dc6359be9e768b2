/*
 * Checks text handling that needs no real font: measuring with fixed metrics, splitting UTF-8 into
 * characters, and choosing a font file for a font name. FixedMetricsText works from the
 * characters, the line breaks and the font size, so its sizes can be worked out by hand. FontMap
 * looks for existing files in the order its entry lists them, then in the "*" entry, and gives an
 * empty string if none exists. A map that fails to load must leave the earlier entries in force.
 */
#include "engine/render/text.h"

#include <gtest/gtest.h>

#include "support/asset_folder.h"

namespace {

using eng::Size;
using eng::TextStyle;

// A wide character takes the font size, a narrow one half of it, and a line is 1.25 times the font
// size high. "a中" at 20 is 10 + 20 = 30 wide and 25 high. In the two-line case the lines are 12
// and 36 wide, so 36 counts, and 2 x 15 = 30 is the height.
TEST(FixedMetricsText, SizeComesFromTheCharactersAndLinesAlone) {
    struct Case {
        const char* text;
        float fontSize;
        Size size;
    };
    const Case cases[] = {
        {"", 12, Size(0, 15)},
        {"abc", 12, Size(18, 15)},
        {"中文", 12, Size(24, 15)},
        {"a中", 20, Size(30, 25)},
        {"ab\n中文字", 12, Size(36, 30)},          // the widest line
        {"正解\n\n", 14, Size(28, 14 * 1.25f * 3)},  // empty lines count
        {"\xff\xfe", 10, Size(10, 12.5f)},          // bad bytes: one narrow character each
    };
    eng::FixedMetricsText metrics;
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = c.fontSize;
        EXPECT_EQ(metrics.measure(c.text, style), c.size) << "\"" << c.text << "\"";
        style.fontName = "fonts/ipamp.ttf";
        EXPECT_EQ(metrics.measure(c.text, style), c.size) << "the font does not change fixed metrics";
    }
}

TEST(SplitUtf8, CodePointsAreKeptWholeAndBadBytesStandAlone) {
    using Chars = std::vector<std::string>;
    EXPECT_EQ(eng::splitUtf8("a中€😀"), (Chars{"a", "中", "€", "😀"}));
    // The lead byte e4 announces three bytes, but only two are there. Each becomes a string of its
    // own, so no byte is lost or joined to a neighbour.
    EXPECT_EQ(eng::splitUtf8("\xe4\xb8"), (Chars{"\xe4", "\xb8"})) << "a cut-off sequence";
    // The x breaks the sequence and must survive as itself; the byte after it continues nothing
    // and stands alone.
    EXPECT_EQ(eng::splitUtf8("\xe4x\xad"), (Chars{"\xe4", "x", "\xad"}));
    EXPECT_TRUE(eng::splitUtf8("").empty());
}

class FontMapTest : public testing::Test {
protected:
    // The files hold no font data: resolving a name depends only on whether a file exists.
    void SetUp() override {
        for (const char* f : {"assets/fonts/ipamp.ttf", "assets/fonts/arial.ttf", "system-sans.ttc", "fallback.ttf"})
            assets.write(f, "font");
    }
    // Each call overwrites the same file, so a test can load several maps in turn from one path.
    std::string writeMap(const std::string& json) {
        assets.write("font_map.json", json);
        return assets.path("font_map.json");
    }
    std::string abs(const std::string& name) const { return assets.path(name); }

    AssetFolder assets{{"assets"}};
    eng::FontMap map;
};

TEST_F(FontMapTest, GameFontNamesResolveToTheFirstExistingFile) {
    std::string error;
    // The raw string is broken up to splice in absolute paths, which are known only once the
    // temporary folder exists. "missing-arial.ttf" and "nothing.ttf" are not created, so the
    // second file of each list has to be chosen.
    ASSERT_TRUE(map.load(writeMap(R"({
        "arial": ["fonts/missing-arial.ttf", "fonts/arial.ttf"],
        "": [")" + abs("nothing.ttf") + R"(", ")" + abs("system-sans.ttc") + R"("],
        "*": [")" + abs("fallback.ttf") + R"("]
    })"), error)) << error;
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"arial", abs("assets/fonts/arial.ttf")},            // second of its files, over the search path
        {"fonts/ipamp.ttf", abs("assets/fonts/ipamp.ttf")},  // a font file of the assets is used directly
        {"", abs("system-sans.ttc")},                        // the default font, by absolute path
        {"Helvetica", abs("fallback.ttf")},                  // no entry: the fallback
        {"fonts/absent.ttf", abs("fallback.ttf")},
    };
    for (const Case& c : cases) EXPECT_EQ(map.resolve(c.name), c.file) << "\"" << c.name << "\"";
}

TEST_F(FontMapTest, EntryWhoseFilesAreAllMissingFallsBack) {
    map.set("arial", {"fonts/none.ttf"});
    map.set("*", {abs("fallback.ttf")});
    EXPECT_EQ(map.resolve("arial"), abs("fallback.ttf"));
    // Setting a name again replaces its list. The earlier fallback file still exists, so an empty
    // result shows that the old list is gone.
    map.set("*", {"nothing-either.ttf"});
    EXPECT_EQ(map.resolve("arial"), "") << "nothing exists: empty";
}

TEST_F(FontMapTest, MalformedMapIsAnErrorNamingTheFileAndKeepsTheOldEntries) {
    map.set("arial", {"fonts/arial.ttf"});
    // In turn: broken syntax, a list where the names should be, a bare string where a list of
    // files should be, and a number inside such a list.
    const std::string cases[] = {"{not json", "[\"a\"]", R"({"arial": "fonts/arial.ttf"})", R"({"arial": [1]})"};
    for (const std::string& json : cases) {
        std::string path = writeMap(json), error;
        EXPECT_FALSE(map.load(path, error)) << json;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(map.resolve("arial"), abs("assets/fonts/arial.ttf")) << "entries unchanged after " << json;
    }
    std::string error;
    // A file that is not there fails like a malformed one, and the error again names it.
    EXPECT_FALSE(map.load(abs("no-such-map.json"), error));
    EXPECT_NE(error.find("no-such-map.json"), std::string::npos);
}

}  // namespace
