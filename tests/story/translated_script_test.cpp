// The English story over the Chinese one: rows it gives replace the Chinese, rows it lacks keep the
// Chinese with one warning naming each, and a faulty row is named and passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/game_text.h"
#include "story/loaded_script.h"
#include "story/story_catalogue.h"
#include "story/story_script.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace story {
namespace {

namespace fs = std::filesystem;

// Gives every test a temporary folder with the shipped Chinese script in it and loads that script
// as the base. A test then puts an English file beside it, or none, and english() loads that file
// over the base, filling `faults` with the messages. The checks compare the merged script and
// those messages with the Chinese script and the built-in step tables. The last test goes on to
// the script and language shared by the whole process.
const fs::path kAssets = ESCAPE1_SOURCE_DIR "/assets";

// A small English script: a step nobody speaks, one with a speaker, an outline line and the teaser.
constexpr const char* kFixture =
    R"({"host": "page", "id": 300, "step": 1, "text": "Nothing here."})"
    "\n"
    R"({"host": "story", "id": 1, "step": 3, "name": "Ahuang", "text": "\"Hey, are we really going in?[r]It's almost dark...\""})"
    "\n"
    R"({"host": "outline", "id": 1, "line": 1, "text": "Escape, together with the children."})"
    "\n"
    R"({"host": "ending", "part": "teaser", "text": "Episode 2: Ahuang, gone"})"
    "\n";

class TranslatedScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes both `story` and `story/en`: neither copy_file nor an ofstream creates missing
        // folders.
        fs::create_directories(dir_.path() / "story" / "en");
        fs::copy_file(kAssets / kStoryScriptFile, dir_.path() / kStoryScriptFile);
        chinese_ = game_setup::loadStory(dir_.path().string());
        // A fatal failure here keeps the test body from running, so no test compares against an
        // empty base.
        ASSERT_FALSE(chinese_.empty());
    }
    // The language is process-wide and the last test switches it to English; without this, later
    // tests would start in English.
    void TearDown() override { game_text::set(game_text::Language::Zh); }

    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // english() reads them. Opening truncates, so a second call replaces the first content.
    void writeEnglish(const std::string& content) { std::ofstream(dir_.path() / kEnglishStoryScriptFile) << content; }

    StoryScript english(std::vector<std::string>& faults) {
        return game_setup::loadEnglishStory(dir_.path().string(), chinese_, faults);
    }

    // Counts the rows a complete script has: page steps, story steps, the lines of the outline
    // pages added up, and 1 for the teaser.
    static std::size_t rowCount() {
        std::size_t outline = 0;
        for (const OutlinePage& page : outlinePages()) outline += page.lines;
        return pageSteps().size() + storySteps().size() + outline + 1;
    }

    TempDir dir_;
    StoryScript chinese_;
};

// The same rows in another file are taken whole: a file made by copying the Chinese one loads
// without a fault and answers as the Chinese does.
TEST_F(TranslatedScriptTest, ACopyOfTheChineseLoadsAsATranslationRowForRow) {
    fs::copy_file(kAssets / kStoryScriptFile, dir_.path() / kEnglishStoryScriptFile);
    std::vector<std::string> faults;
    const StoryScript copy = english(faults);
    // front() is evaluated only when the check fails, so an empty list is never read.
    EXPECT_TRUE(faults.empty()) << faults.front();
    for (const PageStep& row : pageSteps()) {
        EXPECT_EQ(copy.pageStep(row.page, row.step).text, chinese_.pageStep(row.page, row.step).text);
        EXPECT_EQ(copy.pageStep(row.page, row.step).speaker, row.speaker);
    }
    EXPECT_EQ(copy.endingTeaser(), chinese_.endingTeaser());
}

