// The room played end to end by the escape1 binary from the scripts in tests/room/scripts, on a
// prepared save. The binary is ESCAPE1_BINARY when set, else the one this build made beside the tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/save_store.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"

namespace {

namespace fs = std::filesystem;

fs::path escape1Binary() {
    if (const char* set = std::getenv("ESCAPE1_BINARY")) return set;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const char* up : {"../src/escape1", "../../src/escape1"}) {
        fs::path candidate = self.parent_path() / up;
        if (fs::exists(candidate)) return fs::weakly_canonical(candidate);
    }
    return {};
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "escape1-room-script-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A save as a game writes it: every new-game value, then the keys the case needs.
void prepareSave(const fs::path& file, bool member, int storyProgress) {
    std::unique_ptr<eng::SaveStore> save = eng::openSaveStore(file.string());
    for (const eng::StoreEntry& entry : state::newGameValues()) {
        if (const bool* b = std::get_if<bool>(&entry.value)) save->setBool(entry.key, *b);
        else if (const int* i = std::get_if<int>(&entry.value)) save->setInt(entry.key, *i);
        else save->setString(entry.key, std::get<std::string>(entry.value));
    }
    save->setBool(state::kMember, member);
    save->setInt(state::kStoryProgress, storyProgress);
    save->close();
}

struct ScriptRun {
    int status = -1;
    std::string output;
};

// The paths are this test's own (a temporary folder and the build tree), quoted for the shell.
ScriptRun play(const fs::path& binary, const std::string& script, const fs::path& save) {
    const fs::path file = fs::path(ESCAPE1_SOURCE_DIR) / "tests/room/scripts" / script;
    const std::string command = "'" + binary.string() + "' --headless --script '" + file.string() + "' --save '" +
                                save.string() + "' 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class RoomScriptTest : public testing::Test {
protected:
    void SetUp() override {
        binary = escape1Binary();
        ASSERT_FALSE(binary.empty()) << "no escape1 binary: build the escape1 target or set ESCAPE1_BINARY";
        ASSERT_FALSE(dir.path().empty()) << "no temporary folder";
    }
    fs::path binary;
    TempDir dir;
};

TEST_F(RoomScriptTest, ASavedGameContinuesOnWallOneAndTurnsTheRing) {
    const fs::path save = dir.path() / "save.db";
    prepareSave(save, true, 0);
    ScriptRun run = play(binary, "continue_turns_the_ring.script", save);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(RoomScriptTest, TheRoomAfterThePrologueOpensOnWallTwoAndShowsTheHelp) {
    const fs::path save = dir.path() / "save.db";
    prepareSave(save, true, 301);
    ScriptRun run = play(binary, "opening_to_help.script", save);
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
