// Every line the player reads, in both languages, measured with the real font files: the story's
// lines within the text box's width, the outline and the teaser within the screen, and each text of
// the tables within the frame its label stands in. About the installed fonts by nature: a missing
// face fails, naming the package that brings it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "app/escape1_ending_scene.h"
#include "app/escape1_outline_scene.h"
#include "app/game_label.h"
#include "app/game_setup.h"
#include "app/game_text.h"
#include "app/label_button.h"
#include "app/settings_layer.h"
#include "engine/render/text.h"
#include "engine/sdl/sdl_text.h"
#include "inventory/hint_goals.h"
#include "inventory/hint_layer.h"
#include "inventory/item_status_layer.h"
#include "screens/help_layer.h"
#include "story/line_cutter.h"
#include "story/message_line.h"
#include "story/story_catalogue.h"
#include "story/story_script.h"
#include "story/text_box.h"

namespace {

namespace fs = std::filesystem;
using game_text::Language;

const fs::path kAssets = ESCAPE1_SOURCE_DIR "/assets";
constexpr float kScreenWidth = 854;

// A picture's width in points (the shipped pictures are made at twice their size).
float pictureWidth(const std::string& name) {
    std::ifstream png(kAssets / "pictures" / name, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    return static_cast<float>(width) / game_setup::kPicturePixelsPerPoint;
}

// Where the labels of a table's texts stand: by key prefix, the label's nominal size and its box;
// a layer that breaks its texts itself gives its line's columns.
struct LabelBox {
    std::string prefix;
    float nominalSize;
    float width;
    int wrapColumns = 0;  // 0: the text's own lines
};

// The frame's ornamented border takes 20 points on each side.
constexpr float kFrameBorder = 20;

float frameWidth() { return pictureWidth("itemframe1.png") - 2 * kFrameBorder; }

// A label button's text lies within its edge.
float buttonText(float width) { return width - 2 * LabelButton::kEdgeWidth; }

std::vector<LabelBox> labelBoxes() {
    const float frame = frameWidth();
    // The settings' rows: a name from the frame's inner edge to where the names end; a value between its arrows.
    const float name = SettingsLayer::kNameX * kScreenWidth - (kScreenWidth - frame) / 2;
    const float value = (SettingsLayer::kUpX - SettingsLayer::kDownX) * kScreenWidth - SettingsLayer::kArrowWidth;
    const float toggle = buttonText(SettingsLayer::kToggleWidth);
    constexpr float settingsSize = SettingsLayer::kTextNominalSize;
    return {
        {"got_item.", ItemStatusLayer::kMessageNominalSize, frame},
        {"item.", 12, frame},
        {"help.", HelpLayer::kTextNominalSize, frame},
        {"title.popup.", 14, pictureWidth("popupbackground.png") - 2 * kFrameBorder},
        // The page's own notices are the browser's text, wrapped to the page's width.
        {"notice.page.", 12, std::numeric_limits<float>::infinity()},
        {"notice.", 12, kScreenWidth},
        {"ending.closing_words", Escape1EndingScene::kClosingWordsSize, kScreenWidth},
        {"ending.", Escape1EndingScene::kTeaserSize, kScreenWidth},
        {"hint.title", HintLayer::kHeadingNominalSize, frame, HintLayer::kHeadingColumns},
        {"hint.none", HintLayer::kHeadingNominalSize, frame, HintLayer::kHeadingColumns},
        {"hint.", HintLayer::kTextNominalSize, frame, HintLayer::kColumns},
        {"settings.title", settingsSize, frame},
        {"settings.close", settingsSize, buttonText(SettingsLayer::kCloseWidth)},
        {"settings.on", settingsSize, toggle},
        {"settings.off", settingsSize, std::min(toggle, value)},
        {"settings.language_name", settingsSize, toggle},
        {"settings.speed_", settingsSize, value},
        {"settings.seconds", settingsSize, value},
        {"settings.", settingsSize, name},
    };
}

// The rows of the longest prefix of `key`: a text shown in several places has a row for each. Texts
// of screens this table does not place yet stand on the screen at the story's size.
std::vector<LabelBox> boxesFor(const std::string& key) {
    std::vector<LabelBox> found;
    for (const LabelBox& box : labelBoxes()) {
        if (!key.starts_with(box.prefix)) continue;
        if (!found.empty() && box.prefix.size() < found.front().prefix.size()) continue;
        if (!found.empty() && box.prefix.size() > found.front().prefix.size()) found.clear();
        found.push_back(box);
    }
    if (found.empty()) found.push_back({"", story::kStoryFontSize, kScreenWidth});
    return found;
}

// The lines of `text` as its label shows them.
std::vector<std::string> linesOf(const std::string& text, int wrapColumns) {
    std::vector<std::string> lines;
    if (wrapColumns > 0) {
        for (std::string_view line : story::wrapLines(text, wrapColumns, story::breakingInUse())) lines.emplace_back(line);
        return lines;
    }
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class TextFitTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(eng::FontMap::instance().load((kAssets / "font_map.json").string(), error)) << error;
        game_text::set(GetParam());
        font_ = game_label::fontName();
        const std::string file = fonts_.fontFileFor(font_);
        ASSERT_EQ(file, eng::FontMap::instance().entries().at(font_).front())
            << "the first face of \"" << font_ << "\" is not installed: tools/setup.sh play installs it";
    }
    void TearDown() override { game_text::set(Language::Zh); }

    float width(const std::string& line, float nominalSize) {
        return fonts_.measure(line, {font_, game_label::fontSize(nominalSize), eng::TextAlign::Left}).width;
    }
    void expectFits(const std::string& line, float nominalSize, float box, const std::string& where) {
        const float measured = width(line, nominalSize);
        if (std::getenv("ESCAPE1_FIT_SHOW")) std::printf("%6.1f / %6.1f  %s\n", measured, box, line.c_str());
        EXPECT_LE(measured, box) << where << ": \"" << line << "\" is " << measured << " points wide, its box " << box;
        ++lines_;
    }

    eng::SdlText fonts_;
    std::string font_;
    int lines_ = 0;
};

TEST_P(TextFitTest, EveryLineOfTheTextTablesFitsItsLabelsBox) {
    const std::string code(game_text::code(GetParam()));
    const nlohmann::json table = nlohmann::json::parse(fileText(kAssets / "text" / (code + ".json")));
    for (const auto& [key, text] : table.items())
        for (const LabelBox& box : boxesFor(key))
            for (const std::string& line : linesOf(text.get<std::string>(), box.wrapColumns))
                expectFits(line, box.nominalSize, box.width, code + " " + key);
    EXPECT_GT(lines_, 70);
}

// The hint as its layer shows it: the heading over the goal, each step after its "(n/3)" and title.
TEST_P(TextFitTest, EveryHintFitsTheFrameAsItsLayerBreaksIt) {
    const float frame = frameWidth();
    auto check = [&](const std::string& shown, float nominalSize, const std::string& where) {
        std::istringstream lines(shown);
        for (std::string line; std::getline(lines, line);) expectFits(line, nominalSize, frame, where);
    };
    check(HintLayer::headingText(nullptr), HintLayer::kHeadingNominalSize, "the hint with everything done");
    for (const hint_goals::Goal& goal : hint_goals::goals()) {
        const std::string where = "the hint for " + std::string(goal.key);
        check(HintLayer::headingText(&goal), HintLayer::kHeadingNominalSize, where);
        for (int step = 1; step <= hint_goals::kSteps; ++step)
            check(HintLayer::stepText(goal, step), HintLayer::kTextNominalSize, where + " step " + std::to_string(step));
    }
    EXPECT_GT(lines_, 4 * static_cast<int>(hint_goals::goals().size()));
}

TEST_P(TextFitTest, EveryStoryLineFitsTheTextBoxAndTheOutlineTheScreen) {
    const bool english = GetParam() == Language::En;
    const fs::path file = kAssets / (english ? story::kEnglishStoryScriptFile : story::kStoryScriptFile);
    if (english && !fs::exists(file)) GTEST_SKIP() << file << " is not shipped yet";
    const story::StoryScriptLoad load = english ? story::loadTranslatedStoryScriptFile(file) : story::loadStoryScriptFile(file);
    ASSERT_TRUE(load.errors.empty()) << load.errorText();
    const story::Breaking breaking = english ? story::Breaking::spaces : story::Breaking::characters;
    // A full-width character is as wide as the font size: the box holds 16 of them beside a portrait, 22 without.
    const float em = game_label::fontSize(story::kStoryFontSize);
    auto check = [&](std::string_view text, std::string_view portrait, const std::string& where) {
        const bool portraitShown = story::portraitShownFor(portrait);
        const float box = static_cast<float>(story::lineBytes(portraitShown) / 3) * em;
        const story::MessageLines cut = story::cutMessage(text, portraitShown, breaking);
        for (int line = 0; line < cut.count; ++line)
            expectFits(std::string(cut.lines[line]), story::kStoryFontSize, box, where);
    };
    for (const story::PageStep& row : story::pageSteps())
        check(load.script.pageStep(row.page, row.step).text, row.portrait,
              "page " + std::to_string(row.page) + " step " + std::to_string(row.step));
    for (const story::StoryStep& row : story::storySteps())
        check(load.script.storyStep(row.story, row.step).text, row.portrait,
              "story " + std::to_string(row.story) + " step " + std::to_string(row.step));
    for (const story::OutlinePage& page : story::outlinePages())
        for (const std::string& line : load.script.outlinePage(page.page))
            expectFits(line, Escape1OutlineScene::kLineSize, kScreenWidth, "outline page " + std::to_string(page.page));
    expectFits(std::string(load.script.endingTeaser()), Escape1EndingScene::kTeaserSize, kScreenWidth, "the teaser");
    EXPECT_GT(lines_, 200);
}

INSTANTIATE_TEST_SUITE_P(, TextFitTest, ::testing::Values(Language::Zh, Language::En),
                         [](const auto& info) { return std::string(game_text::code(info.param)); });


// The code points of UTF-8 `text`.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length && at + i < text.size(); ++i)
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        points.push_back(point);
        at += length;
    }
    return points;
}

// A character the Latin face lacks shows as an empty box in an English text set in it.
TEST(TextGlyphTest, EveryCharacterOfAnEnglishTableTextSetInTheLatinFaceIsInIt) {
    std::string error;
    ASSERT_TRUE(eng::FontMap::instance().load((kAssets / "font_map.json").string(), error)) << error;
    game_text::set(Language::En);
    eng::SdlText fonts;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* face = TTF_OpenFont(fonts.fontFileFor(game_label::kLatinFont).c_str(), 24);
    ASSERT_NE(face, nullptr) << TTF_GetError();
    const nlohmann::json table = nlohmann::json::parse(fileText(kAssets / "text" / "en.json"));
    int checked = 0;
    for (const auto& [key, value] : table.items()) {
        const std::string text = value.get<std::string>();
        if (game_label::fontName(text) != game_label::kLatinFont) continue;
        ++checked;
        for (char32_t point : codePoints(text)) {
            if (point == U'\n') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(face, point))
                << key << ": U+" << std::hex << std::uppercase << static_cast<uint32_t>(point) << " is not in the Latin face";
        }
    }
    EXPECT_GT(checked, 150);
    TTF_CloseFont(face);
    TTF_Quit();
    game_text::set(Language::Zh);
}

}  // namespace
