/*
 * Checks how a damaged save is put out of the way: corruptAsideName picks a free name from the
 * path and a time, and moveCorruptAside renames the file and its SQLite companions to such a name.
 * The naming test passes a fixed time and compares whole names, which works only because the
 * fixture sets the time zone to UTC first. The moving tests use the real clock, so they check
 * contents and what is left behind instead of an exact name.
 */
#include "engine/store/corrupt_aside.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

// Names are stamped in local time; these tests pin it to UTC.
class CorruptAsideTest : public testing::Test {
protected:
    void SetUp() override {
        // The text is copied into oldTz_ at once, because setenv below may invalidate the pointer
        // getenv returned.
        const char* tz = std::getenv("TZ");
        if (tz) oldTz_ = tz;
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ; TearDown repeats it after putting the old
        // value back.
        tzset();
    }
    void TearDown() override {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    TempDir dir;
    // Built from dir, so it must be declared after it.
    std::string path = dir.file("save.db");
    const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
    const std::string stamped = path + ".corrupt-20231114-221320";

private:
    std::string oldTz_;
    bool hadTz_ = false;
};

TEST_F(CorruptAsideTest, NameTakesTheFirstFreeSuffix) {
    struct Case {
        const char* name;
        std::vector<std::string> taken;  // suffixes after the stamped name that already exist
        std::string expected;
    };
    // A name is free only if its companions are too. With just "-wal" taken the stamped name
    // itself does not exist, yet "-1" is expected, or the moved save would land beside a foreign
    // log.
    const Case cases[] = {
        {"nothing taken", {}, ""},
        {"stamped name taken", {""}, "-1"},
        {"two taken", {"", "-1"}, "-2"},
        {"only a companion taken", {"-wal"}, "-1"},
        {"gap after a companion", {"", "-1-journal"}, "-2"},
    };
    for (const Case& c : cases) {
        TempDir caseDir;
        const std::string base = caseDir.file("save.db");
        const std::string caseStamped = base + ".corrupt-20231114-221320";
        for (const std::string& suffix : c.taken) writeFile(caseStamped + suffix, "old");
        EXPECT_EQ(eng::corruptAsideName(base, when), caseStamped + c.expected) << c.name;
    }
}

TEST_F(CorruptAsideTest, MoveTakesCompanionsAndOverwritesNothing) {
    // Earlier copies under this second's name and the next two, in case the clock ticks meanwhile.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> earlier;
    // Seconds now, now + 1 and now + 2 give three different names, all of them occupied before the
    // move.
    for (int s = 0; s < 3; ++s) earlier.push_back(eng::corruptAsideName(path, now + s));
    for (const std::string& name : earlier) writeFile(name, "earlier copy");
    writeFile(path, "damaged");
    writeFile(path + "-wal", "log");
    writeFile(path + "-journal", "journal");
    std::string error;
    const std::string aside = eng::moveCorruptAside(path, error);
    ASSERT_FALSE(aside.empty()) << error;
    for (const std::string& name : earlier) EXPECT_EQ(readFile(name), "earlier copy") << name;
    EXPECT_EQ(readFile(aside), "damaged");
    EXPECT_EQ(readFile(aside + "-wal"), "log");
    EXPECT_EQ(readFile(aside + "-journal"), "journal");
    // No "-shm" was written, so it must simply not appear.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
    }
}

TEST_F(CorruptAsideTest, MoveOfAMissingFileSaysWhy) {
    std::string error;
    EXPECT_EQ(eng::moveCorruptAside(path, error), "");
    // The error must name the path that could not be moved.
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
