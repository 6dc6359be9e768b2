/*
 * Checks the story script loader against the script that ships with the game and against damaged
 * copies of it. loadStoryScript reads from the assets folder, while parseStoryScript takes text
 * built in memory; both return a script together with a list of errors. The shipped text is
 * compared with the catalogue tables and the line cutter, which must agree with it on speakers and
 * line counts. For the damaged copies, shippedLines supplies the records, a table row changes them
 * and says which line is at fault, and joined turns them back into a file.
 */
#include "story/story_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "story/line_cutter.h"
#include "story/story_catalogue.h"

namespace story {
namespace {

using testing::HasSubstr;

const std::filesystem::path kAssets = ESCAPE1_SOURCE_DIR "/assets";
constexpr std::string_view kName = "script.jsonl";

// A file that cannot be opened gives an empty vector, so callers that index into the result must
// check it first.
std::vector<std::string> shippedLines() {
    std::ifstream in(kAssets / kStoryScriptFile, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Index of the record of `host` with that id and step (or line), -1 when absent.
int recordIndex(const std::vector<std::string>& lines, std::string_view host, int id, int step) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json record = nlohmann::json::parse(lines[i], nullptr, false);
        if (!record.is_object() || record.value("host", "") != host) continue;
        // Outline records keep their position under "line", the others under "step". The default
        // of 0 stands in for a missing key, so searches should use numbers from 1 up.
        if (record.value("id", 0) == id && record.value(host == "outline" ? "line" : "step", 0) == step) {
            return static_cast<int>(i);
        }
    }
    // replaceRecord hands this to at(), where -1 turns into a huge index and throws, so a row that
    // names an absent record fails instead of editing a wrong one.
    return -1;
}

TEST(ShippedScript, PassesTheFullStructureCheck) {
    const StoryScriptLoad load = loadStoryScript(kAssets);
    ASSERT_TRUE(load.ok()) << load.errorText();
    const StoryScript& script = load.script;
    for (const PageStep& row : pageSteps()) {
        const StepText step = script.pageStep(row.page, row.step);
        EXPECT_EQ(step.speaker, row.speaker) << "page " << row.page << " step " << row.step;
        // The portrait decides how wide a line is, so the same text can give different counts: 19
        // three-byte characters fill two lines beside a portrait and one without.
        EXPECT_EQ(cutMessage(step.text, portraitShownFor(row.portrait)).count, row.lines)
            << "page " << row.page << " step " << row.step << ": " << step.text;
    }
    for (const StoryStep& row : storySteps()) {
        const StepText step = script.storyStep(row.story, row.step);
        EXPECT_EQ(step.speaker, row.speaker) << "story " << row.story << " step " << row.step;
        EXPECT_EQ(cutMessage(step.text, portraitShownFor(row.portrait)).count, row.lines)
            << "story " << row.story << " step " << row.step << ": " << step.text;
    }
    for (const OutlinePage& page : outlinePages()) {
        // Must hold before the next loop: with an empty page that loop would check nothing and
        // pass.
        ASSERT_EQ(static_cast<int>(script.outlinePage(page.page).size()), page.lines);
        for (const std::string& line : script.outlinePage(page.page)) EXPECT_FALSE(line.empty());
    }
    EXPECT_FALSE(script.endingTeaser().empty());
}

TEST(ShippedScript, KeepsTheTextsTheGameQuotes) {
    const StoryScriptLoad load = loadStoryScript(kAssets);
    ASSERT_TRUE(load.ok()) << load.errorText();
    EXPECT_EQ(load.script.pageStep(300, 1).text, "什么都没有。");
    // size() counts UTF-8 bytes, so 57 is the length of 19 characters of three bytes each.
    EXPECT_EQ(load.script.pageStep(309, 3).text.size(), 57u);
    // An absent step also reads as "", but a missing step is a load error, so the ok() check above
    // makes this a record that is there and empty.
    EXPECT_EQ(load.script.storyStep(2, 47).text, "");
    EXPECT_EQ(load.script.storyStep(1, 3).speaker, "亚黄");
}

// The fuzzer starts from the script as it ships, in both languages: a seed's record that the script
// no longer holds leads it through texts that nobody reads. The faults seed is broken on purpose.
TEST(StoryScriptFuzzSeeds, AreRecordsOfTheShippedScriptsInBothLanguages) {
    auto linesOf = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::set<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.insert(line);
        return lines;
    };
    const std::set<std::string> chinese = linesOf(kAssets / kStoryScriptFile);
    const std::set<std::string> english = linesOf(kAssets / kEnglishStoryScriptFile);
    ASSERT_FALSE(chinese.empty() || english.empty());
    int fromChinese = 0, fromEnglish = 0, seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ESCAPE1_SOURCE_DIR "/fuzz/corpus/story_script")) {
        // Skipped before the counter goes up, so a folder holding just this file still fails the
        // seeds check below.
        if (entry.path().filename() == "faults.jsonl") continue;
        ++seeds;
        std::ifstream in(entry.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            fromChinese += chinese.count(line);
            fromEnglish += english.count(line);
            EXPECT_TRUE(chinese.count(line) || english.count(line)) << entry.path().filename() << ": " << line;
        }
    }
    // Without these three an empty folder, or seeds in one language, would pass, because the loop
    // would find nothing to object to.
    EXPECT_GT(seeds, 0);
    EXPECT_GT(fromChinese, 0);
    EXPECT_GT(fromEnglish, 0);
}

