/*
 * Drives the save store on real files: values and types, batches, crashes, a second running copy,
 * damaged files, places that cannot be written, and the room kept for SQLite's log. A typical test
 * writes through one store, lets it close or die, and then judges the outcome by a second store,
 * by the rows or by the raw bytes of the file. A store holds its save while it is open, so many
 * tests keep it in an inner block or a temporary that ends before the path is opened again.
 * Crashes and process limits run in a forked child, which reports by its exit code.
 */
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "support/disk_faults.h"
#include "support/log_capture.h"
#include "support/store_file.h"
#include "support/store_value.h"
#include "support/temp_dir.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::SaveStore;
using eng::StoreValue;

// A value of the same type as `value` that differs from it.
StoreValue otherThan(const StoreValue& value) {
    // Callers pass the result as a default, so that a default handed back can be told from the
    // stored value.
    if (const bool* flag = std::get_if<bool>(&value)) return !*flag;
    // Flipping the lowest bit cannot overflow: INT_MAX gives INT_MAX - 1 and INT_MIN gives INT_MIN
    // + 1, where adding one would fail for INT_MAX.
    if (const int* number = std::get_if<int>(&value)) return *number ^ 1;
    return std::get<std::string>(value) + "?";
}

// Reads `key` with the type at `type` of StoreValue, passing `fallback`.
StoreValue readAs(const SaveStore& store, const std::string& key, size_t type, const StoreValue& fallback) {
    // The numbers follow the order of the alternatives: 0 bool, 1 int, 2 string. `fallback` must
    // hold that same alternative, or std::get throws.
    switch (type) {
        case 0: return store.getBool(key, std::get<bool>(fallback));
        case 1: return store.getInt(key, std::get<int>(fallback));
        default: return store.getString(key, std::get<std::string>(fallback));
    }
}

StoreValue read(const SaveStore& store, const std::string& key, const StoreValue& like) {
    // With true expected the default passed is false, so a missing or mistyped entry can never
    // look like a successful read.
    return readAs(store, key, like.index(), otherThan(like));
}

// Runs `body` in a child process and gives its exit code (-1 when it died of a signal).
int inChild(const std::function<int()>& body) {
    // The child works on a copy of the test's memory, so a failed EXPECT there would not reach the
    // parent. Bodies therefore return a different number for each failure.
    const pid_t pid = fork();
    // Leaves at once, without exit handlers and without flushing output buffers inherited from the
    // parent. Returning instead would let the test runner go on in two processes.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status keeps eight bits, enough for the small codes used here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ValueCase {
    const char* name;
    std::string key;
    StoreValue value;
};

// The keys must stay distinct, as all fifteen entries share one store and are counted at the end.
// The strings with a nul byte give their lengths, 7 and 12, because a plain literal would end at
// the nul.
const ValueCase kValueCases[] = {
    {"true", "flag.true", true},
    {"false", "flag.false", false},
    {"zero", "int.zero", 0},
    {"negative", "int.negative", -1},
    {"max", "int.max", INT_MAX},
    {"min", "int.min", INT_MIN},
    {"empty string", "text.empty", std::string()},
    {"plain string", "selectItem", std::string("item3_7")},
    {"chinese", "文字", std::string("洋灯。好像可以点亮。")},
    {"japanese", "log", std::string("画像データ取得失敗")},
    {"quotes", "it's \"quoted\"", std::string("'single' \"double\" `back`")},
    {"sql in key and value", "'; DROP TABLE kv; --", std::string("x'); DELETE FROM kv; --")},
    {"nul byte", std::string("nul\0key", 7), std::string("before\0after", 12)},
    {"not utf-8", "bytes", std::string("\xff\xfe\x80 raw")},
    {"long string", "long", std::string(10000, 'z')},
};

class SaveStoreTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_F(SaveStoreTest, EveryValueRoundTripsAndSurvivesAReopen) {
    {
        // The block closes the store, so the second round of reads comes from the file and not
        // from memory.
        auto store = eng::openSaveStore(path);
        for (const ValueCase& c : kValueCases) {
            setStoreValue(*store, c.key, c.value);
            EXPECT_EQ(read(*store, c.key, c.value), c.value) << c.name;
        }
    }
    auto reopened = eng::openSaveStore(path);
    for (const ValueCase& c : kValueCases) {
        EXPECT_EQ(read(*reopened, c.key, c.value), c.value) << c.name << " after reopen";
    }
    // Fifteen entries in and fifteen out: a key or value run as SQL could have dropped the table
    // or deleted rows, and a key cut at its nul byte would not have been found above.
    EXPECT_EQ(reopened->dump().size(), std::size(kValueCases)) << "the SQL-looking key or value changed the table";
}

