// The script reader: words, comments, line numbers and the syntax errors it refuses.
#include "app/scripted_play.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

// Quotes and backslashes stay in the words, as the value is read as JSON later. An escaped quote
// does not end a string, but in "ends in \\" the second backslash is the escaped one, so the quote
// after it does. Arrays are tracked by depth: [[1, 2], [3]] goes 1, 2, 1, 2, 1, 0, and only then
// does the space before 5 split. A string left open runs to the end of the line; refusing it is
// left to the parser.
const SplitCase kSplits[] = {
    {"tap 0.5 0.5", {"tap", "0.5", "0.5"}},
    {"  \ttap\t0.5   0.25  \r", {"tap", "0.5", "0.25"}},
    {"", {}},
    {"   ", {}},
    {R"(expect view "bg3-2.png")", {"expect", "view", R"("bg3-2.png")"}},
    {R"(expect store.name "two words")", {"expect", "store.name", R"("two words")"}},
    {R"(expect store.name "say \"hi\" now")", {"expect", "store.name", R"("say \"hi\" now")"}},
    {R"(expect store.name "ends in \\")", {"expect", "store.name", R"("ends in \\")"}},
    {R"(expect inventory ["item3_7","item3_18"])", {"expect", "inventory", R"(["item3_7","item3_18"])"}},
    {R"(expect inventory ["item3_7", "item3_18"])", {"expect", "inventory", R"(["item3_7", "item3_18"])"}},
    {R"(expect grid [[1, 2], [3]] 5)", {"expect", "grid", "[[1, 2], [3]]", "5"}},
    {R"(expect x ["a]", "b"])", {"expect", "x", R"(["a]", "b"])"}},
    {"expect selected bg3-2.png", {"expect", "selected", "bg3-2.png"}},
    {"key back", {"key", "back"}},
    {"skip-story", {"skip-story"}},
    {R"(expect store.x "unterminated)", {"expect", "store.x", R"("unterminated)"}},
};

// Comparing whole vectors checks the number and the order of the words too, so a stray empty word
// from doubled spaces or the trailing \r would show.
TEST(ScriptedPlaySplitTest, SplitsAtSpacesOutsideStringsAndArrays) {
    for (const SplitCase& row : kSplits) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(scripted_play::splitWords(row.line), row.words);
    }
}

// Fixes the file name, which has to come back in Script::file and at the start of each error.
std::optional<scripted_play::Script> parse(const std::string& text, std::string& error) {
    return scripted_play::parse("play.txt", text, error);
}

