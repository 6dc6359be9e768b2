// The save changed under a running game: its files or folder turned read-only, the file deleted or
// replaced, its log overwritten by another program. The game never dies of it, is told once, keeps
// reading what it wrote, and loses nothing that a restart could have continued.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "store_test_support.h"
#include "support/disk_faults.h"
#include "support/log_capture.h"
#include "support/store_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::SaveStore;


// Runs `body` in a child process and gives its exit code (-1 when it died of a signal, with the
// signal in `signal`).
int inChild(const std::function<int()>& body, int* signal = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

struct LockCase {
    const char* name;
    std::vector<const char*> suffixes;  // of the files made read-only ("" the save itself); empty: its folder
    bool refusesWrites;                 // a folder that cannot change still lets its files be written
};

const LockCase kLockCases[] = {
    {"shm", {"-shm"}, true},
    {"all_three_files", {"", "-wal", "-shm"}, true},
    {"folder", {}, false},
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// Clears the immutable flag of `path` and of what a folder holds: a child that died keeps its locks.
void clearImmutable(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        for (const auto& entry : fs::directory_iterator(path, ec)) clearImmutable(entry.path());
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

class TurnsReadOnlyTest : public testing::TestWithParam<LockCase> {
protected:
    void TearDown() override { clearImmutable(dir.path()); }
    TempDir dir;
    std::string path = dir.file("save.db");
};

// A continued game whose files are made immutable while it runs (after the log's index was written
// back to the disk, so that the next change of it faults): it plays on without saving, says so once,
// and saves everything once the files can be written again.
TEST_P(TurnsReadOnlyTest, TheGameGoesOnWarnsOnceAndSavesWhenItCan) {
    writeSavedGame(path);
    int signal = 0;
    const int code = inChild(
        [&] {
            auto store = eng::openSaveStore(path);
            store->setInt("storyProgress", 1);
            std::vector<std::unique_ptr<disk_faults::ReadOnly>> locks;
            if (GetParam().suffixes.empty()) locks.push_back(std::make_unique<disk_faults::ReadOnly>(dir.path()));
            for (const char* suffix : GetParam().suffixes) {
                if (!fs::exists(path + suffix)) continue;
                syncFile(path + suffix);
                locks.push_back(std::make_unique<disk_faults::ReadOnly>(path + suffix));
            }
            LogCapture log;
            store->setInt("storyProgress", 2);
            store->setString("selectItem", "item3_7");
            store->setInt("messageProgress", 301);
            if (store->getInt("storyProgress", 0) != 2) return 2;
            if (GetParam().refusesWrites && !locks.empty() && (store->canSave() || log.warnings.size() != 1)) return 3;
            if (!GetParam().refusesWrites && (!store->canSave() || !log.warnings.empty())) return 3;
            locks.clear();
            store->setInt("itemBoxCount", 2);
            if (!store->canSave()) return 4;
            store->close();
            const StoreRows expected = {{"member", true},         {"storyProgress", 2},
                                        {"itemBoxCount", 2},      {"ItemBoxNo1", std::string("item3_7")},
                                        {"messageProgress", 301}, {"selectItem", std::string("item3_7")}};
            return storeRows(path) == expected ? 0 : 5;
        },
        &signal);
    EXPECT_EQ(signal, 0) << "the game died of signal " << signal;
    EXPECT_EQ(code, 0) << "2: a write not read back, 3: not told once, 4: no saving once the files can be written, "
                          "5: not everything saved";
}

INSTANTIATE_TEST_SUITE_P(Locks, TurnsReadOnlyTest, testing::ValuesIn(kLockCases),
                         [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// A save whose folder (or whole disk) turned read-only during play: the game could not remove its log
// at exit, and the log holds writes the file lacks. The next launch continues from all of it, read-only,
// and changes no byte of either file.
struct LockedWithLogCase {
    const char* name;
    bool filesToo;  // a disk remounted read-only: the files cannot be written either
};

void PrintTo(const LockedWithLogCase& c, std::ostream* os) { *os << c.name; }

class LockedWithLogTest : public testing::TestWithParam<LockedWithLogCase> {
protected:
    void TearDown() override { clearImmutable(dir.path()); }
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_P(LockedWithLogTest, IsContinuedReadOnlyWithEveryWriteOfItsLog) {
    writeSavedGame(path);
    // The log as an exit that could not remove it leaves it (no close, which would fold it in).
    ASSERT_EQ(inChild([&] {
                  auto store = eng::openSaveStore(path);
                  store->setInt("storyProgress", 301);
                  store->setString("selectItem", "item3_7");
                  _exit(0);
                  return 0;
              }),
              0);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const std::string bytes = readFile(path), log = readFile(path + "-wal");
    const Entries expected = {{"ItemBoxNo1", std::string("item3_7")}, {"itemBoxCount", 1}, {"member", true},
                              {"selectItem", std::string("item3_7")}, {"storyProgress", 301}};
    {
        std::vector<std::unique_ptr<disk_faults::ReadOnly>> locks;
        if (GetParam().filesToo) {
            for (const char* suffix : {"", "-wal"}) locks.push_back(std::make_unique<disk_faults::ReadOnly>(path + suffix));
        }
        locks.push_back(std::make_unique<disk_faults::ReadOnly>(dir.path()));
        LogCapture log;
        auto store = eng::openSaveStore(path);
        EXPECT_EQ(store->file(), path);
        EXPECT_EQ(entries(*store), expected) << "continue must be offered with all the log holds";
        if (GetParam().filesToo) {
            EXPECT_FALSE(store->canSave());
            ASSERT_EQ(log.warnings.size(), 1u);
            EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\" can only be read")) << log.warnings[0];
        }
        store->setInt("storyProgress", 302);
        EXPECT_EQ(store->getInt("storyProgress", 0), 302);
        store->close();
    }
    if (GetParam().filesToo) {
        EXPECT_TRUE(readFile(path) == bytes) << "the read-only save was changed";
        EXPECT_TRUE(readFile(path + "-wal") == log) << "its log was changed";
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"save.db", "save.db-wal"}));
}

INSTANTIATE_TEST_SUITE_P(Locks, LockedWithLogTest,
                         testing::Values(LockedWithLogCase{"folder", false}, LockedWithLogCase{"disk", true}),
                         [](const testing::TestParamInfo<LockedWithLogCase>& info) { return std::string(info.param.name); });

}  // namespace


namespace {


std::vector<std::string> asideVector(const std::string& path) {
    const std::set<std::string> found = asideFiles(path);
    return {found.begin(), found.end()};
}

struct MovedCase {
    const char* name;
    // Changes what stands at `path` while the store is open; gives the bytes now there ("" for none).
    std::string (*change)(const std::string& path, const std::string& olderCopy);
};

const MovedCase kMovedCases[] = {
    {"deleted_with_its_log",
     [](const std::string& path, const std::string&) {
         fs::remove(path);
         fs::remove(path + "-wal");
         return std::string();
     }},
    {"deleted_alone",
     [](const std::string& path, const std::string&) {
         fs::remove(path);
         return std::string();
     }},
    {"replaced_by_an_older_copy",
     [](const std::string& path, const std::string& olderCopy) {
         // As a sync or restore tool does: written beside it, then renamed over it.
         writeFile(path + ".sync", olderCopy);
         fs::rename(path + ".sync", path);
         return olderCopy;
     }},
};

void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }

class MovedSaveTest : public testing::TestWithParam<MovedCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

// The save deleted or replaced under the running game: the next write notices it, tells the player
// once, keeps what now stands there aside byte for byte, and writes the whole progress to the path.
TEST_P(MovedSaveTest, TheNextWriteSavesTheWholeProgressAgainAndKeepsWhatStoodThere) {
    writeSavedGame(path);
    const std::string olderCopy = readFile(path);
    auto store = eng::openSaveStore(path);
    store->setInt("storyProgress", 301);
    store->setString("selectItem", "item3_7");
    const std::string there = GetParam().change(path, olderCopy);
    LogCapture log;
    store->setInt("messageProgress", 302);
    EXPECT_TRUE(store->canSave());
    EXPECT_EQ(store->rewrites(), 1);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\": it was deleted or replaced")) << log.warnings[0];
    const Entries expected = {{"ItemBoxNo1", std::string("item3_7")}, {"itemBoxCount", 1},
                              {"member", true},                       {"messageProgress", 302},
                              {"selectItem", std::string("item3_7")}, {"storyProgress", 301}};
    EXPECT_EQ(onDisk(path), expected) << "the whole progress at the path, at once";
    const std::vector<std::string> aside = asideVector(path);
    if (there.empty()) {
        EXPECT_TRUE(aside.empty());
    } else {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readFile(aside[0]) == there) << "what stood at the path was changed";
        EXPECT_TRUE(anyContains(log.warnings, aside[0])) << "the player is told where it went";
    }
    store->setInt("itemBoxCount", 2);
    EXPECT_EQ(store->rewrites(), 1) << "the fresh file is the store's own";
    store->close();
    EXPECT_EQ(log.warnings.size(), 1u);
    Entries next = expected;
    next[1].second = 2;
    EXPECT_EQ(entries(*eng::openSaveStore(path)), next) << "the next launch continues";
}

