/*
 * Tests the naming and moving of a damaged save, with its companions -wal, -shm and -journal, to a
 * name stamped with the time. Exact names are compared only for a fixed time under a time zone
 * pinned to UTC. The move reads the clock itself, so its test first occupies the names it could
 * choose and then checks that those files keep their contents while the damaged ones turn up under
 * the returned name.
 */
#include "engine/store_sqlite/corrupt_aside.h"

#include <ctime>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Names are stamped in local time; these tests pin it to UTC.
class CorruptAsideTest : public testing::Test {
protected:
    void SetUp() override {
        // Held in an optional so that the change starts here and can be ended in TearDown, ahead
        // of the tzset that must see the old value again.
        utc_.emplace("TZ", "UTC");
        tzset();
    }
    void TearDown() override {
        utc_.reset();
        tzset();
    }

    TempDir dir;
    // Members are initialised in the order they are declared: dir first, then the paths made from
    // it.
    std::string path = dir.file("save.db");
    const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
    const std::string stamped = path + ".corrupt-20231114-221320";

private:
    std::optional<ScopedEnv> utc_;
};

TEST_F(CorruptAsideTest, NameTakesTheFirstFreeSuffix) {
    struct Case {
        const char* name;
        std::vector<std::string> taken;  // suffixes after the stamped name that already exist
        std::string expected;
    };
    // In the last case the stamped name is taken and "-1" is free, but "-1-journal" exists. Using
    // "-1" would pair the moved save with a strange journal, so the search goes on to "-2".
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
        // Empty suffixes occupy the stamped name itself, the others a numbered name or a
        // companion.
        for (const std::string& suffix : c.taken) writeFile(caseStamped + suffix, "old");
        EXPECT_EQ(eng::corruptAsideName(base, when), caseStamped + c.expected) << c.name;
    }
}

TEST_F(CorruptAsideTest, MoveTakesCompanionsAndOverwritesNothing) {
    // Earlier copies under this second's name and the next two, in case the clock ticks meanwhile.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> earlier;
    // Only names are computed here and nothing is created; the differing seconds keep the three
    // apart.
    for (int s = 0; s < 3; ++s) earlier.push_back(eng::corruptAsideName(path, now + s));
    for (const std::string& name : earlier) writeFile(name, "earlier copy");
    writeFile(path, "damaged");
    writeFile(path + "-wal", "log");
    writeFile(path + "-journal", "journal");
    std::string error;
    // The returned name is where the main file went; each companion must follow under that name
    // plus its own suffix, so that SQLite still finds them together.
    const std::string aside = eng::moveCorruptAside(path, error);
    ASSERT_FALSE(aside.empty()) << error;
    for (const std::string& name : earlier) EXPECT_EQ(readFile(name), "earlier copy") << name;
    EXPECT_EQ(readFile(aside), "damaged");
    EXPECT_EQ(readFile(aside + "-wal"), "log");
    EXPECT_EQ(readFile(aside + "-journal"), "journal");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
    }
}

TEST_F(CorruptAsideTest, MoveOfAMissingFileSaysWhy) {
    std::string error;
    // An empty result means nothing was moved, and the reason is in error.
    EXPECT_EQ(eng::moveCorruptAside(path, error), "");
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