TEST(ScriptedPlayParseTest, ReadsEveryCommandWithItsLineNumber) {
    const std::string text =
        "# the title, then a new game\n"
        "\n"
        "tap 0.5 0.25\n"
        "press start   # from the beginning\n"
        "wait 1.5\n"
        "until scene EscapeTitleScene\n"
        "until store.member true 2.5\n"
        "expect selected \"a # not a comment\"\n"
        "expect inventory [\"item3_7\",\"item3_18\"]\n"
        "state\n"
        "shot /tmp/title.png\n"
        "key back\n"
        "app background\n"
        "app foreground\n"
        "skip-story\n"
        "wait 0\n"
        "tap -0.5 1e-1\n";
    std::string error;
    std::optional<scripted_play::Script> script = parse(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->file, "play.txt");
    struct Expected {
        int line;
        const char* verb;
        std::vector<std::string> args;
    };
    // Arguments are kept as they were written, with quotes and number format intact: "1e-1" is not
    // turned into 0.1.
    const std::vector<Expected> expected = {
        {3, "tap", {"0.5", "0.25"}},
        {4, "press", {"start"}},
        {5, "wait", {"1.5"}},
        {6, "until", {"scene", "EscapeTitleScene"}},
        {7, "until", {"store.member", "true", "2.5"}},
        {8, "expect", {"selected", "\"a # not a comment\""}},
        {9, "expect", {"inventory", "[\"item3_7\",\"item3_18\"]"}},
        {10, "state", {}},
        {11, "shot", {"/tmp/title.png"}},
        {12, "key", {"back"}},
        {13, "app", {"background"}},
        {14, "app", {"foreground"}},
        {15, "skip-story", {}},
        {16, "wait", {"0"}},
        {17, "tap", {"-0.5", "1e-1"}},
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists by the expected size
    // and would read past the end of a shorter one.
    ASSERT_EQ(script->commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(script->commands[i].line, expected[i].line);
        EXPECT_EQ(script->commands[i].verb, expected[i].verb);
        EXPECT_EQ(script->commands[i].args, expected[i].args);
    }
}

// A script without commands is a valid result, distinct from the empty optional that reports a
// syntax error.
TEST(ScriptedPlayParseTest, AnEmptyScriptHasNoCommands) {
    std::string error;
    for (const char* text : {"", "\n\n", "# only a comment\n   # another\n", "\r\n\r\n"}) {
        std::optional<scripted_play::Script> script = parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_TRUE(script->commands.empty());
    }
}

TEST(ScriptedPlayParseTest, CountsLinesOfAWindowsFile) {
    std::string error;
    std::optional<scripted_play::Script> script = parse("wait 1\r\n\r\npress start\r\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[1].line, 3);
    EXPECT_EQ(script->commands[1].args, std::vector<std::string>{"start"});
}

// The line is a std::string because some rows are put together from thousands of brackets.
struct SyntaxError {
    std::string line;
    const char* message;  // part of what follows "play.txt:3: "
};

const SyntaxError kSyntaxErrors[] = {
    {"jump 1", "unknown command \"jump\""},
    {"Tap 0.5 0.5", "unknown command \"Tap\""},
    {"tap 0.5", "tap needs two numbers"},
    {"tap 0.5 0.5 0.5", "tap needs two numbers"},
    {"tap half 0.5", "tap needs two numbers"},
    {"tap 0x1 0.5", "tap needs two numbers"},
    {"tap +0.5 0.5", "tap needs two numbers"},
    {"tap inf 0.5", "tap needs two numbers"},
    {"tap nan 0.5", "tap needs two numbers"},
    {"tap 1e999 0.5", "tap needs two numbers"},
    {"press", "press needs one button name"},
    {"press start now", "press needs one button name"},
    {"wait", "wait needs a number of seconds"},
    {"wait -1", "wait needs a number of seconds"},
    {"wait 1s", "wait needs a number of seconds"},
    {"until scene", "until needs FIELD VALUE [SECONDS]"},
    {"until scene X -2", "until needs FIELD VALUE [SECONDS]"},
    {"until scene X soon", "until needs FIELD VALUE [SECONDS]"},
    {"until scene X 1 2", "until needs FIELD VALUE [SECONDS]"},
    {"until view \"bg3-2.png", "is not complete JSON"},
    {"wait 86400.1", "more than a day of virtual time"},
    {"wait 4e7", "more than a day of virtual time"},
    {"wait 1e8", "more than a day of virtual time"},
    {"wait 1e308", "more than a day of virtual time"},
    {"until scene X 4e7", "more than a day of virtual time"},
    {"until scene X 1e308", "more than a day of virtual time"},
    {"expect inventory " + std::string(50000, '['), "nests deeper than 16 brackets"},
    {"expect inventory " + std::string(17, '[') + std::string(17, ']'), "nests deeper than 16 brackets"},
    {"until inventory " + std::string(50000, '[') + std::string(50000, ']'), "nests deeper than 16 brackets"},
    {"expect store {" + std::string(20, '{'), "nests deeper than 16 brackets"},
    {"expect scene", "expect needs FIELD VALUE"},
    {"expect scene a b", "expect needs FIELD VALUE"},
    {"expect view \"bg3-2.png", "is not complete JSON"},
    {"expect inventory [\"item3_7\",", "is not complete JSON"},
    {"expect inventory [item3_7]", "is not complete JSON"},
    {"expect view \"a\"b", "is not complete JSON"},
    {"state now", "state takes no arguments"},
    {"skip-story 3", "skip-story takes no arguments"},
    {"shot", "shot needs a file name"},
    {"key home", "key takes only: key back"},
    {"key", "key takes only: key back"},
    {"app sleep", "app takes: app background, app foreground"},
    {"app", "app takes: app background, app foreground"},
};

TEST(ScriptedPlayParseTest, RefusesASyntaxErrorNamingItsFileAndLine) {
    for (const SyntaxError& row : kSyntaxErrors) {
        // Cut to 80 characters, as the longest row has 100000 brackets.
        SCOPED_TRACE(row.line.substr(0, 80));
        std::string error;
        // Puts the bad line third, after a command and a comment, so an error that counted only
        // commands would name the wrong line. The valid line after it must not rescue the script.
        std::string text = "wait 1\n# fine so far\n" + row.line + "\nwait 1\n";
        std::optional<scripted_play::Script> script = parse(text, error);
        EXPECT_FALSE(script);
        EXPECT_EQ(error.rfind("play.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
    }
}

// The limits themselves are still scripts: a day of virtual time, values nested 16 deep.
TEST(ScriptedPlayParseTest, TakesADayOfVirtualTimeAndValuesNestedSixteenDeep) {
    std::string error;
    // Exactly 16 levels; the table of errors has the same value with 17, so the two tests pin the
    // limit from both sides.
    const std::string deep = std::string(16, '[') + std::string(16, ']');
    EXPECT_TRUE(parse("wait 86400\nuntil scene X 86400\nexpect inventory " + deep + "\n", error)) << error;
    // Twenty brackets would be over the limit if those inside quotes were counted.
    EXPECT_TRUE(parse("expect view \"[[[[[[[[[[[[[[[[[[[[\"\n", error)) << "brackets in a string do not nest: " << error;
    // Gives x[][][]... with 20 pairs: the depth returns to 0 after each pair and never passes 1,
    // so a check that merely counted opening brackets would fail here. The leading x makes it a
    // bare word, since pairs in a row are not valid JSON.
    std::string pairs = "x";
    for (int i = 0; i < 20; ++i) pairs += "[]";
    EXPECT_TRUE(parse("expect view " + pairs + "\n", error)) << "pairs one after another nest once: " << error;
}

}  // namespace
