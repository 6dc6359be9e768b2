/*
 * Checks the list of files that the engine looked for and did not find. Names get onto it either
 * through real texture and sound requests or directly through note(), and come back as a sorted
 * list for each kind or as summary lines. The list is shared by the whole process, so the fixture
 * resets the engine before and after each test. Nothing may be logged while names are collected.
 */
#include "engine/core/missing_files.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/file_utils.h"
#include "engine/render/texture_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace eng;
using eng::missing_files::Kind;

namespace {

class MissingFilesTest : public testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        writeFile(assets_.file("there.mp3"), "not really a sound");
        FileUtils::instance().setSearchPaths({assets_.path().string()});
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths({});
        resetEngine();
    }
    TempDir assets_;
};

// there.mp3 exists and must stay off the list, while the missing files are asked for three times
// and listed once.
TEST_F(MissingFilesTest, TheEngineNotesWhatItCannotFindOnceEachAndLogsNothing) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        TextureCache::instance().addImage("logo.png");
        TextureCache::instance().clear();  // asked for again, not only served from the cache
        Audio::instance().playEffect("se_button.mp3");
        Audio::instance().playEffect("there.mp3");
    }
    TextureCache::instance().addImage("background0.png");
    EXPECT_EQ(missing_files::list(Kind::Picture), (std::vector<std::string>{"background0.png", "logo.png"}));
    EXPECT_EQ(missing_files::list(Kind::Sound), (std::vector<std::string>{"se_button.mp3"}));
    EXPECT_EQ(log.warnings, std::vector<std::string>{}) << "the summary at the end names them";
    EXPECT_EQ(log.debug, std::vector<std::string>{}) << "the debug log is the game's";
}

// Three notes of two distinct names count as 2. A kind without entries gets no line, names are
// sorted, and pictures come before sounds although the sounds were noted first here.
TEST_F(MissingFilesTest, TheSummaryNamesEachFileOnceALinePerKind) {
    EXPECT_EQ(missing_files::summary(), std::vector<std::string>{});
    missing_files::note(Kind::Sound, "b.mp3");
    missing_files::note(Kind::Sound, "a.mp3");
    missing_files::note(Kind::Sound, "b.mp3");
    EXPECT_EQ(missing_files::summary(),
              (std::vector<std::string>{"missing sounds (2, played as silence): a.mp3 b.mp3"}));
    missing_files::note(Kind::Picture, "logo.png");
    EXPECT_EQ(missing_files::summary(),
              (std::vector<std::string>{"missing pictures (1, drawn as placeholders): logo.png",
                                        "missing sounds (2, played as silence): a.mp3 b.mp3"}));
}

TEST_F(MissingFilesTest, AResetOfTheEngineForgetsThem) {
    missing_files::note(Kind::Picture, "logo.png");
    resetEngine();
    EXPECT_EQ(missing_files::list(Kind::Picture), std::vector<std::string>{});
}

}  // namespace
