// The game as a player meets it, played by the escape1 binary from the scripts in tests/flow/scripts:
// a first launch through the outline, the prologue and the room's opening to a saved game, then a
// second run of the program that continues that save; and the whole game from a first launch to the
// ending and back to the title, in two runs on one save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/game_binary.h"
#include "support/script_halves.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

ProgramRun play(const std::string& script, const fs::path& save, const fs::path& workDir) {
    const fs::path file = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts" / script;
    return runEscape1({"--headless", "--script", file.string(), "--save", save.string()}, workDir);
}

TEST(WholeGameTest, AFirstLaunchBecomesASavedGameThatTheNextRunContinues) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const fs::path save = dir.path() / "save.db";

    ProgramRun first = play("new_game_to_saved_game.script", save, dir.path());
    ASSERT_EQ(first.status, 0) << first.out << first.err;

    ProgramRun second = play("continue_saved_game.script", save, dir.path());
    EXPECT_EQ(second.status, 0) << second.out << second.err;
}

TEST(WholeGameTest, PlaysFromTheFirstLaunchToTheEndingAcrossARestart) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
    const ScriptHalves halves = splitAtRestart(readFile(source.string()));
    ASSERT_FALSE(halves.second.empty()) << source << " has no line starting \"" << kRestartLine << "\"";
    const fs::path save = dir.path() / "save.db";
    std::vector<fs::path> runs;
    for (const char* half : {"first", "second"}) {
        fs::create_directory(dir.path() / half);
        runs.push_back(dir.path() / half / source.filename());
    }
    writeFile(runs[0].string(), halves.first);
    writeFile(runs[1].string(), halves.second);

    ProgramRun first = runEscape1({"--headless", "--script", runs[0].string(), "--save", save.string()}, dir.path());
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    ProgramRun second = runEscape1({"--headless", "--script", runs[1].string(), "--save", save.string()}, dir.path());
    EXPECT_EQ(second.status, 0) << second.out << second.err;
}

}  // namespace
