// The sounds a player meets from the title into the room are all shipped: scripted play's
// missing.sounds stays empty, and it is not empty when the sound folder is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_binary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/title_to_room_sounds.script";

TEST(SoundCoverageTest, TitleToRoomAsksForNoMissingSound) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    ProgramRun run = runEscape1({"--headless", "--script", kScript.string()}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(SoundCoverageTest, WithoutTheSoundFolderTheSameScriptFindsThemMissing) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(ESCAPE1_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::remove_all(assets / "sound");
    ProgramRun run = runEscape1({"--headless", "--script", kScript.string(), "--assets", assets.string()}, dir.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("missing.sounds"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("se_button.mp3"), std::string::npos) << run.err;
}

}  // namespace
