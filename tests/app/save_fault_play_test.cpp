// The game played on a save that cannot be written (a full disk, a read-only file): it never
// contradicts itself, the player is told once over the screen, and the file keeps only whole batches.
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/game_text.h"
#include "app/save_notice.h"
#include "app/scripted_play.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/store_sqlite/store_open.h"
#include "support/disk_faults.h"
#include "support/headless_game.h"
#include "support/store_file.h"

namespace {

using disk_faults::FullDisk;

// The opening's help pages were closed: a save that the title continues.
void writeSavedGame(const std::string& path) {
    auto store = eng::openSaveStore(path);
    // Declared after the store, so it is destroyed first and the batch ends while the store is
    // still open.
    eng::SaveStore::Batch batch(*store);
    store->setBool("member", true);
    store->setInt("storyProgress", 0);
    store->setInt("messageProgress", 301);
}

// What a restart would find in the file for `key` (a flag as 0 or 1), or -1.
int storedInt(const std::string& path, const char* key) {
    // Reads the rows from the file and not from the running store, whose values may be ahead of
    // the disk. A value that is neither a flag nor a number also gives -1.
    const StoreRows rows = storeRows(path);
    const auto found = rows.find(key);
    if (found == rows.end()) return -1;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : -1;
}

// The text of the notice over the screen now, or empty.
std::string noticeText() {
    eng::Node* notice = eng::Director::instance().notice();
    if (!notice) return "";
    for (const auto& child : notice->children()) {
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) return label->text();
    }
    // Differs from both the empty string and the notice's text, so a notice that lost its label
    // fails either comparison.
    return "(a notice without text)";
}

constexpr const char* kToTitle = "until scene EscapeTitleScene 2\nwait 0.2\n";
// From the popup's OK (or a first start) through the outline and the prologue into the room.
constexpr const char* kNewGame =
    "until scene Escape1OutlineScene 3\n"
    "expect store.member false\n"
    "expect store.storyProgress 1\n"
    "wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\n"
    "until scene NovelScene 5\n"
    "wait 2\n"
    "expect story.page 1\n"
    "skip-story\n"
    "until scene Escape1GameScene 5\n"
    "expect store.storyProgress 301\n"
    "until story.page 301 30\n";

class SaveFaultPlayTest : public HeadlessGameTest, public testing::WithParamInterface<FullDisk::Kind> {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        ASSERT_TRUE(disk_faults::mountedOrNotRoot(disk));
        // Only the mounted disk is skipped; the injected kind still runs the same tests where
        // mounting is not possible.
        if (GetParam() == FullDisk::Kind::Real && !disk.real()) GTEST_SKIP() << "no tmpfs may be mounted here";
    }

    void launch() {
        // The store is set before the app launches, so the game starts on this file. The tests
        // fill the disk only afterwards, so opening still finds room.
        eng::setSaveStore(eng::openSaveStore(path));
        platform_->launch(app);
    }

    // Plays `text`; false with the runner's messages as a test failure.
    bool play(const std::string& text) {
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse("play.txt", text, error);
        if (!script) {
            ADD_FAILURE() << error;
            return false;
        }
        std::ostringstream out, err;
        const bool passed = scripted_play::run(*script, *platform_, {}, out, err) == scripted_play::kPassed;
        EXPECT_TRUE(passed) << err.str();
        return passed;
    }

    size_t warningsWith(const std::string& text) const {
        size_t count = 0;
        // Adds 1 for a line that has the text, however often it occurs there.
        for (const std::string& line : log_->warnings) count += line.find(text) != std::string::npos;
        return count;
    }

    // Must stay above path, which is initialised from it. Members are destroyed in reverse order,
    // so the disk also outlasts the app.
    FullDisk disk{GetParam()};
    std::string path = disk.file("save.db");
    AppDelegate app;
};

