// The room played end to end by the escape1 binary from the scripts in tests/room/scripts, on a
// prepared save. The binary is ESCAPE1_BINARY when set, else the one this build made beside the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"
#include "support/game_binary.h"
#include "support/store_value.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A save as a game writes it: every new-game value, then the keys the case needs.
void prepareSave(const fs::path& file, bool member, int storyProgress) {
    std::unique_ptr<eng::SaveStore> save = eng::openSaveStore(file.string());
    for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(*save, entry.key, entry.value);
    save->setBool(state::kMember, member);
    save->setInt(state::kStoryProgress, storyProgress);
    save->close();
}

class RoomScriptTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(escape1Built());
        ASSERT_FALSE(dir.path().empty()) << "no temporary folder";
    }

    // Plays one of the room's scripts on the save `save`, in the test's folder.
    ProgramRun play(const std::string& script, const fs::path& save) {
        const fs::path file = fs::path(ESCAPE1_SOURCE_DIR) / "tests/room/scripts" / script;
        return runEscape1({"--headless", "--script", file.string(), "--save", save.string()}, dir.path());
    }

    TempDir dir;
};

TEST_F(RoomScriptTest, ASavedGameContinuesOnWallOneAndTurnsTheRing) {
    const fs::path save = dir.path() / "save.db";
    prepareSave(save, true, 0);
    ProgramRun run = play("continue_turns_the_ring.script", save);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(RoomScriptTest, TheRoomAfterThePrologueOpensOnWallTwoAndShowsTheHelp) {
    const fs::path save = dir.path() / "save.db";
    prepareSave(save, true, 301);
    ProgramRun run = play("opening_to_help.script", save);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