// Deleted with nothing written after: the close writes it again, so that the next launch continues.
TEST(MovedSave, DeletedBeforeTheGameEndsIsSavedAgainAtClose) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeSavedGame(path);
    auto store = eng::openSaveStore(path);
    store->setInt("storyProgress", 301);
    fs::remove(path);
    fs::remove(path + "-wal");
    LogCapture log;
    store->close();
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(eng::openSaveStore(path)->getInt("storyProgress", 0), 301);
}

INSTANTIATE_TEST_SUITE_P(Changes, MovedSaveTest, testing::ValuesIn(kMovedCases),
                         [](const testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Bytes that no log frame holds, as another program might write them.
std::string noise(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251 + 1);
    return bytes;
}

struct DamagedLogCase {
    const char* name;
    size_t at;  // where 4 KiB are written into the log
};

void PrintTo(const DamagedLogCase& c, std::ostream* os) { *os << c.name; }

// A log of 1 KiB pages: a 32-byte header, then frames of 24 + 1024 bytes.
const DamagedLogCase kDamagedLogCases[] = {
    {"over_its_header", 0},
    {"over_its_first_frames", 32},
    {"over_later_frames", 32 + 20 * 1048 + 100},
};

class DamagedLogTest : public testing::TestWithParam<DamagedLogCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

// Another program writes into the log while the game runs. SQLite would fold those bytes into the file
// (a file that is "not a database" at the next launch): the store checks the log before folding it in,
// keeps the file with that log aside, and saves the progress it holds to a fresh file.
TEST_P(DamagedLogTest, WrittenIntoWhileTheGameRunsIsNeverFoldedIntoTheFile) {
    writeSavedGame(path);
    auto store = eng::openSaveStore(path);
    Entries expected(kSavedGame.begin(), kSavedGame.end());
    for (int i = 0; i < 30; ++i) {
        store->setInt("event" + std::to_string(100 + i), i);
        expected.emplace_back("event" + std::to_string(100 + i), i);
    }
    std::string log = readFile(path + "-wal");
    ASSERT_GT(log.size(), GetParam().at + 4096);
    log.replace(GetParam().at, 4096, noise(4096));
    {
        std::fstream out(path + "-wal", std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(GetParam().at));
        out.write(log.data() + GetParam().at, 4096);
    }
    LogCapture capture;
    store->setString("selectItem", "item3_7");
    expected.emplace_back("selectItem", std::string("item3_7"));
    store->close();
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(capture.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(capture.warnings, "its log was changed by another program")) << capture.warnings[0];
    const std::vector<std::string> aside = asideVector(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(anyContains(capture.warnings, aside[0]));
    EXPECT_NE(readFile(aside[0] + "-wal").find(noise(4096)), std::string::npos) << "the damaged log is kept as it was";
    LogCapture next;
    EXPECT_EQ(entries(*eng::openSaveStore(path)), expected) << "the next launch continues with all the game held";
    EXPECT_TRUE(next.warnings.empty()) << next.warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Places, DamagedLogTest, testing::ValuesIn(kDamagedLogCases),
                         [](const testing::TestParamInfo<DamagedLogCase>& info) { return std::string(info.param.name); });

// A log that does not belong to the file (another database's, put beside it): the next launch keeps
// the file with that log aside and continues from the file alone, saying what was lost.
TEST(DamagedLog, FoundAtLaunchIsKeptAsideAndTheGameContinuesFromTheFileAlone) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeSavedGame(path);
    const std::string other = dir.file("other.db");
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_exec(db, "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; CREATE TABLE notes(text); "
                     "INSERT INTO notes VALUES ('not the game''s')", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    const std::string file = readFile(path), log = readFile(other + "-wal");
    ASSERT_FALSE(log.empty());
    writeFile(path + "-wal", log);
    LogCapture capture;
    auto store = eng::openSaveStore(path);
    EXPECT_EQ(entries(*store), kSavedGame) << "the file alone holds the save";
    EXPECT_TRUE(store->canSave());
    ASSERT_EQ(capture.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(capture.warnings, "its log was damaged")) << capture.warnings[0];
    EXPECT_TRUE(anyContains(capture.warnings, "is lost")) << capture.warnings[0];
    const std::vector<std::string> aside = asideVector(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == file);
    EXPECT_TRUE(readFile(aside[0] + "-wal") == log);
    store->setInt("storyProgress", 301);
    store->close();
    EXPECT_EQ(eng::openSaveStore(path)->getInt("storyProgress", 0), 301);
}

}  // namespace