TEST_F(SaveStoreTest, MissingKeyOrOtherTypeReadsTheDefault) {
    struct Case {
        const char* name;
        std::optional<StoreValue> stored;  // nothing: the key was never written
        // Also the index into `fallbacks`, so the two orders must match.
        size_t readType;                   // index in StoreValue: 0 bool, 1 int, 2 string
    };
    const Case cases[] = {
        {"missing bool", std::nullopt, 0},
        {"missing int", std::nullopt, 1},
        {"missing string", std::nullopt, 2},
        {"bool read as int", true, 1},
        {"bool read as string", true, 2},
        {"int 1 read as bool", 1, 0},
        {"int 0 read as bool", 0, 0},
        {"int read as string", 42, 2},
        {"string read as bool", std::string("true"), 0},
        {"digit string read as int", std::string("7"), 1},
        {"empty string read as int", std::string(), 1},
    };
    const StoreValue fallbacks[] = {true, -5, std::string("fallback")};
    auto store = eng::openSaveStore(path);
    for (const Case& c : cases) {
        // The case's name serves as its key, so no case sees what another one stored.
        const std::string key = c.name;
        if (c.stored) setStoreValue(*store, key, *c.stored);
        const StoreValue& fallback = fallbacks[c.readType];
        EXPECT_EQ(readAs(*store, key, c.readType, fallback), fallback) << c.name;
        // One default is not enough. A stored 1 wrongly converted to a bool gives true, which
        // equals the first default; asked again with false it would still give true and be caught.
        EXPECT_EQ(readAs(*store, key, c.readType, otherThan(fallback)), otherThan(fallback)) << c.name;
    }
}

TEST_F(SaveStoreTest, OverwriteReplacesValueAndType) {
    {
        auto store = eng::openSaveStore(path);
        // The same key takes three types in turn. Only the last may remain, so the two reads of
        // the earlier types get their defaults.
        store->setInt("event324aIsOpen", 5);
        store->setBool("event324aIsOpen", true);
        store->setString("event324aIsOpen", "open");
        EXPECT_EQ(store->getInt("event324aIsOpen", -1), -1);
        EXPECT_EQ(store->getBool("event324aIsOpen", false), false);
    }
    auto reopened = eng::openSaveStore(path);
    // Compares the whole content, so a leftover row of an earlier type would show as well.
    EXPECT_EQ(entries(*reopened), (Entries{{"event324aIsOpen", std::string("open")}}));
}

TEST_F(SaveStoreTest, DumpMatchesTheMemoryStoreSortedByKey) {
    // Chosen to strain the order: capitals against small letters, No10 against No2, a nul inside a
    // key, an empty key and bytes above 127. `member` is written twice, and its later int must
    // replace the bool.
    const std::pair<std::string, StoreValue> writes[] = {
        {"member", true},  {"ItemBoxNo2", std::string("item3_8")}, {"ItemBoxNo10", std::string("item3_1")},
        {"中", 1},         {"a", 2},                                {"B", false},
        {"member", 3},     {std::string("a\0b", 3), std::string("x")}, {"", std::string("empty key")},
        {"\xff", 4},       {"itemBoxCount", 2},
    };
    auto file = eng::openSaveStore(path);
    // The memory store gets the same writes and serves as the reference for content and order.
    auto memory = eng::openMemoryStore();
    for (const auto& [key, value] : writes) {
        setStoreValue(*file, key, value);
        setStoreValue(*memory, key, value);
    }
    EXPECT_EQ(entries(*file), entries(*memory));
    EXPECT_EQ(entries(*file).front().first, "");
    // Compared as signed characters, 0xff would be -1 and sort before the letters instead of last.
    EXPECT_EQ(entries(*file).back().first, "\xff") << "keys are ordered by their bytes, unsigned";
}