TEST_P(SaveFaultPlayTest, StartingOverOnAFullDiskPlaysTheNewGameAndTellsThePlayerOnce) {
    writeSavedGame(path);
    launch();
    ASSERT_TRUE(play(kToTitle));
    disk.fill();
    ASSERT_TRUE(play("press start\npress ok\nwait 0.1\n"));
    EXPECT_EQ(noticeText(), game_text::get(save_notice::kText)) << disk.kind();
    ASSERT_TRUE(play(kNewGame));
    EXPECT_EQ(noticeText(), "") << "the notice goes after a while";
    EXPECT_EQ(warningsWith("progress cannot be saved"), 1u);
    EXPECT_EQ(storedInt(path, "member"), 1) << "the old save is whole on disk";
    EXPECT_EQ(storedInt(path, "storyProgress"), 0);

    disk.empty();
    eng::saveStore().setInt("messageProgress", 302);
    EXPECT_TRUE(eng::saveStore().canSave());
    EXPECT_EQ(storedInt(path, "member"), 0) << "the new game reached the disk as soon as there was room";
    EXPECT_EQ(storedInt(path, "storyProgress"), 301);
    EXPECT_EQ(storedInt(path, "event304a"), 1);
}

TEST_P(SaveFaultPlayTest, AFirstLaunchOnAFullDiskPlaysTheNewGame) {
    // There is no earlier save here, so the test asks only that the game plays through and warns
    // once.
    launch();
    disk.fill();
    ASSERT_TRUE(play(std::string(kToTitle) + "press start\n" + kNewGame));
    EXPECT_EQ(warningsWith("progress cannot be saved"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveFaultPlayTest, testing::Values(FullDisk::Kind::Real, FullDisk::Kind::Injected),
                         [](const testing::TestParamInfo<FullDisk::Kind>& info) {
                             return info.param == FullDisk::Kind::Real ? "tmpfs" : "injected";
                         });

TEST_F(HeadlessGameTest, AReadOnlySaveIsContinuedWithTheNoticeShownAtLaunch) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeSavedGame(path);
    disk_faults::ReadOnly lock(path);
    eng::setSaveStore(eng::openSaveStore(path));
    AppDelegate app;
    platform_->launch(app);
    platform_->runFrames(2);
    EXPECT_EQ(noticeText(), game_text::get(save_notice::kText));
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse(
        "play.txt", "until scene EscapeTitleScene 2\nwait 0.2\npress continue\nuntil scene Escape1GameScene 3\n", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out, err;
    ASSERT_EQ(scripted_play::run(*script, *platform_, {}, out, err), scripted_play::kPassed) << err.str();
    EXPECT_FALSE(eng::saveStore().canSave());
    eng::setSaveStore(eng::openMemoryStore());
}

// A second copy of the game on a save the first one holds is told that the save is in use, not that
// the disk is full or the save read-only.
TEST_F(HeadlessGameTest, ASecondCopyIsToldThatTheSaveIsInUse) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeSavedGame(path);
    auto first = eng::openSaveStore(path);
    first->setInt("storyProgress", 1);
    eng::setSaveStore(eng::openSaveStore(path));
    AppDelegate app;
    platform_->launch(app);
    platform_->runFrames(2);
    EXPECT_EQ(noticeText(), game_text::get(save_notice::kInUseText));
    EXPECT_NE(std::string(save_notice::kInUseText), save_notice::kText);
    eng::setSaveStore(eng::openMemoryStore());
}

// The save deleted while the game runs: the next write saves it again, and the player is told once.
TEST_F(HeadlessGameTest, ASaveDeletedDuringPlayIsSavedAgainWithTheNoticeShownOnce) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeSavedGame(path);
    eng::setSaveStore(eng::openSaveStore(path));
    AppDelegate app;
    platform_->launch(app);
    platform_->runFrames(2);
    EXPECT_EQ(noticeText(), "");
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    eng::saveStore().setInt("storyProgress", 1);
    platform_->runFrames(1);
    EXPECT_EQ(noticeText(), game_text::get(save_notice::kRewrittenText));
    EXPECT_EQ(storedInt(path, "storyProgress"), 1);
    EXPECT_EQ(storedInt(path, "member"), 1);
    eng::setSaveStore(eng::openMemoryStore());
}

}  // namespace