TEST(StoryScript, LooksUpNothingOutsideTheScript) {
    const StoryScriptLoad load = loadStoryScript(kAssets);
    ASSERT_TRUE(load.ok()) << load.errorText();
    EXPECT_EQ(load.script.pageStep(300, 2).text, "");
    EXPECT_EQ(load.script.pageStep(332, 1).text, "");
    EXPECT_EQ(load.script.storyStep(3, 1).text, "");
    EXPECT_TRUE(load.script.outlinePage(3).empty());
}

TEST(StoryScript, ReadsBlankLinesCarriageReturnsAndAByteOrderMark) {
    std::string content = "\xEF\xBB\xBF";
    // Gives each record a carriage return, then an empty line and a line of two spaces, so the
    // loader meets both kinds of blank line between records.
    for (const std::string& line : shippedLines()) content += line + "\r\n\n  \n";
    const StoryScriptLoad load = parseStoryScript(content, kName);
    EXPECT_TRUE(load.ok()) << load.errorText();
    EXPECT_EQ(load.script.pageStep(300, 1).text, "什么都没有。");
}

struct Malformed {
    const char* name;
    // Changes the shipped lines and returns the 1-based line the error must name (0: no line).
    std::function<int(std::vector<std::string>&)> change;
    std::string what;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

// Puts the new record where the old one stood, so the other line numbers stay as they were and the
// result is the 1-based line of the change.
int replaceRecord(std::vector<std::string>& lines, std::string_view host, int id, int step, std::string record) {
    const int index = recordIndex(lines, host, id, step);
    lines.at(index) = std::move(record);
    return index + 1;
}

int appendRecord(std::vector<std::string>& lines, std::string record) {
    lines.push_back(std::move(record));
    return static_cast<int>(lines.size());
}

const std::vector<Malformed> kMalformed = {
    {"bad_json",
     [](auto& lines) { return replaceRecord(lines, "page", 304, 1, R"({"host":"page","id":304,"step":1,"text":"甲)"); },
     "bad JSON"},
    {"not_an_object", [](auto& lines) { return appendRecord(lines, "[1, 2]"); }, "a record must be a JSON object"},
    {"bad_utf8",
     [](auto& lines) {
         // Not a raw string, because the \x escapes must become bytes: E4 B8 opens a three-byte
         // character and the quote follows where the third byte belongs.
         return replaceRecord(lines, "page", 303, 1, "{\"host\":\"page\",\"id\":303,\"step\":1,\"text\":\"\xE4\xB8\"}");
     },
     "bad JSON"},
    {"missing_step",
     [](auto& lines) {
         // A missing step has no line to point at, so 0 asks for an error with the file name
         // alone.
         lines.erase(lines.begin() + recordIndex(lines, "page", 312, 1));
         return 0;
     },
     "page 312 step 1 is missing"},
    {"missing_outline_line",
     [](auto& lines) {
         lines.erase(lines.begin() + recordIndex(lines, "outline", 2, 2));
         return 0;
     },
     "outline page 2 line 2 is missing"},
    {"too_many_lines_unmarked",
     [](auto& lines) {
         // 23 characters of three bytes are 69 bytes, and a line without portrait holds 66, or 22
         // characters, so the last one spills onto a second line.
         return replaceRecord(
             lines, "page", 300, 1,
             R"({"host":"page","id":300,"step":1,"text":"一二三四五六七八九十一二三四五六七八九十一二三"})");
     },
     "page 300 step 1: text fills 2 line(s), the step has 1 (69 bytes, 66 a line without portrait)"},
    {"too_few_lines_beside_portrait",
     [](auto& lines) {
         return replaceRecord(lines, "page", 304, 2,
                              R"({"host":"page","id":304,"step":2,"name":"拓绿","text":"「一二三[r]四」"})");
     },
     "page 304 step 2: text fills 2 line(s), the step has 3"},
    {"marks_required",
     [](auto& lines) {
         return replaceRecord(
             lines, "page", 328, 7,
             R"({"host":"page","id":328,"step":7,"name":"拓绿","text":"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七"})");
     },
     "must break its lines with \"[r]\" marks"},
    {"marks_forbidden",
     [](auto& lines) {
         return replaceRecord(lines, "page", 309, 3,
                              R"({"host":"page","id":309,"step":3,"name":"拓绿","text":"一[r]二"})");
     },
     "must not use \"[r]\" marks"},
    {"third_mark",
     [](auto& lines) {
         // Three marks: the cutter ends its splitting at the second, so the third would appear on
         // screen as the letters "[r]".
         return replaceRecord(lines, "story", 1, 7,
                              R"({"host":"story","id":1,"step":7,"name":"德宏","text":"一[r]二[r]三[r]四"})");
     },
     "story 1 step 7: text has more than two \"[r]\" marks"},
    {"empty_message_required",
     [](auto& lines) {
         return replaceRecord(lines, "story", 2, 47, R"({"host":"story","id":2,"step":47,"text":"一"})");
     },
     "story 2 step 47: text must be empty"},
    {"line_break_in_text",
     [](auto& lines) {
         // In a raw string \n stays two characters, so the record is still one line of valid JSON
         // and the line feed appears when the text is decoded. It sits at byte 3 because the
         // character before it takes bytes 0 to 2.
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1,"text":"一\n二"})");
     },
     "control character 0x0A at byte 3"},
    {"unknown_host", [](auto& lines) { return appendRecord(lines, R"({"host":"room","id":1,"step":1,"text":""})"); },
     "unknown host \"room\""},
    {"unknown_field",
     [](auto& lines) {
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1,"txt":"一"})");
     },
     "unknown field \"txt\""},
    {"missing_text",
     [](auto& lines) { return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1})"); },
     "missing field \"text\""},
    {"step_not_a_number",
     [](auto& lines) {
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":"1","text":"一"})");
     },
     "field \"step\" must be a whole number"},
    {"step_fractional",
     [](auto& lines) {
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1.5,"text":"一"})");
     },
     "field \"step\" must be a whole number"},
    {"id_beyond_int",
     [](auto& lines) { return appendRecord(lines, R"({"host":"page","id":99999999999,"step":1,"text":"一"})"); },
     "field \"id\" must be a whole number"},
    {"name_not_a_string",
     [](auto& lines) {
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1,"name":7,"text":"一"})");
     },
     "field \"name\" must be a string"},
    {"page_not_in_catalogue",
     [](auto& lines) { return appendRecord(lines, R"({"host":"page","id":332,"step":1,"text":"一"})"); },
     "page 332 is not in the catalogue"},
    {"step_beyond_page",
     [](auto& lines) { return appendRecord(lines, R"({"host":"page","id":304,"step":3,"text":"一"})"); },
     "page 304 step 3 does not exist: the message steps are 1 to 2"},
    {"story_not_in_catalogue",
     [](auto& lines) { return appendRecord(lines, R"({"host":"story","id":3,"step":1,"text":"一"})"); },
     "story 3 is not in the catalogue"},
    {"duplicate_step",
     [](auto& lines) {
         const int first = recordIndex(lines, "page", 305, 1);
         lines.push_back(lines[first]);
         return static_cast<int>(lines.size());
     },
     "page 305 step 1 appears again (first at line"},
    {"wrong_speaker",
     [](auto& lines) {
         return replaceRecord(lines, "page", 307, 2, R"({"host":"page","id":307,"step":2,"name":"德宏","text":"一"})");
     },
     "page 307 step 2: name \"德宏\" but the step's speaker is \"拓绿\""},
    {"speaker_where_nobody_speaks",
     [](auto& lines) {
         return replaceRecord(lines, "page", 300, 1, R"({"host":"page","id":300,"step":1,"name":"拓绿","text":"一"})");
     },
     "page 300 step 1: name \"拓绿\" but the step's speaker is nobody"},
    {"missing_speaker",
     [](auto& lines) { return replaceRecord(lines, "story", 1, 5, R"({"host":"story","id":1,"step":5,"text":"一"})"); },
     "story 1 step 5: name \"\" but the step's speaker is \"若兰\""},
    {"outline_line_beyond_page",
     [](auto& lines) { return appendRecord(lines, R"({"host":"outline","id":1,"line":5,"text":"一"})"); },
     "outline page 1 line 5 does not exist: the page has lines 1 to 4"},
    {"outline_line_marked",
     [](auto& lines) {
         return replaceRecord(lines, "outline", 1, 2, R"({"host":"outline","id":1,"line":2,"text":"一[r]二"})");
     },
     "outline page 1 line 2: text is one line"},
    {"teaser_too_wide",
     [](auto& lines) {
         // Takes the teaser to be the last shipped record. Were it elsewhere, this would overwrite
         // another record and leave two teasers.
         const int index = static_cast<int>(lines.size()) - 1;
         // 21 characters of three bytes are 63 bytes, one character over the 60 that fit.
         lines[index] = R"({"host":"ending","part":"teaser","text":"一二三四五六七八九十一二三四五六七八九十一"})";
         return index + 1;
     },
     "the ending's teaser: text is 63 bytes, wider than the screen (60)"},
    {"unknown_ending_part",
     [](auto& lines) { return appendRecord(lines, R"({"host":"ending","part":"title","text":"一"})"); },
     "unknown ending part \"title\""},
};