TEST_F(SaveStoreTest, NestedBatchesCommitOnceAtTheOutermostEnd) {
    auto writer = eng::openSaveStore(path);
    // Reads the rows from the file while the writer is still open, so it sees what is committed
    // and not what an open batch holds. A key without a row gives "none".
    auto saved = [&](const std::string& key) {
        const StoreRows rows = storeRows(path);
        return rows.contains(key) ? rows.at(key) : StoreValue(std::string("none"));
    };
    // Committed before the batch begins, so the file has a known old value to show while the batch
    // is open.
    writer->setInt("storyProgress", 1);
    {
        SaveStore::Batch outer(*writer);
        writer->setInt("storyProgress", 2);
        {
            SaveStore::Batch inner(*writer);
            // "NULL" is ordinary text here, not a missing value.
            writer->setString("selectItem", "NULL");
        }
        EXPECT_EQ(writer->getString("selectItem", "none"), "NULL") << "a batch reads its own writes";
        EXPECT_EQ(saved("selectItem"), StoreValue(std::string("none"))) << "the inner end committed";
        EXPECT_EQ(saved("storyProgress"), StoreValue(1));
    }
    // The outer batch ended with the block above, and its writes and the inner one's appear in the
    // file together.
    EXPECT_EQ(saved("selectItem"), StoreValue(std::string("NULL")));
    EXPECT_EQ(saved("storyProgress"), StoreValue(2));
}

