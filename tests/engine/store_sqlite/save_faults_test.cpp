// The save store on a disk that fills up, on files it may only read, on another program's database
// and on values of the wrong type: the game always reads back what it wrote, and nothing on disk is
// ever lost silently or half written.
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "store_test_support.h"
#include "support/disk_faults.h"
#include "support/log_capture.h"
#include "support/store_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using disk_faults::FullDisk;
using eng::SaveStore;


// The new game's first writes, as one batch, and a value too big for any room left on the disk.
void startNewGame(SaveStore& store) {
    // The batch ends when this object leaves scope, after all four writes, so they reach the disk
    // in one commit or not at all. The small values therefore share the fate of the 64 KiB
    // padding.
    SaveStore::Batch batch(store);
    store.setBool("member", false);
    store.setInt("storyProgress", 1);
    store.setInt("itemBoxCount", 0);
    store.setString("padding", std::string(64 * 1024, 'p'));
}

// Runs its tests once on a file system that is really full and once on one whose writes are made
// to fail.
class FullDiskTest : public testing::TestWithParam<FullDisk::Kind> {
protected:
    void SetUp() override {
        ASSERT_TRUE(disk_faults::mountedOrNotRoot(disk));
        // A skip in SetUp also keeps the test body from running; the injected kind still covers
        // the same behaviour there.
        if (GetParam() == FullDisk::Kind::Real && !disk.real()) GTEST_SKIP() << "no tmpfs may be mounted here";
        // The saved game must be written while there is still room, so the tests fill the disk
        // themselves later.
        writeSavedGame(path);
    }
    FullDisk disk{GetParam()};
    // Built from `disk`, so it has to stay declared after it: members are initialized in the order
    // of their declaration.
    std::string path = disk.file("save.db");
};

TEST_P(FullDiskTest, WhatTheGameWroteIsReadBackAndSavedWholeOnceThereIsRoom) {
    auto store = eng::openSaveStore(path);
    ASSERT_TRUE(store->canSave());
    // Filled after the store is open, so the first thing to fail is a commit and not the opening.
    disk.fill();
    LogCapture log;
    startNewGame(*store);
    EXPECT_FALSE(store->canSave()) << disk.kind();
    // The default of -1 differs from the 1 just written, so a lost write could not pass for a read
    // one; the default of true below does the same for a stored false.
    EXPECT_EQ(store->getInt("storyProgress", -1), 1) << "the game must read what it wrote";
    EXPECT_FALSE(store->getBool("member", true));
    // Two writes outside any batch meet the full disk again. They must stay readable without
    // adding a second warning to the count below.
    store->setInt("messageProgress", 1);
    store->setBool("member", false);
    EXPECT_EQ(store->getInt("messageProgress", -1), 1);
    ASSERT_EQ(log.warnings.size(), 1u) << "told once, not at every write";
    EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\": progress cannot be saved"));
    EXPECT_EQ(onDisk(path), kSavedGame) << "nothing of the batch reached the file";

    disk.empty();
    // Room alone saves nothing; the next write does. It carries the earlier unsaved values with
    // it, so `storyProgress` goes to disk as 301 and never as the 1 from the batch.
    store->setInt("storyProgress", 301);
    EXPECT_TRUE(store->canSave());
    // `ItemBoxNo1` comes from the saved game and is not touched here, `messageProgress` from the
    // lone write on the full disk, and the rest from the batch, with `storyProgress` replaced by
    // 301.
    const Entries expected = {{"ItemBoxNo1", std::string("item3_7")},
                              {"itemBoxCount", 0},
                              {"member", false},
                              {"messageProgress", 1},
                              {"padding", std::string(64 * 1024, 'p')},
                              {"storyProgress", 301}};
    EXPECT_EQ(entries(*store), expected);
    // Read from the file while the store is still open, so the values were saved by the write
    // itself and not by the close that follows.
    EXPECT_EQ(onDisk(path), expected) << "the whole unsaved state is saved by the first write that succeeds";
    store->close();
    EXPECT_EQ(entries(*eng::openSaveStore(path)), expected);
}

