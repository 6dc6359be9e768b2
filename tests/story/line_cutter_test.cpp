/*
 * Exercises the line cutter at three levels: cutMessage, which cuts at "[r]" marks or by length,
 * cutAtSpaces, which fills a number of columns, and wrapText with wrapLines, which have no limit
 * of three lines. Most cases sit in tables, where a struct carries the input and the expected
 * lines and one parameterized test runs them all. The separate tests cover UTF-8 boundaries,
 * malformed bytes and the column widths on which the column-based cuts depend.
 */
#include "story/line_cutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace story {
namespace {

// n three-byte characters, cycling through ten so that lines are told apart.
std::string chars(int n) {
    constexpr std::string_view kDigits = "一二三四五六七八九十";
    std::string text;
    // Each numeral takes three bytes, hence the step of 3. The expected lines below can therefore
    // be cut out by byte offset: substr(48) starts at the seventeenth character.
    for (int i = 0; i < n; ++i) text += kDigits.substr((i % 10) * 3, 3);
    return text;
}

// n characters of one to four bytes.
std::string mixedChars(int n) {
    const std::vector<std::string> kinds = {"一", "x", "😀", "二", "é", "三"};
    std::string text;
    for (int i = 0; i < n; ++i) text += kinds[i % kinds.size()];
    return text;
}

// Only the first `count` entries are part of the result, so the rest of the array is left out of
// the comparison.
std::vector<std::string> shown(const MessageLines& cut) { return {cut.lines.begin(), cut.lines.begin() + cut.count}; }

// True when `text` is whole UTF-8 characters: no character split at either end or inside.
bool wholeCharacters(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t width = lead < 0x80           ? 1
                                  : (lead >> 5) == 0x6  ? 2
                                  : (lead >> 4) == 0xE  ? 3
                                  : (lead >> 3) == 0x1E ? 4
                                                        : 0;
        // A text that starts with a continuation byte has width 0, and one that ends too early
        // runs past the size. These are the two signs of a split character.
        if (width == 0 || i + width > text.size()) return false;
        for (std::size_t k = 1; k < width; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += width;
    }
    return true;
}

struct CutCase {
    const char* name;
    std::string message;
    bool portraitShown;
    std::vector<std::string> lines;
    // The default lets the cases that fit leave this out.
    bool overflow = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CutCase.
// Failures then show the case name rather than the raw bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class LineCutTable : public testing::TestWithParam<CutCase> {};

// Marked cases all hold "[r]"; the unmarked ones none.
TEST_P(LineCutTable, FillsTheLinesOfTheTable) {
    const CutCase& c = GetParam();
    const MessageLines cut = cutMessage(c.message, c.portraitShown);
    EXPECT_EQ(cut.marked, c.message.find("[r]") != std::string::npos);
    EXPECT_EQ(shown(cut), c.lines);
    EXPECT_EQ(cut.overflow, c.overflow);
}

// A line holds 16 characters (48 bytes) beside a portrait and 22 (66 bytes) without one, with
// three lines at most. So 33 characters beside a portrait give 16, 16 and 1, while 49 fill three
// lines, lose the last character and set overflow. The lambda turns the case names into test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Unmarked, LineCutTable,
    testing::Values(
        CutCase{"empty", "", true, {""}}, CutCase{"sixteen_beside_portrait", chars(16), true, {chars(16)}},
        CutCase{"sixteen_transparent", chars(16), false, {chars(16)}},
        CutCase{"nineteen_beside_portrait", chars(19), true, {chars(16), chars(19).substr(48)}},
        CutCase{"nineteen_transparent", chars(19), false, {chars(19)}},
        CutCase{"twentytwo_transparent", chars(22), false, {chars(22)}},
        CutCase{"twentytwo_beside_portrait", chars(22), true, {chars(16), chars(22).substr(48)}},
        CutCase{"twentythree_transparent", chars(23), false, {chars(22), chars(23).substr(66)}},
        CutCase{"thirtytwo_beside_portrait", chars(32), true, {chars(16), chars(32).substr(48)}},
        CutCase{"thirtythree_beside_portrait",
                chars(33),
                true,
                {chars(16), chars(33).substr(48, 48), chars(33).substr(96)}},
        CutCase{
            "fortyeight_beside_portrait", chars(48), true, {chars(16), chars(48).substr(48, 48), chars(48).substr(96)}},
        CutCase{"fortynine_beside_portrait",
                chars(49),
                true,
                {chars(16), chars(49).substr(48, 48), chars(49).substr(96, 48)},
                true},
        CutCase{"fortyfour_transparent", chars(44), false, {chars(22), chars(44).substr(66)}},
        CutCase{
            "fortyfive_transparent", chars(45), false, {chars(22), chars(45).substr(66, 66), chars(45).substr(132)}},
        CutCase{"sixtysix_transparent", chars(66), false, {chars(22), chars(66).substr(66, 66), chars(66).substr(132)}},
        CutCase{"sixtyseven_transparent",
                chars(67),
                false,
                {chars(22), chars(67).substr(66, 66), chars(67).substr(132, 66)},
                true}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Marks alone decide the breaks: 25 characters stay on one line even beside a portrait, and a lone
// "[r]" gives two empty lines. Beyond two marks nothing is dropped, unlike an overflow by length:
// the rest, including its "[r]", stays on the third line and overflow is set.
INSTANTIATE_TEST_SUITE_P(
    Marked, LineCutTable,
    testing::Values(
        CutCase{"one_mark", "甲乙[r]丙", true, {"甲乙", "丙"}},
        CutCase{"one_mark_transparent", "甲乙[r]丙", false, {"甲乙", "丙"}},
        CutCase{"only_a_mark", "[r]", false, {"", ""}},
        CutCase{"two_marks", "甲[r]乙[r]丙丁", true, {"甲", "乙", "丙丁"}},
        CutCase{"two_marks_empty_paragraphs", "[r][r]", true, {"", "", ""}},
        CutCase{"paragraph_longer_than_a_line", chars(25) + "[r]" + chars(30), true, {chars(25), chars(30)}},
        CutCase{"third_mark_stays_on_the_bottom_line", "甲[r]乙[r]丙[r]丁", false, {"甲", "乙", "丙[r]丁"}, true}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(LineCut, CutNextToAsciiMovesBackToTheCharacterStart) {
    // One ASCII byte first: byte 48 falls inside the sixteenth character, which opens the middle line.
    const std::string message = std::string("A").append(chars(16));
    const MessageLines cut = cutMessage(message, true);
    ASSERT_EQ(cut.count, 2);
    // The first line is 46 bytes, 1 + 15 * 3. The sixteenth character takes bytes 46 to 48, so it
    // moves down whole.
    EXPECT_EQ(cut.lines[0], std::string("A").append(chars(15)));
    EXPECT_EQ(cut.lines[1], chars(16).substr(45));
}

TEST(LineCut, NeverSplitsACharacterWhateverTheMix) {
    // One round of mixedChars is 16 bytes, so without a prefix byte 48 falls on a character
    // boundary. The prefixes shift it: after "A" it falls inside a three-byte character.
    const std::vector<std::string> prefixes = {"", "A", "AB", "ABC", "é", "😀", "A😀", "1é2"};
    for (const std::string& prefix : prefixes) {
        // Seventy characters are about 187 bytes, more than the 144 that three lines beside a
        // portrait hold, so the range runs from empty text into overflow.
        for (int n = 0; n <= 70; ++n) {
            for (bool portrait : {true, false}) {
                const std::string message = prefix + mixedChars(n);
                const MessageLines cut = cutMessage(message, portrait);
                std::string joined;
                for (int i = 0; i < cut.count; ++i) {
                    EXPECT_TRUE(wholeCharacters(cut.lines[i]))
                        << "prefix " << prefix << ", " << n << " chars, line " << i;
                    joined += cut.lines[i];
                }
                // An overflowing message loses its tail, so only one that fits can be joined back
                // to the original.
                if (!cut.overflow) {
                    EXPECT_EQ(joined, message) << "prefix " << prefix << ", " << n << " chars";
                }
            }
        }
    }
}

TEST(LineCut, BrokenUtf8IsCutWithoutReadingPastTheText) {
    // Every byte is a continuation byte, so moving back to a character start finds none. The cut
    // must still advance and give three lines for 100 bytes at 48 a line.
    const std::string broken(100, '\x80');
    const MessageLines cut = cutMessage(broken, true);
    std::size_t total = 0;
    for (int i = 0; i < cut.count; ++i) total += cut.lines[i].size();
    EXPECT_EQ(cut.count, 3);
    EXPECT_LE(total, broken.size());
}

}  // namespace
}  // namespace story

namespace {

struct SpaceCut {
    const char* name;
    std::string text;
    std::size_t columns;
    std::vector<std::string> lines;
    bool overflow = false;
};

void PrintTo(const SpaceCut& c, std::ostream* os) { *os << c.name; }

class SpaceCutTable : public ::testing::TestWithParam<SpaceCut> {};

// English lines break at the last space that fits; the space goes, the words stay whole.
TEST_P(SpaceCutTable, BreaksBetweenWordsWithinTheColumns) {
    const SpaceCut& c = GetParam();
    // Widths here are columns, not bytes or characters, and the caller passes the width instead of
    // a portrait flag.
    const story::MessageLines cut = story::cutAtSpaces(c.text, c.columns);
    std::vector<std::string> lines(cut.lines.begin(), cut.lines.begin() + cut.count);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(cut.overflow, c.overflow);
    EXPECT_FALSE(cut.marked);
}

// At 8 columns "one two three" breaks after "two", and the space disappears. A word wider than the
// line is cut: "abcdefghij kl" at 4 gives "abcd", "efgh" and "ij", and since "ij kl" needs 5
// columns, "kl" is left over and overflow is set. "wait… go" fits 8 columns although it has 10
// bytes. The empty first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , SpaceCutTable,
    ::testing::Values(
        SpaceCut{"Empty", "", 10, {""}},
        SpaceCut{"FitsExactly", "one two", 7, {"one two"}},
        SpaceCut{"BreaksAtTheLastSpaceThatFits", "one two three", 8, {"one two", "three"}},
        SpaceCut{"ASpaceRightAtTheEdgeIsDropped", "abcd efgh", 4, {"abcd", "efgh"}},
        SpaceCut{"SeveralSpacesGoAtOnce", "abcd   efgh", 5, {"abcd", "efgh"}},
        SpaceCut{"AWordWiderThanTheLineIsCutByCharacters", "abcdefghij kl", 4, {"abcd", "efgh", "ij"}, true},
        SpaceCut{"ThreeLinesAndNoMore", "aa bb cc dd", 2, {"aa", "bb", "cc"}, true},
        SpaceCut{"EllipsisTakesOneColumn", "wait\xE2\x80\xA6 go", 8, {"wait\xE2\x80\xA6 go"}},
        SpaceCut{"ChineseTakesTwoColumnsAndBreaksAnywhere", "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", 4,
                 {"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89"}},
        SpaceCut{"TheGamesOwnWidthBesideAPortrait", "I could not see a single door, only the walls around me.", 32,
                 {"I could not see a single door,", "only the walls around me."}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Wrap {
    const char* name;
    std::string text;
    std::size_t columns;
    story::Breaking breaking;
    // The expected lines joined by '\n'.
    std::string wrapped;
};

void PrintTo(const Wrap& c, std::ostream* os) { *os << c.name; }

class WrapTable : public ::testing::TestWithParam<Wrap> {};

// A frame's text takes as many lines as it needs, each broken as a story line is.
TEST_P(WrapTable, BreaksAFramesTextIntoAsManyLinesAsItNeeds) {
    const Wrap& c = GetParam();
    EXPECT_EQ(story::wrapText(c.text, c.columns, c.breaking), c.wrapped);
    for (std::string_view line : story::wrapLines(c.text, c.columns, c.breaking))
        EXPECT_LE(story::columnsOf(line), c.columns + 2) << line << ": at most one closing mark beyond the columns";
}

constexpr auto kSpaces = story::Breaking::spaces;
constexpr auto kCharacters = story::Breaking::characters;

// In "a wordlongerthan b" at 6 columns, the long word starts on a fresh line, is cut every 6
// letters, and its rest "an" shares a line with "b". One closing mark may hang past the edge, but
// two may not, so in "打开抽屉）。拿到" the 屉 moves down with them and no line starts with a mark. "点2次"
// takes 5 columns, so 木 would reach 7 and goes to the next line.
INSTANTIATE_TEST_SUITE_P(
    , WrapTable,
    ::testing::Values(
        Wrap{"Empty", "", 10, kSpaces, ""},
        Wrap{"MoreThanThreeLines", "Open the lower drawer of the cabinet", 10, kSpaces,
             "Open the\nlower\ndrawer of\nthe\ncabinet"},
        Wrap{"FitsWhole", "Open the lower drawer", 40, kSpaces, "Open the lower drawer"},
        Wrap{"AWordWiderThanALineIsCut", "a wordlongerthan b", 6, kSpaces, "a\nwordlo\nngerth\nan b"},
        Wrap{"ItsOwnLineEndsAndBlankLinesStay", "already\n\nbroken here", 40, kSpaces, "already\n\nbroken here"},
        Wrap{"ChineseBetweenAnyTwoCharacters", "打开抽屉拿到钥匙", 8, kCharacters, "打开抽屉\n拿到钥匙"},
        Wrap{"AClosingMarkHangsAtTheEndOfItsLine", "打开抽屉，拿到钥匙。", 8, kCharacters, "打开抽屉，\n拿到钥匙。"},
        Wrap{"BeforeTwoMarksTheLastCharacterGoesDown", "打开抽屉）。拿到", 8, kCharacters, "打开抽\n屉）。拿\n到"},
        Wrap{"DigitsAmongChineseTakeOneColumn", "点2次木盒", 6, kCharacters, "点2次\n木盒"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineCut, ColumnsCountLatinOnceAndFullWidthTwice) {
    EXPECT_EQ(story::columnsOf("Door"), 4u);
    // The literal is split around "a" because a hex escape takes every hex digit that follows, so
    // "\x9Ca" would be read as one escape.
    EXPECT_EQ(story::columnsOf("\xE2\x80\x9C" "a" "\xE2\x80\x9D"), 3u) << "curly quotes are Latin";
    EXPECT_EQ(story::columnsOf("\xE6\x8B\x93\xE7\xBB\xBF\xE3\x80\x82"), 6u) << "拓绿。";
    EXPECT_EQ(story::columnsOf("\xF0\xA0\x80\x80"), 2u) << "an ideograph beyond U+FFFF";
    EXPECT_EQ(story::columnsOf("\xE1\x84\x80"), 2u) << "U+1100, the first wide one";
    // Shows that the breaking mode only governs unmarked text: the space in "aa bb" causes no
    // break while the line fits.
    EXPECT_EQ(story::cutMessage("aa bb", false, story::Breaking::spaces).count, 1);
    EXPECT_EQ(story::cutMessage("aa[r]bb", true, story::Breaking::spaces).count, 2) << "marks still cut";
}

}  // namespace