TEST_F(SaveStoreTest, CrashInsideABatchLeavesNoneOfItsWrites) {
    const int code = inChild([&] {
        auto store = eng::openSaveStore(path);
        store->setBool("member", true);
        // Begun and ended by hand, because a Batch object could not be left open as the crash
        // below needs.
        store->beginBatch();
        store->setInt("itemBoxCount", 1);
        // This batch is complete, so its 1 is the value that must survive the crash of the next
        // one.
        store->endBatch();
        store->beginBatch();
        store->setInt("itemBoxCount", 2);
        store->setString("ItemBoxNo2", "item3_8");
        // Enough to spill the batch out of SQLite's cache into the file before the crash.
        for (int i = 0; i < 3000; ++i) store->setString("filler" + std::to_string(i), std::string(1000, 'f'));
        // Shows that the unfinished batch had taken effect in the child; without that, finding 1
        // afterwards would prove nothing.
        if (store->getInt("itemBoxCount", 0) != 2) return 3;
        _exit(0);  // the batch never ends
        return 1;
    });
    ASSERT_EQ(code, 0);
    LogCapture log;
    auto store = eng::openSaveStore(path);
    EXPECT_EQ(entries(*store), (Entries{{"itemBoxCount", 1}, {"member", true}}));
    // An unfinished batch is undone without a word: a crash is not damage, and nothing committed
    // was lost.
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(SaveStoreTest, AWriteIsKeptWithoutClose) {
    const int code = inChild([&] {
        auto store = eng::openSaveStore(path);
        store->setString("selectItem", "item3_7");
        // Ends the process on the spot, so the value can only be in the file if the write itself
        // put it there. The return below is never reached but gives the lambda its int result.
        _exit(0);  // no close, no destructor
        return 1;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(eng::openSaveStore(path)->getString("selectItem", "NULL"), "item3_7");
}

// A second copy of the game on the same save plays without saving, and says why; it neither reads
// the first copy's save nor mixes its own progress into it.
TEST_F(SaveStoreTest, ASecondCopyOfTheGameLeavesTheFirstOnesSaveAlone) {
    // Stays open while the child runs, so both copies hold the path at the same time.
    auto first = eng::openSaveStore(path);
    first->setInt("storyProgress", 301);
    const int code = inChild([&] {
        LogCapture log;
        auto second = eng::openSaveStore(path);
        second->setInt("storyProgress", 5);
        second->setBool("member", false);
        // One warning has to carry both the path and the reason.
        const bool told = log.warnings.size() == 1 && anyContains(log.warnings, "\"" + path + "\" cannot be used") &&
                          anyContains(log.warnings, "another copy of the game is using it");
        if (!told) return 2;
        if (second->canSave() || !second->inUse() || second->getInt("storyProgress", 0) != 5) return 3;
        // An exact comparison: had the first copy's save been read, its entries would be mixed
        // into these two.
        return entries(*second) == Entries{{"member", false}, {"storyProgress", 5}} ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << "2: not told once, 3: saving, not in use or not reading its own writes, 4: read the other save";
    // The first copy must still be able to save after the second has come and gone, and the file
    // must show its 301 and not the other's 5.
    first->setBool("member", true);
    EXPECT_EQ(storeRows(path), (StoreRows{{"member", true}, {"storyProgress", 301}}));
    first->close();
    EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"member", true}, {"storyProgress", 301}}))
        << "the save is free once its copy closes it";
}

TEST_F(SaveStoreTest, FailedWritesAreWarnedAndReadBackButNeverHalfSaved) {
    // Runs in a child because the limit on file size applies to the whole process and would hinder
    // the tests after it.
    const int code = inChild([&] {
        LogCapture log;
        auto store = eng::openSaveStore(path);
        store->setString("small", "kept");
        // The file may grow only a little: a large value cannot be written, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Going over this limit normally kills the process with SIGXFSZ. With the signal ignored
        // the write fails with an error instead, which SQLite can report. The value below is 2 MiB
        // against a limit of 256 KiB.
        const rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const std::string huge(2 * 1024 * 1024, 'h');
        // Overwrites a value already saved, so the file must keep "kept" while the game reads the
        // new one.
        store->setString("small", huge);
        if (!anyContains(log.warnings, "\"small\"") || store->canSave()) return 3;
        if (store->getString("small", "") != huge) return 4;
        // The large value stands between two small ones, so saving b1 or b2 without it would be
        // half a batch.
        store->beginBatch();
        store->setInt("b1", 1);
        store->setString("bhuge", huge);
        store->setInt("b2", 2);
        store->endBatch();
        // Looked for in the debug log, since the player's one warning has already been given.
        for (const char* key : {"\"b1\"", "\"bhuge\"", "\"b2\""}) {
            if (!anyContains(log.debug, key)) return 5;
        }
        if (store->getInt("b1", 0) != 1 || store->getInt("b2", 0) != 2) return 6;
        // Small enough to fit by itself, but it cannot be saved ahead of the earlier values still
        // waiting, so it is named as lost at the close too.
        store->setInt("after", 7);
        if (store->getInt("after", 0) != 7) return 7;
        if (log.warnings.size() != 1) return 8;
        store->close();
        // The lost keys are listed in key order, which puts "after" before "b1" although it was
        // written last.
        if (!anyContains(log.warnings, "lost: \"after\", \"b1\"")) return 9;
        return 0;
    });
    EXPECT_EQ(code, 0) << "2 rlimit, 3 no warning, 4 the written value not read back, 5 batch keys not named, 6 a "
                          "batch not read back, 7 store stopped working, 8 warned more than once, 9 loss at close "
                          "not named";
    auto store = eng::openSaveStore(path);
    // The child's last successful commit is what remains; none of the later values may have
    // reached the file.
    EXPECT_EQ(entries(*store), (Entries{{"small", std::string("kept")}})) << "only what was saved whole";
}

TEST_F(SaveStoreTest, AfterCloseReadsDefaultsAndWritesNothing) {
    LogCapture log;
    auto store = eng::openSaveStore(path);
    store->setInt("storyProgress", 301);
    // Left open on purpose, so that close meets an unfinished batch and has to drop it.
    store->beginBatch();
    store->setInt("messageProgress", 300);
    store->close();
    // Ending the batch after the close must neither fail nor bring the dropped write back.
    store->endBatch();
    store->setInt("storyProgress", 2);
    EXPECT_EQ(store->getInt("storyProgress", -1), -1);
    EXPECT_TRUE(store->dump().empty());
    { SaveStore::Batch batch(*store); }
    // A second close must do nothing, not even repeat the warning.
    store->close();
    EXPECT_EQ(log.warnings.size(), 1u) << "only the batch dropped by close is warned about";
    EXPECT_TRUE(anyContains(log.warnings, "\"messageProgress\""));
    // Neither the 300 from the dropped batch nor the 2 written after the close reached the file.
    EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"storyProgress", 301}}));
}

TEST_F(SaveStoreTest, MissingFoldersAreCreated) {
    LogCapture log;
    const std::string deep = dir.file("a/b/c/save.db");
    // A temporary store: it makes the folders, writes and closes before the next line looks for a
    // warning.
    eng::openSaveStore(deep)->setBool("member", true);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(eng::openSaveStore(deep)->getBool("member", false));
}

// No bytes, no save: nothing to keep aside, but the player is told that the game starts afresh.
TEST_F(SaveStoreTest, ZeroLengthFileIsAnEmptyStore) {
    writeFile(path, "");
    LogCapture log;
    eng::openSaveStore(path)->setInt("itemBoxCount", 3);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"" + path + "\" is an empty file (0 bytes)"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(eng::openSaveStore(path)->getInt("itemBoxCount", 0), 3);
    // One entry means the save alone. Both stores are closed by now, so no log or index is counted
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1)
        << "nothing was moved aside";
}


