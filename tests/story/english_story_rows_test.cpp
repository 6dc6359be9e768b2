// The English story script beside the Chinese one: the same records in the same order with only
// the texts and the speakers' names translated, lines broken as each step shows them, and nothing
// left that only the Chinese face can draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "story/line_cutter.h"
#include "story/story_catalogue.h"

namespace story {
namespace {

using json = nlohmann::json;

// Adjacent string literals are joined here, so the macro must expand to a quoted string.
const std::filesystem::path kStory = ESCAPE1_SOURCE_DIR "/assets/story";
const std::filesystem::path kChinese = kStory / "script.jsonl";
const std::filesystem::path kEnglish = kStory / "en" / "script.jsonl";

// Keeping the line number lets a failure point into the file even when skipped blank lines make it
// differ from the record's index.
struct Record {
    int line;  // 1-based line of the file
    json value;
};

// Reads one JSON object per line. Failures here are non-fatal, so an unreadable file reports
// itself and gives an empty list, and a bad line is reported but still takes its place among the
// records.
std::vector<Record> records(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file << " cannot be read";
    std::vector<Record> read;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The file is opened in binary, so a CRLF line keeps its '\r'; counting it as blank lets
        // such empty lines be skipped.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The false turns exceptions off: bad JSON gives a discarded value, which is not an object
        // and so fails the next check with its line number.
        json value = json::parse(line, nullptr, false);
        EXPECT_TRUE(value.is_object()) << file << ":" << number << " is not a JSON object";
        read.push_back({number, std::move(value)});
    }
    return read;
}

// Always names the English file, so pass it English records only.
std::string where(const Record& record) { return kEnglish.filename().string() + ":" + std::to_string(record.line); }

// The code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string codePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. A continuation byte in this place, 10xxxxxx, gives 0.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            // Moving on by one byte lets decoding resume at the next valid first byte.
            ++i;
            continue;
        }
        // The mask drops the length bits of the first byte, and each further byte adds six bits.
        // For E4 B8 80 the mask is 0x0F: 4, then 0x138, then 0x4E00.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Han ideographs and radicals, and the full-width punctuation and forms of Chinese text ("「」、。",
// "０１７"): none of them is in the Latin face.
bool chineseOnly(char32_t c) {
    // Curly quotes (U+201C, U+201D) and the ellipsis (U+2026) lie below the first range, so
    // English text may use them.
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

TEST(EnglishStory, HasTheRowsOfTheChineseScriptInTheirOrder) {
    const std::vector<Record> chinese = records(kChinese);
    const std::vector<Record> english = records(kEnglish);
    // Rows are paired by index below, so unequal sizes must end the test here.
    ASSERT_EQ(english.size(), chinese.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        const json& zh = chinese[i].value;
        const json& en = english[i].value;
        for (const auto& [key, value] : zh.items()) {
            EXPECT_TRUE(en.contains(key)) << where(english[i]) << " lacks \"" << key << "\"";
            if (key == "text" || key == "name") continue;
            // A missing key reads as null here. Only text and name may differ between the
            // languages; the other fields must be equal in type and value.
            EXPECT_EQ(en.value(key, json()), value) << where(english[i]) << ": \"" << key << "\" differs";
        }
        // The reverse direction, since the loop above cannot see a key that only the English row
        // has.
        for (const auto& [key, value] : en.items()) {
            EXPECT_TRUE(zh.contains(key)) << where(english[i]) << " has \"" << key << "\", the Chinese row not";
        }
        EXPECT_TRUE(en.value("text", json()).is_string()) << where(english[i]);
    }
}

TEST(EnglishStory, GivesEachOfTheFiveOneEnglishName) {
    const std::vector<Record> chinese = records(kChinese);
    const std::vector<Record> english = records(kEnglish);
    ASSERT_EQ(english.size(), chinese.size());
    // The two maps check both directions. A speaker with two English spellings gives a set of two
    // in namesOf; two speakers sharing one English name give a set of two in speakersCalled.
    std::map<std::string, std::set<std::string>> namesOf;
    std::map<std::string, std::set<std::string>> speakersCalled;
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (!chinese[i].value.contains("name")) continue;
        const std::string zh = chinese[i].value.value("name", "");
        const std::string en = english[i].value.value("name", "");
        EXPECT_FALSE(en.empty()) << where(english[i]);
        namesOf[zh].insert(en);
        speakersCalled[en].insert(zh);
    }
    // Written out rather than collected, so that a misspelt or new speaker in the Chinese script
    // fails as well.
    const std::set<std::string> five{"拓绿", "德宏", "若兰", "亚黄", "冉白"};
    std::set<std::string> speakers;
    for (const auto& [zh, names] : namesOf) {
        speakers.insert(zh);
        EXPECT_EQ(names.size(), 1u) << zh << " is called by more than one English name";
    }
    EXPECT_EQ(speakers, five);
    for (const auto& [en, zh] : speakersCalled) EXPECT_EQ(zh.size(), 1u) << en << " names more than one speaker";
}