TEST_P(FullDiskTest, WritesThatNeverFindRoomAreNamedAtClose) {
    auto store = eng::openSaveStore(path);
    disk.fill();
    LogCapture log;
    store->setString("selectItem", std::string(64 * 1024, 's'));
    store->close();
    // One warning comes from the failed write and the other from the close, which is the last
    // moment at which the loss can be told.
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_TRUE(anyContains(log.warnings, "lost: \"selectItem\""));
    // Room comes back only after the close, so the store has no chance to try again and the file
    // keeps the old save.
    disk.empty();
    EXPECT_EQ(onDisk(path), kSavedGame);
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, testing::Values(FullDisk::Kind::Real, FullDisk::Kind::Injected),
                         [](const testing::TestParamInfo<FullDisk::Kind>& info) {
                             // These names become part of the test names, where googletest accepts
                             // letters, digits and underscores.
                             return info.param == FullDisk::Kind::Real ? "tmpfs" : "injected";
                         });

// A save on a disk with no room left can still be continued, and what the game writes is kept in memory.
// A save kept with a rollback journal must be written to switch to WAL, which a full disk refuses.
TEST(FullDiskOpen, ASaveOnAFullDiskCanBeContinued) {
    // Two journal modes on two kinds of disk make four rounds, each on a disk of its own.
    for (const char* journal : {"WAL", "DELETE"})
    for (FullDisk::Kind kind : {FullDisk::Kind::Real, FullDisk::Kind::Injected}) {
        FullDisk disk(kind);
        EXPECT_TRUE(disk_faults::mountedOrNotRoot(disk));
        // A skip would end the whole test and lose the injected rounds, so this round alone is
        // passed over.
        if (kind == FullDisk::Kind::Real && !disk.real()) continue;
        const std::string path = disk.file("save.db");
        writeSavedGame(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // SQLite records WAL mode in the database file itself, so the store finds the chosen mode
        // when it opens the file later.
        sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journal).c_str(), nullptr, nullptr, nullptr);
        // Closing the last connection folds a WAL log into the file and removes it, so each round
        // starts from a single file.
        sqlite3_close(db);
        SCOPED_TRACE(journal);
        disk.fill();
        LogCapture log;
        auto store = eng::openSaveStore(path);
        EXPECT_TRUE(store->getBool("member", false)) << disk.kind() << ": continue must be offered";
        // A store that had given up on the file would have no path to report, even if it could
        // still answer reads.
        EXPECT_EQ(store->file(), path) << disk.kind();
        store->setString("selectItem", std::string(64 * 1024, 's'));
        EXPECT_FALSE(store->canSave()) << disk.kind();
        EXPECT_EQ(store->getString("selectItem", ""), std::string(64 * 1024, 's')) << disk.kind();
        // Opening on the full disk and the failed write together give one warning, not one each.
        EXPECT_EQ(log.warnings.size(), 1u) << disk.kind();
        // SQLite itself says only "disk I/O error".
        if (kind == FullDisk::Kind::Real && !log.warnings.empty()) {
            EXPECT_NE(log.warnings[0].find("the disk is full"), std::string::npos) << log.warnings[0];
        }
        // The store goes while the disk is still full, so its closing cannot save `selectItem`
        // either; the file must then equal the old save.
        store.reset();
        disk.empty();
        EXPECT_EQ(onDisk(path), kSavedGame) << disk.kind();
        // Collected after the store is gone, so a log, index or journal left beside the save would
        // show up as an extra name.
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) left.insert(entry.path().filename());
        EXPECT_EQ(left, std::set<std::string>{"save.db"}) << disk.kind() << ": a save read on a full disk leaves nothing";
    }
}

struct ReadOnlyCase {
    const char* name;
    // A locked file cannot be written itself, while a locked folder keeps SQLite from creating its
    // log and index beside the save.
    bool lockFolder;  // else the file itself
};

