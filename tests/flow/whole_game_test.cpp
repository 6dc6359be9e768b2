// The game as a player meets it, played by the escape1 binary from the scripts in tests/flow/scripts:
// a first launch through the outline, the prologue and the room's opening to a saved game, then a
// second run of the program that continues that save.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_binary.h"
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

}  // namespace