class MalformedScript : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedScript, IsAnErrorNamingFileAndLine) {
    std::vector<std::string> lines = shippedLines();
    // The rows index into the lines, so an unreadable script has to stop here.
    ASSERT_FALSE(lines.empty());
    const int line = GetParam().change(lines);
    const StoryScriptLoad load = parseStoryScript(joined(lines), kName);
    ASSERT_FALSE(load.ok());
    const std::string where = std::string(kName) + (line > 0 ? ":" + std::to_string(line) + ": " : ": ");
    // The place and the message must be found in the same error, while other errors may stand
    // beside it.
    EXPECT_THAT(load.errors, testing::Contains(testing::AllOf(testing::StartsWith(where), HasSubstr(GetParam().what))))
        << load.errorText();
    // One bad record empties the whole script, so no caller can play a partly loaded story.
    EXPECT_TRUE(load.script.empty());
    EXPECT_EQ(load.script.pageStep(300, 1).text, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedScript, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(StoryScript, ReportsEveryFaultNotOnlyTheFirst) {
    const StoryScriptLoad load = parseStoryScript("{oops\n[]\n", kName);
    EXPECT_THAT(load.errors, testing::Contains(testing::StartsWith("script.jsonl:1: bad JSON")));
    EXPECT_THAT(load.errors, testing::Contains(testing::StartsWith("script.jsonl:2: a record must be")));
    EXPECT_THAT(load.errors, testing::Contains("script.jsonl: page 338 step 1 is missing"));
    EXPECT_THAT(load.errors, testing::Contains("script.jsonl: the ending's teaser is missing"));
}

TEST(StoryScript, AMissingFileIsAnErrorNamingIt) {
    const StoryScriptLoad load = loadStoryScript("/nonexistent/assets");
    // Exactly one: a file that cannot be opened must not also report its steps as missing.
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_THAT(load.errors[0], testing::StartsWith("/nonexistent/assets/story/script.jsonl: cannot open"));
    EXPECT_TRUE(load.script.empty());
}

}  // namespace
}  // namespace story