class ReadOnlySaveTest : public testing::TestWithParam<ReadOnlyCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_P(ReadOnlySaveTest, IsOpenedSoThatTheGameContinuesAndTheFileStaysUntouched) {
    writeSavedGame(path);
    // Content and names are taken before the lock and before the store opens, as the state that
    // must still hold at the end.
    const std::string bytes = readFile(path);
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.insert(entry.path().filename());
    {
        // Declared first in the block and so destroyed last: the store closes while the location
        // is still read-only, and the checks below run after the lock is gone.
        disk_faults::ReadOnly lock(GetParam().lockFolder ? dir.path().string() : path);
        LogCapture log;
        auto store = eng::openSaveStore(path);
        EXPECT_EQ(entries(*store), kSavedGame) << "continue must be offered";
        EXPECT_FALSE(store->canSave());
        // Both texts looked for below must be in this single warning: which file it is, and what
        // that means for the player.
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\" can only be read"));
        EXPECT_TRUE(anyContains(log.warnings, "progress will not be saved"));
        store->setInt("storyProgress", 2);
        store->setString("selectItem", "item3_7");
        EXPECT_EQ(store->getInt("storyProgress", 0), 2) << "the game reads what it wrote";
        EXPECT_EQ(log.warnings.size(), 1u) << "told once";
        store->close();
    }
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two binary files.
    EXPECT_TRUE(readFile(path) == bytes) << "the read-only save was changed";
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        // When just the file is locked, its folder stays writable and SQLite can still create
        // these two while reading. `files` is not filtered, so the saved game must start without
        // them.
        if (!name.ends_with("-shm") && !name.ends_with("-wal")) after.insert(name);
    }
    EXPECT_EQ(after, files);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlySaveTest,
                         testing::Values(ReadOnlyCase{"file", false}, ReadOnlyCase{"folder", true}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// Runs `sql` on a new database at `path`, closes it and gives its bytes.
std::string makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Read after the close, when SQLite has finished with the file.
    return readFile(path);
}

TEST(ForeignDatabase, IsMovedAsideUnchangedAndNeverWritten) {
    // The first database has no kv table. The other two do, but one lacks the primary key and has
    // a second table, and the other has no type column, so the table's name alone must not make a
    // file count as a store.
    const char* const kForeign[] = {
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) VALUES ('keep me')",
        "CREATE TABLE kv(key TEXT, type INTEGER, value); CREATE TABLE history(at INTEGER)",
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); INSERT INTO kv VALUES ('member', 'yes')",
    };
    for (const char* sql : kForeign) {
        // A new folder for each database, so exactly one moved file is expected per round.
        TempDir dir;
        const std::string path = dir.file("save.db");
        const std::string bytes = makeDatabase(path, sql);
        LogCapture log;
        {
            auto store = eng::openSaveStore(path);
            // The third database holds a key that the game knows, `member`, and even that must not
            // be read.
            EXPECT_TRUE(store->dump().empty()) << sql;
            store->setInt("storyProgress", 1);
        }
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // Companions are not filtered out here, so the count of one below also says that
            // nothing else was moved under this name.
            if (entry.path().filename().string().starts_with("save.db.corrupt-")) aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u) << sql;
        EXPECT_TRUE(readFile(aside[0]) == bytes) << sql << ": the other program's database was changed";
        EXPECT_TRUE(anyContains(log.warnings, "another program's database")) << sql;
        EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"storyProgress", 1}})) << sql;
    }
}

// A database in WAL mode whose log still holds its last writes, as a program that crashed leaves it.
TEST(ForeignDatabase, WithAPendingLogIsMovedAsideWithItsLogUnchanged) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text); INSERT INTO notes VALUES ('in the log')",
                 nullptr, nullptr, nullptr);
    // Closing the last connection would normally fold the log into the file and delete it; this
    // setting leaves both as they are.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    const std::string bytes = readFile(path), log = readFile(path + "-wal");
    // With an empty log the comparison at the end would prove nothing.
    ASSERT_FALSE(log.empty());
    LogCapture capture;
    // The store is a temporary, so it opens, writes and closes within this one statement.
    eng::openSaveStore(path)->setInt("storyProgress", 1);
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        // The log is expected aside as well, under the moved file's name plus "-wal", so
        // companions are left out to find the main file.
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == bytes) << "the other program's file was changed";
    EXPECT_TRUE(readFile(aside[0] + "-wal") == log) << "its log was folded in or changed";
}

// Saves that something other than the game replaced while it was not running. What the file held is
// kept aside byte for byte, never deleted; the game starts afresh, saying so. (A file of no bytes is
// in save_store_test.)
struct GarbageCase {
    const char* name;
    // Gets the bytes of a sound save; a case that makes its content from nothing ignores them.
    std::string (*bytes)(const std::string& save);  // from the bytes of a real save
};