// Writes `count` entries of 300 bytes at `path`, in one batch.
void fillStore(const std::string& path, int count) {
    auto store = eng::openSaveStore(path);
    // Declared after the store and so destroyed before it: the batch commits while the store is
    // still open.
    SaveStore::Batch batch(*store);
    for (int i = 0; i < count; ++i) store->setString("key" + std::to_string(i), std::string(300, 'v'));
}

// The bytes of a store file holding `count` entries.
std::string storeBytes(const std::string& path, int count) {
    fillStore(path, count);
    // The store made by the call above is closed, so the file alone holds every entry and can be
    // copied as bytes.
    std::string bytes = readFile(path);
    // The scratch file lies in the test's own folder and has done its work once its bytes are
    // read.
    fs::remove(path);
    return bytes;
}

std::string randomBytes(size_t size) {
    // A fixed seed keeps the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string foreignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The table has the name that a store uses but other columns.
    sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES (1, 2)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
}

struct DamageCase {
    const char* name;
    // Receives a path at which a real database can be built first; cases made of text or noise
    // ignore it.
    std::function<std::string(const std::string& scratch)> bytes;
};

// googletest finds this by its name when it prints a parameter; without it a failure would show
// the bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Takes the folder and path from SaveStoreTest and adds just the parameter. TestWithParam would
// bring in a second Test base.
class DamagedFileTest : public SaveStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreMade) {
    const std::string damaged = GetParam().bytes(dir.file("scratch.db"));
    writeFile(path, damaged);
    LogCapture log;
    {
        // In a block so that the store is closed, and the fresh file complete, before the folder
        // and the log are checked.
        auto store = eng::openSaveStore(path);
        EXPECT_TRUE(store->dump().empty());
        store->setInt("storyProgress", 1);
    }
    const std::set<std::string> aside = asideFiles(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(*aside.begin()) == damaged) << "the damaged file was changed";
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(log.warnings, "\"" + path + "\""));
    EXPECT_TRUE(anyContains(log.warnings, "\"" + *aside.begin() + "\""));
    EXPECT_EQ(eng::openSaveStore(path)->getInt("storyProgress", 0), 1);
    // The capture is still running, so a warning from the reopening above would raise the count to
    // two.
    EXPECT_EQ(log.warnings.size(), 1u) << "the fresh store is sound";
}

// The cases go from content that is plainly no database to files that look right at first sight: a
// true header over noise, a missing second half, one spoiled page, and a sound database of another
// kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    testing::Values(DamageCase{"text", [](const std::string&) { return std::string("member=true\nstoryProgress=2"); }},
                    DamageCase{"random", [](const std::string&) { return randomBytes(16384); }},
                    DamageCase{"header_then_noise",
                               [](const std::string& scratch) {
                                   // The first 100 bytes of a SQLite file are its header, so the
                                   // beginning is valid and the trouble starts right behind it.
                                   return storeBytes(scratch, 1).substr(0, 100) + randomBytes(8192);
                               }},
                    DamageCase{"truncated",
                               [](const std::string& scratch) {
                                   const std::string whole = storeBytes(scratch, 400);
                                   // 400 values of 300 bytes fill many pages. The extra 100 bytes
                                   // keep the cut off a page boundary, so the last page is
                                   // incomplete as well.
                                   return whole.substr(0, whole.size() / 2 + 100);
                               }},
                    DamageCase{"noise_in_a_page",
                               [](const std::string& scratch) {
                                   std::string whole = storeBytes(scratch, 400);
                                   // 3 * 4096 + 8 = 12296 lies 8 bytes into the fourth page of
                                   // 4096. The file's header and length stay right, so the damage
                                   // shows only when that page's content is examined.
                                   return whole.replace(3 * 4096 + 8, 64, randomBytes(64));
                               }},
                    DamageCase{"other_kv_table", [](const std::string& scratch) { return foreignDatabase(scratch); }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, StaleCompanionFilesGoAsideWithTheDamagedFile) {
    // The log may hold committed writes that the damaged file lacks; left in place, SQLite would delete
    // it on making the fresh file.
    const std::string other = dir.file("other.db");
    fillStore(other, 200);
    // Kept open to the end of the test, because closing it would fold the log in and remove it
    // before it could be copied.
    auto otherStore = eng::openSaveStore(other);
    // One changed value puts a committed write into the log, so the stale log is a real one and
    // not just noise.
    otherStore->setString("key150", std::string(300, 'w'));
    const std::string staleWal = readFile(other + "-wal");
    ASSERT_FALSE(staleWal.empty());
    writeFile(path, randomBytes(4096));
    writeFile(path + "-wal", staleWal);
    writeFile(path + "-shm", "stale index");

    LogCapture log;
    auto store = eng::openSaveStore(path);
    store->setInt("storyProgress", 1);
    // Exactly one entry: nothing from the stale log may be applied to the fresh file.
    EXPECT_EQ(entries(*store), (Entries{{"storyProgress", 1}}));
    EXPECT_EQ(log.warnings.size(), 1u) << "only the damaged file is warned about";
    const std::set<std::string> aside = asideFiles(path);
    ASSERT_EQ(aside.size(), 1u);
    // The log keeps its bytes and takes the moved file's new name, so the two still belong
    // together.
    EXPECT_TRUE(readFile(*aside.begin() + "-wal") == staleWal);
}

