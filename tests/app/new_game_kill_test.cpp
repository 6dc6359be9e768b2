// A new game killed in the middle of its writes: the game runs in a child process on a file whose
// every write, truncation and sync is counted, and is killed (SIGKILL) right after the Nth of them
// from the tap that starts the new game, for every N up to the last. The file then holds either the
// old save or the whole new game that a run without a kill writes, never a mix.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/scripted_play.h"
#include "engine/store_sqlite/store_open.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"
#include "support/store_file.h"
#include "support/store_value.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using disk_faults::InjectedFullDisk;

struct NewGameCase {
    const char* name;
    StoreRows old;       // the save before the tap; empty: a first launch
    const char* before;  // played before the count starts
    const char* tap;     // the tap that starts the new game
};

// A game past its opening, with two items.
const StoreRows kSavedGame = {{"member", true},           {"storyProgress", 0},          {"messageProgress", 304},
                              {"itemBoxCount", 2},        {"ItemBoxNo1", std::string("item3_8")},
                              {"ItemBoxNo2", std::string("item3_10")}, {"item3_8", true}, {"event304a", false}};

void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kToTitle = "until scene EscapeTitleScene 2\nwait 0.2\n";

const NewGameCase kCases[] = {
    {"over_a_saved_game", kSavedGame, "press start\nexpect overlays [\"TitlePopupLayer\"]\n", "press ok\n"},
    {"on_a_first_launch", {}, "", "press start\n"},
};

// " key=value" for each key whose value in `found` is not the one in `old`.
std::string differing(const StoreRows& found, const StoreRows& old) {
    std::string out;
    for (const auto& [key, value] : found) {
        auto it = old.find(key);
        if (it == old.end() || it->second != value) out += " " + key + "=" + showStoreValue(value);
    }
    return out;
}

class NewGameKillTest : public HeadlessGameTest, public testing::WithParamInterface<NewGameCase> {
protected:
    // The child: plays to the tap, then the tap with the kill armed after `killAfter` operations (0:
    // none), and reports the operations it counted. Never returns.
    [[noreturn]] void playChild(long killAfter) {
        InjectedFullDisk::install();
        eng::setSaveStore(eng::openSaveStore(path));
        AppDelegate app;
        platform_->launch(app);
        if (!play(std::string(kToTitle) + GetParam().before)) _exit(3);
        InjectedFullDisk::operations() = 0;
        InjectedFullDisk::killAfter() = killAfter;
        if (!play(GetParam().tap)) _exit(4);
        InjectedFullDisk::killAfter() = 0;
        writeFile(dir.file("operations"), std::to_string(InjectedFullDisk::operations()));
        // Left as a kill would leave it: no close, which would checkpoint the log into the file.
        _exit(0);
    }

    bool play(const std::string& text) {
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse("play.txt", text, error);
        std::ostringstream out, err;
        return script && scripted_play::run(*script, *platform_, {}, out, err) == scripted_play::kPassed;
    }

    // Runs a child on a fresh copy of the old save; its exit status as waitpid gives it.
    int runChild(long killAfter) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
        if (!GetParam().old.empty()) {
            auto store = eng::openSaveStore(path);
            eng::SaveStore::Batch batch(*store);
            for (const auto& [key, value] : GetParam().old) setStoreValue(*store, key, value);
        }
        const pid_t pid = fork();
        if (pid == 0) playChild(killAfter);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    // The file as the child left it, read from a copy so that no check changes it.
    StoreRows left(std::string* check) {
        const std::string copy = dir.file("copy.db");
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix);
        fs::copy_file(path, copy);
        if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal");
        *check = integrityCheck(copy);
        return storeRows(copy);
    }

    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_P(NewGameKillTest, LeavesTheOldSaveOrTheWholeNewGame) {
    const int clean = runChild(0);
    ASSERT_TRUE(WIFEXITED(clean) && WEXITSTATUS(clean) == 0) << "the game without a kill must play: " << clean;
    const long operations = std::stol(readFile(dir.file("operations")));
    std::string check;
    const StoreRows newGame = left(&check);
    ASSERT_EQ(check, "ok");
    ASSERT_NE(newGame, GetParam().old);
    ASSERT_EQ(newGame.count("member"), 1u) << "the new game writes every key";
    ASSERT_GT(operations, 0);

    for (long n = 1; n <= operations; ++n) {
        SCOPED_TRACE("killed after write operation " + std::to_string(n) + " of " + std::to_string(operations));
        const int status = runChild(n);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed: " << status;
        const StoreRows found = left(&check);
        EXPECT_EQ(check, "ok");
        EXPECT_TRUE(found == GetParam().old || found == newGame)
            << "a mix of the old save and the new game; of the old save it differs in" << differing(found, GetParam().old);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, NewGameKillTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NewGameCase>& info) { return std::string(info.param.name); });

}  // namespace