// The random bytes and the text do not begin like a SQLite file. The truncated save does, so it
// has to be recognised by what is missing further on.
const GarbageCase kGarbage[] = {
    {"random_bytes",
     [](const std::string&) {
         // The fixed seed gives the same 4096 bytes on every run.
         std::mt19937 random(16);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         return bytes;
     }},
    {"truncated_database", [](const std::string& save) { return save.substr(0, save.size() / 2); }},
    {"text_file", [](const std::string&) { return std::string("member=true\nstoryProgress=0\n"); }},
};

class GarbageSaveTest : public testing::TestWithParam<GarbageCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_P(GarbageSaveTest, IsKeptAsideAndTheGameStartsAfreshSayingSo) {
    writeSavedGame(path);
    {
        // Pages enough that half of the file misses some of them.
        auto store = eng::openSaveStore(path);
        store->setString("padding", std::string(32 * 1024, 'p'));
    }
    // The store was closed, so its log is folded in. A log still lying here would mean that the
    // file alone is not the whole save.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    const std::string garbage = GetParam().bytes(readFile(path));
    writeFile(path, garbage);
    LogCapture log;
    {
        auto store = eng::openSaveStore(path);
        EXPECT_TRUE(store->dump().empty());
        // The fresh store takes the original path, so the game saves normally from here on, unlike
        // after a read-only or full disk.
        EXPECT_TRUE(store->canSave());
        store->setBool("member", false);
    }
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\" was damaged or not a store of this game")) << log.warnings[0];
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == garbage) << "what the file held was changed";
    EXPECT_TRUE(anyContains(log.warnings, aside[0])) << "the player is told where it went";
    EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"member", false}}));
}

INSTANTIATE_TEST_SUITE_P(Files, GarbageSaveTest, testing::ValuesIn(kGarbage),
                         [](const testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

struct WrongTypeCase {
    const char* name;
    const char* sql;  // stores "member" in a way the game does not read as a bool
};

class WrongTypeTest : public testing::TestWithParam<WrongTypeCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_P(WrongTypeTest, IsWarnedAboutByKeyAndTheFileCopiedBeforeItIsOverwritten) {
    writeSavedGame(path);
    {
        // The rows are changed through SQLite directly, because the store's setters write a value
        // together with its matching type.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Taken after the change and before the store opens: this is what the copy must hold.
    const Entries damaged = onDisk(path);
    LogCapture log;
    auto store = eng::openSaveStore(path);
    // The saved game holds true here, so false can only be the default.
    EXPECT_FALSE(store->getBool("member", false)) << "a wrong type reads as the default";
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(log.warnings, "\"member\""));
    store->getBool("member", false);
    EXPECT_EQ(log.warnings.size(), 1u) << "each key is warned about once";

    // This write does not touch the damaged key, yet the copy has to be made before it. The next
    // one overwrites the damage, which must not make a second copy.
    store->setInt("storyProgress", 1);
    store->setBool("member", false);
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-journal")) copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u) << "one copy, made before the first write";
    // Equal to the state before both writes, so the copy holds neither the new `storyProgress` nor
    // the new `member`.
    EXPECT_EQ(onDisk(copies[0]), damaged);
    EXPECT_TRUE(anyContains(log.warnings, copies[0]));
    EXPECT_EQ(store->getInt("storyProgress", 0), 1);
    EXPECT_TRUE(store->canSave());
}

// The first case is a proper string under a key read as a bool, the second keeps the bool type
// over a text value, and the third has a type number that belongs to none of the three kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTypeTest,
    testing::Values(WrongTypeCase{"text_under_the_string_type", "UPDATE kv SET type = 2, value = 'yes' WHERE key = 'member'"},
                    WrongTypeCase{"text_under_the_bool_type", "UPDATE kv SET value = 'yes' WHERE key = 'member'"},
                    WrongTypeCase{"unknown_type", "UPDATE kv SET type = 7 WHERE key = 'member'"}),
    [](const testing::TestParamInfo<WrongTypeCase>& info) { return std::string(info.param.name); });

}  // namespace
