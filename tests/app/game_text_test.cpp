/*
 * Checks how texts are looked up by key in one JSON table for each language: when a table is read,
 * when the other language steps in, and which warnings are told. Each test writes small tables
 * into a directory of its own, loads it and asks for texts, with LogCapture collecting the
 * warnings. The language in use is shared by the whole process, so the fixture sets it back after
 * every test.
 */
#include "app/game_text.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/notification_center.h"
#include "engine/core/ref.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

class GameTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("game_text_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "text");
    }
    void TearDown() override {
        // The language outlives a test, and the tests here count on starting in Chinese.
        game_text::set(game_text::Language::Zh);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& content) {
        // The temporary stream replaces the old content and is closed at the end of this
        // statement, so the file is complete before the next lookup reads it.
        std::ofstream(dir_ / "text" / name) << content;
    }
    fs::path dir_;
};

TEST_F(GameTextTest, TextsComeFromTheLanguageInUseAndFallBackToTheOtherWithOneWarning) {
    write("zh.json", R"({"title.start": "开始", "only.zh": "只有中文"})");
    write("en.json", R"({"title.start": "Start", "only.en": "English only"})");
    LogCapture log;
    game_text::load(dir_.string());
    EXPECT_EQ(game_text::get("title.start"), "开始");
    game_text::set(game_text::Language::En);
    EXPECT_EQ(game_text::get("title.start"), "Start");
    EXPECT_EQ(game_text::get("only.zh"), "只有中文");
    // Asked a second time on purpose: the fallback text comes again, but the two warnings counted
    // below leave no room for a repeat.
    EXPECT_EQ(game_text::get("only.zh"), "只有中文");
    // A key that is in neither table comes back as its own text.
    EXPECT_EQ(game_text::get("nowhere.at.all"), "nowhere.at.all");
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("\"only.zh\""), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("\"nowhere.at.all\""), std::string::npos) << log.warnings[1];
}

TEST_F(GameTextTest, AFaultyTableIsNamedAndItsGoodTextsKept) {
    write("zh.json", R"({"a": "甲", "b": 2})");
    write("en.json", "not json");
    LogCapture log;
    game_text::load(dir_.string());
    EXPECT_EQ(game_text::get("a"), "甲");
    game_text::set(game_text::Language::En);
    EXPECT_EQ(game_text::get("a"), "甲");
    // The three are the entry "b", which is no string, then the English file, which is not JSON,
    // then the key "a", which has no English form. The good entry "a" survives the fault beside
    // it.
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[0].find("zh.json: the text of \"b\""), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("en.json: not a JSON object"), std::string::npos) << log.warnings[1];
}

// A table is read when a text of its language is first asked for, and its faults are told then; the
// other language's table only when a key is missing and the fallback is taken.
TEST_F(GameTextTest, ATableIsReadWhenATextOfItsLanguageIsFirstAskedFor) {
    LogCapture log;
    game_text::load(dir_.string());
    // Written only after load, so load itself cannot have read the tables: it would have found no
    // files and told so.
    write("zh.json", R"({"a": "甲", "b": 2})");
    write("en.json", "not json");
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(game_text::get("a"), "甲");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("zh.json: the text of \"b\""), std::string::npos) << log.warnings[0];
    // Changes the file behind a table already read; the old text must still come back.
    write("zh.json", R"({"a": "乙"})");
    EXPECT_EQ(game_text::get("a"), "甲") << "a table is read once";
    game_text::set(game_text::Language::En);
    EXPECT_EQ(log.warnings.size(), 1u) << "changing the language reads nothing";
    EXPECT_EQ(game_text::get("a"), "甲");
    // The first English lookup adds two warnings to the one before: its table is faulty, and "a"
    // falls back to Chinese.
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[1].find("en.json: not a JSON object"), std::string::npos) << log.warnings[1];
    EXPECT_NE(log.warnings[2].find("\"a\" has no en form"), std::string::npos) << log.warnings[2];
}

TEST_F(GameTextTest, TheOtherTableIsReadOnlyWhenTheFallbackIsTaken) {
    // No Chinese table is written, so any attempt to read it shows up as a warning. A key found in
    // English must cause none; the missing key below does.
    write("en.json", R"({"title.start": "Start"})");
    LogCapture log;
    game_text::load(dir_.string());
    game_text::set(game_text::Language::En);
    EXPECT_EQ(game_text::get("title.start"), "Start");
    EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
    EXPECT_EQ(game_text::get("only.zh"), "only.zh");
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("/text/zh.json: cannot open"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("\"only.zh\" is in no language"), std::string::npos) << log.warnings[1];
}

TEST_F(GameTextTest, LoadingAgainForgetsWhatWasRead) {
    write("zh.json", R"({"a": "甲"})");
    game_text::load(dir_.string());
    EXPECT_EQ(game_text::get("a"), "甲");
    write("zh.json", R"({"a": "乙"})");
    // The same directory is loaded again, and that alone must drop the table already read.
    game_text::load(dir_.string());
    EXPECT_EQ(game_text::get("a"), "乙");
}

TEST_F(GameTextTest, AChangeOfLanguageIsPostedOnlyWhenItChanges) {
    eng::Ref observer;
    int posts = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // ends. TearDown sets the language back to Chinese, which posts again, and by then the counter
    // would be gone.
    eng::NotificationCenter::instance().addObserver(&observer, game_text::kLanguageChanged, [&] { ++posts; });
    // Chinese is already in use, so this posts nothing. The next line makes the one real change,
    // and the repeat after it is silent again.
    game_text::set(game_text::Language::Zh);
    game_text::set(game_text::Language::En);
    game_text::set(game_text::Language::En);
    eng::NotificationCenter::instance().removeAllObservers(&observer);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(game_text::fromCode("en"), game_text::Language::En);
    EXPECT_EQ(game_text::fromCode("zh"), game_text::Language::Zh);
    // An unknown code gives no language rather than a default, which leaves the choice to the
    // caller.
    EXPECT_EQ(game_text::fromCode("fr"), std::nullopt);
}

}  // namespace
