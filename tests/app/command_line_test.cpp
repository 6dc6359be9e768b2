/*
 * Hands argument lists straight to the parser, without starting the game, and checks either the
 * options that come out or the text of the refusal. A successful parse gives a filled optional; a
 * refused one gives an empty optional and puts the reason in the error string. The default paths
 * for the save and the screenshots are checked here too, with the environment variables they
 * depend on set through ScopedEnv.
 */
#include "app/command_line.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace {

// Taking a vector lets the tests write their arguments as a plain brace list.
std::optional<command_line::Options> parse(std::vector<std::string> args, std::string& error) {
    return command_line::parse(args, error);
}

TEST(CommandLineTest, ReadsTheHeadlessOptions) {
    std::string error;
    // The script's name holds a space and must come through as one value.
    auto o = parse({"--headless", "--script", "a b.txt", "--save", "/tmp/s.db", "--assets", "art", "--progress",
                    "/dev/fd/3"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->progress, "/dev/fd/3");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "a b.txt");
    EXPECT_EQ(o->save, "/tmp/s.db");
    EXPECT_EQ(o->assets, "art");
    EXPECT_EQ(o->apiLevel, 30) << "the desktop host's level when no flag sets it";
    EXPECT_FALSE(o->noApiLevel);
    EXPECT_EQ(o->lang, "") << "no language given: the setting or the locale decides";
    // A repeated option is no error: the later value replaces the earlier one.
    EXPECT_EQ(parse({"--lang", "zh", "--lang", "en"}, error)->lang, "en");
}

TEST(CommandLineTest, TheApiLevelFlagSetsWhatTheHostAnswers) {
    std::string error;
    auto old = parse({"--api-level", "18"}, error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->apiLevel, 18);
    auto none = parse({"--api-level", "none"}, error);
    ASSERT_TRUE(none) << error;
    // "none" is kept in a flag of its own and not as a special number in apiLevel.
    EXPECT_TRUE(none->noApiLevel);
}

TEST(CommandLineTest, NumbersAreTakenUpToTheEndsOfTheirRanges) {
    // The ranges the refusals name: pixels 64 to 16384, API levels 0 to 1000.
    const struct {
        std::vector<std::string> args;
        // What the options must hold afterwards, defaults included: a row that leaves a value
        // alone expects 854 by 480 pixels and level 30.
        int width, height, apiLevel;
    } cases[] = {
        {{"--width", "64", "--height", "16384"}, 64, 16384, 30},
        {{"--width", "16384", "--height", "64"}, 16384, 64, 30},
        {{"--api-level", "0"}, 854, 480, 0},
        {{"--api-level", "1000"}, 854, 480, 1000},
        {{"--width=900", "--width", "1000"}, 1000, 480, 30},  // the last one given counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        EXPECT_EQ(o->apiLevel, c.apiLevel);
    }
    // One step outside each limit: 63 is refused where 64 passes, 16385 where 16384 passes and
    // 1001 where 1000 passes. An empty value is no number either. Only the first list spells out
    // its type, which the loop needs to deduce the others.
    for (std::vector<std::string> args : {std::vector<std::string>{"--width", "63"}, {"--height", "16385"},
                                          {"--api-level", "1001"}, {"--width", ""}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << ::testing::PrintToString(args);
    }
}

TEST(CommandLineTest, HelpIsAskedForWithEitherSpelling) {
    for (const char* flag : {"--help", "-h"}) {
        std::string error;
        // Help is recognized after other options too, not only as the first word.
        auto o = parse({"--width", "900", flag}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->help);
    }
}

TEST(CommandLineTest, ScreenshotsGoBesideTheSave) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    // The same escape1 folder that defaultSavePath uses for save.db when XDG_DATA_HOME is set.
    EXPECT_EQ(command_line::screenshotFolder(), "/data/home/escape1/screenshots");
}

struct BadLine {
    std::vector<std::string> args;
    // The whole message, compared for equality, so a change of wording in the parser has to be
    // made here too.
    const char* error;
};

TEST(CommandLineTest, TheAdOptionsNameTheServerAndTurnTheFullScreenAdsOn) {
    std::string error;
    auto given = parse({"--headless", "--script", "s.txt", "--ad-server", "http://127.0.0.1:8123"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->adServer, "http://127.0.0.1:8123");
    // Naming a server does not turn the full-screen ads on; that takes the flag of its own, tried
    // next.
    EXPECT_FALSE(given->fullScreenAds);
    auto window = parse({"--fullscreen-ads"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->fullScreenAds);
    EXPECT_EQ(window->adServer, "") << "the build's server";
}

TEST(CommandLineTest, RefusesWhatItCannotRead) {
    // Three kinds of refusal: a value left out, a value that cannot be used, and options that do
    // not go together. The word after an option is its value even when it starts with a dash, so
    // "-1" is reported as a bad number and not as an unknown option. A --script with an empty
    // value gets another message than an --ad-server with none at all.
    const BadLine cases[] = {
        {{"--api-level", "-1"}, "--api-level needs a number from 0 to 1000 or \"none\", not \"-1\""},
        {{"--api-level", "19x"}, "--api-level needs a number from 0 to 1000 or \"none\", not \"19x\""},
        {{"--api-level"}, "--api-level needs a value"},
        {{"--width", "10"}, "--width needs a whole number of pixels from 64 to 16384, not \"10\""},
        {{"--headless", "--script", ""}, "--script needs a non-empty value"},
        {{"--save", "x", "--headless"}, "--headless needs --script FILE"},
        {{"--script", "x.txt"}, "--script plays only with --headless"},
        {{"--progress", "p.txt"}, "--progress reports only a --headless script"},
        {{"-x"}, "unknown option \"-x\""},
        {{"--ad-server"}, "--ad-server needs a value"},
        {{"--lang", "fr"}, "--lang needs a language of the game, zh or en, not \"fr\""},
        {{"--lang"}, "--lang needs a value"},
        {{"--ad-server", "file:///etc/passwd"},
         "--ad-server needs http://host[:port], https://host[:port] or a host name, not \"file:///etc/passwd\""},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // A fresh string for each case, so a message cannot carry over from the one before.
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, TheWindowedSaveLivesInTheUsersDataFolder) {
    {
        // The inner block ends this setting before the same variable is set again below.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(command_line::defaultSavePath(), "/data/home/escape1/save.db");
    }
    // An empty XDG_DATA_HOME counts as not set, and the path falls back to .local/share under
    // HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(command_line::defaultSavePath(), "/home/player/.local/share/escape1/save.db");
}

}  // namespace

namespace {

TEST(CommandLineTest, VersionIsAskedForAndASizeGivenKeepsTheRememberedPlaceAway) {
    std::string error;
    auto version = parse({"--version"}, error);
    ASSERT_TRUE(version) << error;
    EXPECT_TRUE(version->version);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with "escape1 ".
    EXPECT_EQ(command_line::versionLine().rfind("escape1 ", 0), 0u);
    // Either dimension alone is enough to count as a given size.
    for (auto [args, given] : {std::pair{std::vector<std::string>{}, false}, std::pair{std::vector<std::string>{"--width", "900"}, true},
                               std::pair{std::vector<std::string>{"--height", "500"}, true}}) {
        auto o = parse(args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->sizeGiven, given) << ::testing::PrintToString(args);
    }
}

}  // namespace