TEST_F(SaveStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    // Three different texts, so a copy that was overwritten would be missing from the set read
    // back below.
    const std::set<std::string> damaged = {"first damage", "second damage", "third damage"};
    LogCapture log;
    for (const std::string& bytes : damaged) {
        writeFile(path, bytes);
        // Each pass leaves a sound store behind, which the next pass replaces with new damage.
        eng::openSaveStore(path)->setInt("storyProgress", 1);
    }
    std::set<std::string> kept;
    for (const std::string& file : asideFiles(path)) kept.insert(readFile(file));
    EXPECT_EQ(kept, damaged);
}

using Lock = std::optional<disk_faults::ReadOnly>;

struct UnwritableCase {
    const char* name;
    // Makes the location; may lock a part of it for the length of the test.
    std::function<std::string(const TempDir&, Lock&)> path;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class UnwritableTest : public SaveStoreTest, public testing::WithParamInterface<UnwritableCase> {};

// Every name under `folder`, at any depth.
std::set<std::string> tree(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // The overloads with an error code end the walk on an unreadable folder instead of throwing.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        names.insert(it->path().string());
    return names;
}

TEST_P(UnwritableTest, GivesAMemoryStoreWithOneWarning) {
    // A local of the test, so it is released before the fixture removes its folder.
    Lock lock;
    const std::string where = GetParam().path(dir, lock);
    std::error_code ec;
    // True for the case in which a folder stands at the save's own path, which must still be there
    // afterwards. The error code keeps an overlong path from throwing.
    const bool existed = fs::exists(where, ec);
    const std::set<std::string> before = tree(dir.path());
    LogCapture log;
    auto store = eng::openSaveStore(where);
    store->setInt("storyProgress", 2);
    EXPECT_EQ(store->getInt("storyProgress", 0), 2) << "the game goes on in memory";
    EXPECT_FALSE(store->canSave());
    // An empty name is how a store in memory differs from one that has a file but cannot write to
    // it.
    EXPECT_EQ(store->file(), "");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(anyContains(log.warnings, "\"" + where + "\""));
    EXPECT_EQ(fs::exists(where, ec), existed);
    // Compares names at every depth, so a half-made chain of folders is noticed too.
    EXPECT_EQ(tree(dir.path()), before) << "folders made for a save that cannot be used are left behind";
}

// The cases fail at different stages: making the folders, opening the file, or handling the length
// of the name or path.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableTest,
    testing::Values(UnwritableCase{"under_a_file",
                                   [](const TempDir& d, Lock&) {
                                       writeFile(d.file("file.txt"), "x");
                                       return d.file("file.txt/save.db");
                                   }},
                    UnwritableCase{"deep_under_a_file",
                                   [](const TempDir& d, Lock&) {
                                       writeFile(d.file("file.txt"), "x");
                                       return d.file("file.txt/sub/save.db");
                                   }},
                    UnwritableCase{"a_folder",
                                   [](const TempDir& d, Lock&) {
                                       // Something exists at the path, but it is a folder and can
                                       // never be opened as a database.
                                       fs::create_directories(d.file("save.db"));
                                       return d.file("save.db");
                                   }},
                    UnwritableCase{"read_only_folder_without_a_save",
                                   [](const TempDir& d, Lock& lock) {
                                       fs::create_directories(d.file("locked"));
                                       // Locked after it is made and still empty, so there is no
                                       // save to fall back on for reading.
                                       lock.emplace(d.file("locked"));
                                       return d.file("locked/save.db");
                                   }},
                    UnwritableCase{"name_too_long", [](const TempDir& d, Lock&) { return d.file(std::string(300, 'n')); }},
                    UnwritableCase{"path_too_long_for_sqlite",
                                   [](const TempDir& d, Lock&) {
                                       std::string deep;
                                       // 500 times two characters make 1,000. That is within
                                       // Linux's limit of 4,096 for a path, so the folders can be
                                       // made before SQLite refuses the name, and they have to be
                                       // removed again.
                                       for (int i = 0; i < 500; ++i) deep += "d/";
                                       return d.file(deep + "save.db");
                                   }},
                    UnwritableCase{"path_too_long",
                                   [](const TempDir& d, Lock&) {
                                       std::string deep;
                                       // 10 names of 9 characters, 90 of 10 and 400 of 11 come to
                                       // 5,390 with their slashes, past Linux's limit of 4,096,
                                       // although each single name is short.
                                       for (int i = 0; i < 500; ++i) deep += "folder-" + std::to_string(i) + "/";
                                       return d.file(deep + "save.db");
                                   }}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

}  // namespace

// Rewriting a value that is already stored commits nothing (the room resets "selectItem" to "NULL"
// on every opening of the item menu); a changed value or type still does.
TEST_F(SaveStoreTest, RewritingTheStoredValueCommitsNothing) {
    auto store = eng::openSaveStore(path);
    store->setString("selectItem", "NULL");
    // Every commit writes a frame into the log.
    const std::string before = readFile(path + "-wal");
    for (int i = 0; i < 20; ++i) store->setString("selectItem", "NULL");
    // Compares content and not size: the log has its room reserved in advance, so a commit can
    // change its bytes without making it longer.
    EXPECT_TRUE(readFile(path + "-wal") == before);
    // Both the type and the value change, so this must be committed; it also shows that the
    // comparison above would notice a commit.
    store->setInt("selectItem", 0);
    EXPECT_FALSE(readFile(path + "-wal") == before);
    EXPECT_EQ(store->getInt("selectItem", -1), 0);
}

namespace {

// A store's file as SQLite's own shell would make it: a kv table in WAL mode, its rows written by
// `sql` and left in a log that is not folded into the file, as a crash leaves it.
void writeLogOnly(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The same table as a store makes, so the file is accepted as a save. A failed ASSERT leaves
    // just this helper, not the test that called it.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                           "NOT NULL, value) WITHOUT ROWID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Set before the rows are written, so the close below leaves them in the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The writes of a session overwrite the log rather than grow it, in a new save and in an old one.
TEST_F(SaveStoreTest, TheWritesOfASessionNeverGrowTheLog) {
    // The first session creates the save and the second opens the closed one, whose log has to be
    // made anew.
    for (int session = 0; session < 2; ++session) {
        auto store = eng::openSaveStore(path);
        // The size right after opening is the room reserved, which the rest of the session must
        // fit into.
        const auto size = fs::file_size(path + "-wal");
        EXPECT_GT(size, 0u);
        // Each value differs from the one before, also across sessions, because rewriting an equal
        // value would commit nothing and leave the log idle.
        for (int i = 0; i < 150; ++i) store->setInt("storyProgress", session * 1000 + i);
        {
            SaveStore::Batch batch(*store);
            // Ninety entries in one commit put far more into the log at once than the single
            // writes do.
            for (int i = 0; i < 90; ++i) store->setInt("event3" + std::to_string(i), session + 1);
        }
        EXPECT_EQ(fs::file_size(path + "-wal"), size) << "session " << session;
    }
    // The last value of the second session: 1 * 1000 + 149.
    EXPECT_EQ(eng::openSaveStore(path)->getInt("storyProgress", 0), 1149);
}

// A store whose log's room waits until the game shows writes as durably before it (a crash right after
// a write keeps it) and reserves the same room at reserveRoom(), which later writes never grow.
TEST_F(SaveStoreTest, TheLogsRoomReservedLaterIsTheSameAndWritesBeforeItAreKept) {
    // Called on the spot to measure the room that an ordinary opening reserves. The size is read
    // while that store is open, since closing removes the log.
    const auto reserved = [&] {
        TempDir other;
        auto store = eng::openSaveStore(other.file("save.db"));
        return fs::file_size(other.file("save.db") + "-wal");
    }();
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session ? "an old save" : "a new save");
        // The first round ends as a crash and leaves a log behind; opening and closing folds it
        // in.
        if (session) eng::openSaveStore(path)->close();  // one file again, as a closed save is
        const int code = inChild([&] {
            auto store = eng::openSaveStore(path, eng::LogRoom::Later);
            // With the room put off, the log must be shorter than an ordinary opening would make
            // it.
            if (fs::file_size(path + "-wal") >= reserved) return 2;
            store->setInt("storyProgress", session + 1);
            // Looked up in the file before the room is reserved, so this write did not have to
            // wait for it.
            if (storeRows(path).at("storyProgress") != StoreValue(session + 1)) return 3;
            store->reserveRoom();
            // Exactly equal, not just larger: reserving late must end in the same state as
            // reserving at the open.
            if (fs::file_size(path + "-wal") != reserved) return 4;
            for (int i = 0; i < 150; ++i) store->setInt("event" + std::to_string(i), i);
            if (fs::file_size(path + "-wal") != reserved) return 5;
            store->setInt("messageProgress", 301);
            _exit(0);  // as a crash leaves it
            return 0;
        });
        EXPECT_EQ(code, 0) << "2: the room reserved at the open, 3: a write before the room not in the file, 4: "
                              "another room, 5: the log grew";
    }
    // 2 is the second round's value, and 301 was written just before the process ended without a
    // close.
    auto store = eng::openSaveStore(path);
    EXPECT_EQ(store->getInt("storyProgress", 0), 2);
    EXPECT_EQ(store->getInt("messageProgress", 0), 301);
}

// The file alone holds every write once the store is closed; what the log holds before then is read.
TEST_F(SaveStoreTest, AClosedSaveIsOneFileWithEveryWrite) {
    {
        auto store = eng::openSaveStore(path);
        store->setBool("member", true);
        // Destroyed before the store, so the batch is committed first and the closing store then
        // folds it into the file.
        SaveStore::Batch batch(*store);
        store->setInt("storyProgress", 301);
        store->setString("ItemBoxNo1", "item3_7");
    }
    for (const char* companion : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(path + companion)) << companion;
    TempDir other;
    // Copies the main file alone into another folder. A write left in a log would be missing from
    // the copy.
    fs::copy_file(path, other.file("save.db"));
    EXPECT_EQ(entries(*eng::openSaveStore(other.file("save.db"))),
              (Entries{{"ItemBoxNo1", std::string("item3_7")}, {"member", true}, {"storyProgress", 301}}));
}

// A log that a crash left, shorter than the room the store writes ahead, keeps every write it holds.
TEST_F(SaveStoreTest, ALogACrashLeftKeepsItsWritesWhenTheStoreMakesRoom) {
    // Type 0 with value 1 is a bool that is true, type 1 with value 2 is the int 2. Both rows
    // exist only in the log.
    writeLogOnly(path, "INSERT INTO kv VALUES ('member', 0, 1), ('storyProgress', 1, 2)");
    const auto crashedLog = fs::file_size(path + "-wal");
    ASSERT_GT(crashedLog, 0u);
    LogCapture log;
    {
        auto store = eng::openSaveStore(path);
        // The log grew on opening, and the next line shows that the extra room was not written
        // over the two rows.
        EXPECT_GT(fs::file_size(path + "-wal"), crashedLog) << "room is written ahead";
        EXPECT_EQ(entries(*store), (Entries{{"member", true}, {"storyProgress", 2}}));
        // A new commit after the old ones, so the reopening below has to find writes from before
        // and after the crash together.
        store->setInt("itemBoxCount", 1);
    }
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"itemBoxCount", 1}, {"member", true}, {"storyProgress", 2}}));
}

TEST_F(SaveStoreTest, ACrashAfterTheRoomIsWrittenLosesNoWrite) {
    const int code = inChild([&] {
        auto store = eng::openSaveStore(path);
        // 120 separate commits go through the reserved room, and the value that counts afterwards
        // is the last one.
        for (int i = 1; i <= 120; ++i) store->setInt("storyProgress", i);
        store->setString("selectItem", "item3_7");
        _exit(0);  // no close, no destructor
        return 1;
    });
    ASSERT_EQ(code, 0);
    // Finding 120 and the string shows that recovery reads the log up to its latest commit and
    // does not stop at an older one.
    EXPECT_EQ(entries(*eng::openSaveStore(path)), (Entries{{"selectItem", std::string("item3_7")}, {"storyProgress", 120}}));
}

}  // namespace
