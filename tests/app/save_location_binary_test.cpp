// The escape1 binary on each fault of its save location: a full disk, a read-only file or folder,
// another program's database, values of the wrong type, and a file replaced by garbage while the game
// was not running. Every run reaches the room, the player is told what happened on standard error,
// and nothing the file held is lost.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/disk_faults.h"
#include "support/game_binary.h"
#include "support/store_file.h"
#include "support/store_value.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kContinue =
    "until scene EscapeTitleScene 2\nwait 0.2\npress continue\nuntil scene Escape1GameScene 3\n"
    "expect store.member true\nexpect inventory [\"item3_7\"]\n";
constexpr const char* kNewGame =
    "until scene EscapeTitleScene 2\nwait 0.2\npress start\nuntil scene Escape1OutlineScene 3\n"
    "wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\nuntil scene NovelScene 5\nwait 2\nskip-story\n"
    "until scene Escape1GameScene 5\nexpect inventory []\n";

// A game past its opening with the brass key in hand, so that continuing it writes (the hand is emptied).
const StoreRows kSavedGame = {{"member", true},     {"storyProgress", 0},
                              {"messageProgress", 301}, {"itemBoxCount", 1},
                              {"ItemBoxNo1", std::string("item3_7")}, {"item3_7", true},
                              {"selectItem", std::string("item3_7")}};

void writeSave(const std::string& path, const StoreRows& rows) {
    auto store = eng::openSaveStore(path);
    eng::SaveStore::Batch batch(*store);
    for (const auto& [key, value] : rows) setStoreValue(*store, key, value);
}

void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string randomBytes() {
    std::mt19937 random(16);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Where the save is, and what a case keeps alive while the game runs (a mount, an immutable flag).
struct Location {
    fs::path folder;
    std::string save;
    std::shared_ptr<void> hold;
};

enum class Kept { Unchanged, Aside, CopyOfDamaged };

struct FaultCase {
    const char* name;
    std::function<void(Location&)> make;  // writes the save and breaks its location
    const char* script;
    const char* told;  // on standard error
    Kept kept;         // what becomes of the bytes the file held
};

void savedGame(Location& at) { writeSave(at.save, kSavedGame); }

// Makes `path` read-only for the game the test starts as well.
void makeReadOnly(Location& at, const std::string& path) {
    auto readOnly = std::make_shared<disk_faults::ReadOnly>(path);
    if (!readOnly->refusesPrograms()) ADD_FAILURE() << "cannot make " << path << " read-only for a program run as root";
    at.hold = readOnly;
}

void garbage(Location& at, const std::string& bytes) { writeFile(at.save, bytes); }

const FaultCase kCases[] = {
    {"full_disk",
     [](Location& at) {
         auto disk = std::make_shared<disk_faults::FullDisk>(disk_faults::FullDisk::Kind::Real);
         EXPECT_TRUE(disk_faults::mountedOrNotRoot(*disk));
         if (!disk->real()) return;
         at.folder = fs::path(disk->file("save.db")).parent_path();
         at.save = disk->file("save.db");
         savedGame(at);
         disk->fill();
         at.hold = disk;
     },
     kContinue, "the disk is full", Kept::Unchanged},
    {"read_only_file",
     [](Location& at) {
         savedGame(at);
         makeReadOnly(at, at.save);
     },
     kContinue, "can only be read", Kept::Unchanged},
    {"read_only_folder",
     [](Location& at) {
         savedGame(at);
         makeReadOnly(at, at.folder.string());
     },
     kContinue, "can only be read", Kept::Unchanged},
    {"foreign_database",
     [](Location& at) { runSql(at.save, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('keep me')"); },
     kNewGame, "another program's database", Kept::Aside},
    {"wrong_type",
     [](Location& at) {
         savedGame(at);
         runSql(at.save, "UPDATE kv SET type = 2, value = 'yes' WHERE key = 'member'");
     },
     kNewGame, "\"member\" holds a string where the game reads a bool", Kept::CopyOfDamaged},
    {"random_bytes", [](Location& at) { garbage(at, randomBytes()); }, kNewGame, "was damaged or not a store",
     Kept::Aside},
    {"truncated_database",
     [](Location& at) {
         savedGame(at);
         writeSave(at.save, {{"padding", std::string(32 * 1024, 'p')}});
         garbage(at, readFile(at.save).substr(0, readFile(at.save).size() / 2));
     },
     kNewGame, "was damaged or not a store", Kept::Aside},
    {"zero_length", [](Location& at) { garbage(at, ""); }, kNewGame, "is an empty file (0 bytes)", Kept::Unchanged},
    {"text_file", [](Location& at) { garbage(at, "member=true\nstoryProgress=0\n"); }, kNewGame,
     "was damaged or not a store", Kept::Aside},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The files beside the save that the store moved or copied it to.
std::vector<std::string> asideOf(const Location& at) {
    std::vector<std::string> found;
    const std::string prefix = fs::path(at.save).filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(at.folder)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    return found;
}

class SaveLocationBinaryTest : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveLocationBinaryTest, TheGameReachesTheRoomTellsThePlayerAndKeepsWhatTheFileHeld) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    Location at{dir.path() / "save", (dir.path() / "save" / "save.db").string(), nullptr};
    fs::create_directory(at.folder);
    GetParam().make(at);
    if (std::string(GetParam().name) == "full_disk" && !at.hold) {
        // Not root: the injected full disk of the in-process tests covers the same behaviour.
        GTEST_SKIP() << "no tmpfs may be mounted here";
    }
    const std::string before = readFile(at.save);
    const StoreRows rowsBefore = storeRows(at.save);
    const fs::path script = dir.path() / "play.script";
    writeFile(script.string(), GetParam().script);

    ProgramRun run = runEscape1({"--headless", "--script", script.string(), "--save", at.save}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().told), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(at.save), std::string::npos) << "the message names the file: " << run.err;

    const std::vector<std::string> aside = asideOf(at);
    switch (GetParam().kept) {
        case Kept::Unchanged:
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(before.empty() || readFile(at.save) == before) << "the save that could not be written changed";
            break;
        case Kept::Aside:
            ASSERT_EQ(aside.size(), 1u) << run.err;
            EXPECT_TRUE(readFile(aside[0]) == before) << "what the file held was changed";
            EXPECT_NE(run.err.find(aside[0]), std::string::npos) << "the player is told where it went: " << run.err;
            break;
        case Kept::CopyOfDamaged:
            ASSERT_EQ(aside.size(), 1u) << run.err;
            EXPECT_EQ(storeRows(aside[0]), rowsBefore) << "the copy holds the damaged values";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveLocationBinaryTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