TEST_F(TranslatedScriptTest, RowsItLacksKeepTheChineseWithOneWarningEach) {
    writeEnglish(kFixture);
    std::vector<std::string> faults;
    const StoryScript merged = english(faults);
    EXPECT_EQ(merged.pageStep(300, 1).text, "Nothing here.");
    EXPECT_EQ(merged.storyStep(1, 3).speaker, "Ahuang");
    EXPECT_EQ(merged.outlinePage(1)[0], "Escape, together with the children.");
    EXPECT_EQ(merged.outlinePage(1)[1], chinese_.outlinePage(1)[1]);
    EXPECT_EQ(merged.endingTeaser(), "Episode 2: Ahuang, gone");
    EXPECT_EQ(merged.pageStep(304, 2).text, chinese_.pageStep(304, 2).text);
    EXPECT_EQ(merged.pageStep(304, 2).speaker, "拓绿");
    // The fixture's four rows each match a known row, so every other row must give exactly one
    // warning.
    ASSERT_EQ(faults.size(), rowCount() - 4);
    const std::string file = (dir_.path() / kEnglishStoryScriptFile).string();
    EXPECT_NE(std::find(faults.begin(), faults.end(), file + ": page 304 step 2 has no English text: the Chinese one shows"),
              faults.end());
    EXPECT_NE(std::find(faults.begin(), faults.end(), file + ": outline page 1 line 2 has no English text: the Chinese one shows"),
              faults.end());
}

TEST_F(TranslatedScriptTest, AFaultyRowIsNamedAndTheSoundOnesAreKept) {
    struct Bad {
        std::string row;
        std::string fault;
    };
    // The widths sit just past their limits: 100 letters without a break exceed three lines of 32
    // (96), 40 before a [r] exceed one line of 32, and 61 exceed the outline's 60.
    const Bad cases[] = {
        {R"({"host": "page", "id": 302, "step": 1, "name": "Taku", "text": "x"})",
         "page 302 step 1: name \"Taku\" but nobody speaks"},
        {R"({"host": "story", "id": 1, "step": 5, "text": "x"})", "story 1 step 5: no name, but the step's speaker is \"若兰\""},
        {R"({"host": "page", "id": 304, "step": 2, "name": "Tak", "text": ")" + std::string(100, 'a') + " " +
             std::string(3, 'b') + R"("})",
         "page 304 step 2: text does not fit in three lines of 32 columns"},
        {R"({"host": "page", "id": 304, "step": 2, "name": "Tak", "text": ")" + std::string(40, 'a') + R"([r]b"})",
         "page 304 step 2: line 1 is 40 columns, wider than the box (32)"},
        {R"({"host": "outline", "id": 1, "line": 2, "text": ")" + std::string(61, 'o') + R"("})",
         "outline page 1 line 2: text is 61 columns, wider than the screen (60)"},
        {R"({"host": "story", "id": 2, "step": 47, "text": "not empty"})",
         "story 2 step 47: text must be empty: the step shows an empty message"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.fault);
        writeEnglish(std::string(kFixture) + c.row + "\n");
        std::vector<std::string> faults;
        const StoryScript merged = english(faults);
        ASSERT_FALSE(faults.empty());
        // The faulty row's message must come first; warnings for rows the file lacks follow it, so
        // the list's size is not checked.
        EXPECT_NE(faults.front().find(":5: " + c.fault), std::string::npos) << faults.front();
        EXPECT_EQ(merged.endingTeaser(), "Episode 2: Ahuang, gone") << "the sound rows stay";
    }
}

TEST_F(TranslatedScriptTest, WithoutAnEnglishFileTheChineseShowsAndTheFaultIsToldWhenEnglishIsFirstRead) {
    std::vector<std::string> faults;
    StoryScript fallback = english(faults);
    // A missing file gives a single fault, not one for each row.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("en/script.jsonl: cannot open: "), std::string::npos) << faults[0];
    EXPECT_TRUE(faults[0].ends_with(" (the Chinese story shows)")) << faults[0];
    EXPECT_EQ(fallback.pageStep(304, 2).text, chinese_.pageStep(304, 2).text);

    LogCapture log;
    setScript(chinese_);
    setScript(game_text::Language::En, std::move(fallback), faults);
    EXPECT_EQ(script().pageStep(304, 2).speaker, "拓绿");
    EXPECT_TRUE(log.warnings.empty()) << "a game in Chinese does not hear of the English story";
    game_text::set(game_text::Language::En);
    script();
    // The second read must add nothing: the comparison below is with the whole list, so a repeated
    // warning would fail it.
    script();
    EXPECT_EQ(log.warnings, faults);
}

}  // namespace
}  // namespace story