TEST(EnglishStory, HoldsNothingOnlyTheChineseFaceDraws) {
    for (const Record& record : records(kEnglish)) {
        for (const char* field : {"text", "name"}) {
            // A record without the field gives an empty string and passes.
            const std::string text = record.value.value(field, "");
            for (char32_t c : codePoints(text)) {
                EXPECT_FALSE(chineseOnly(c)) << where(record) << ": U+" << std::hex << static_cast<unsigned>(c)
                                             << " in \"" << text << "\"";
                // U+FFFD lies outside the ranges of chineseOnly, so text that failed to decode
                // needs its own check.
                EXPECT_NE(c, char32_t{0xFFFD}) << where(record) << ": not UTF-8";
            }
        }
    }
}

// Where a message breaks its lines: a step of several lines has its breaks marked, so that they do
// not depend on where the cutter finds spaces; only the step cut by length keeps a running text.
TEST(EnglishStory, BreaksEachMessageIntoTheLinesItsStepShows) {
    for (const Record& record : records(kEnglish)) {
        const json& value = record.value;
        const std::string host = value.value("host", "");
        const std::string text = value.value("text", "");
        std::string unmarked = text;
        // With the whole marks removed, a bracket that remains belongs to a damaged mark:
        // "a[r]b[r" becomes "ab[r" and fails below.
        for (std::size_t at; (at = unmarked.find(kLineMark)) != std::string::npos;) unmarked.erase(at, kLineMark.size());
        EXPECT_EQ(unmarked.find_first_of("[]"), std::string::npos) << where(record) << ": a stray bracket";
        // Counts curly double quotes over the whole message, so a quotation may run across a line
        // mark. The depth may not drop below 0 and must end at 0.
        int depth = 0;
        for (char32_t c : codePoints(text)) {
            depth += c == U'“' ? 1 : c == U'”' ? -1 : 0;
            EXPECT_GE(depth, 0) << where(record) << ": a quotation closed before it opens";
        }
        EXPECT_EQ(depth, 0) << where(record) << ": a quotation left open";
        if (host != "page" && host != "story") {
            EXPECT_EQ(text.find(kLineMark), std::string::npos) << where(record) << ": one line, no marks";
            EXPECT_FALSE(text.empty()) << where(record);
            continue;
        }
        const int id = value.value("id", 0);
        const int step = value.value("step", 0);
        const bool page = host == "page";
        const PageStep* pageRow = page ? findPageStep(id, step) : nullptr;
        const StoryStep* storyRow = page ? nullptr : findStoryStep(id, step);
        // Just one of the two look-ups is made, and its pointer is dereferenced next, so a missing
        // step ends the test instead of crashing it.
        ASSERT_TRUE(pageRow || storyRow) << where(record) << ": no such step";
        const int lines = page ? pageRow->lines : storyRow->lines;
        const LineCut cut = page ? pageRow->cut : storyRow->cut;
        if (cut == LineCut::empty) {
            EXPECT_EQ(text, "") << where(record);
            continue;
        }
        EXPECT_FALSE(text.empty()) << where(record);
        if (text.find(kLineMark) == std::string::npos) {
            EXPECT_NE(cut, LineCut::marks) << where(record) << ": the step breaks at marks";
            // Text without a mark suits a step of one line, or one cut by length. A two-line step
            // with another kind of cut fails here, because its break would depend on the cutter.
            EXPECT_TRUE(lines == 1 || cut == LineCut::bytes)
                << where(record) << ": " << lines << " lines without a mark: \"" << text << "\"";
            continue;
        }
        EXPECT_NE(cut, LineCut::bytes) << where(record) << ": the step is cut by length, without marks";
        const MessageLines shown = cutAtMarks(text);
        EXPECT_FALSE(shown.overflow) << where(record) << ": more than two marks";
        // One mark makes two lines and two marks make three, so the count must equal the lines of
        // the step.
        EXPECT_EQ(shown.count, lines) << where(record) << ": \"" << text << "\"";
        for (int line = 0; line < shown.count; ++line) {
            const std::string_view part = shown.lines[line];
            // The empty() test comes first because front() and back() need at least one character.
            // A space beside a mark would show up as an indent or a trailing blank.
            EXPECT_FALSE(part.empty() || part.front() == ' ' || part.back() == ' ')
                << where(record) << ": line " << line + 1 << " is \"" << part << "\"";
        }
    }
}

}  // namespace
}  // namespace story
