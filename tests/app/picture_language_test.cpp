// Pictures with words: in English the picture of pictures/en is found before the shared one, a
// change of language makes the next screen read the other, and every listed picture has both forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/game_text.h"
#include "engine/core/file_utils.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/render/texture_cache.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The search paths and the language are shared by the whole process, so the fixture saves the
// paths, works in a temporary folder and puts both back; a test that left them changed would alter
// the ones after it.
class PictureLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::instance().searchPaths();
        for (const char* folder : {"pictures/en", "sound"}) fs::create_directories(dir_.path() / folder);
        // The files hold plain text, so the tests compare paths and texture identity and never
        // pixels.
        std::ofstream(dir_.path() / "pictures" / "logo.png") << "shared";
        std::ofstream(dir_.path() / "pictures" / "en" / "logo.png") << "english";
        std::ofstream(dir_.path() / "pictures" / "bg3-2.png") << "no words";
    }
    void TearDown() override {
        // The order matters: a change of language can move the search paths, so the saved paths
        // are restored last. Between the two, the director is reset and the pool drained, so that
        // this test's nodes do not live on into the next.
        game_text::set(game_text::Language::Zh);
        eng::Director::instance().reset();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::instance().setSearchPaths(saved_);
    }
    std::string found(const std::string& name) {
        return fs::relative(eng::FileUtils::instance().fullPathFor(name), dir_.path()).string();
    }
    TempDir dir_;
    std::vector<std::string> saved_;
};

TEST_F(PictureLanguageTest, EnglishFindsItsOwnPictureFirstAndTheSharedOneOtherwise) {
    game_setup::useAssets(dir_.path().string());
    game_setup::followLanguage();
    // Expects Chinese to be the language at the start, which TearDown() sets again after each
    // test.
    EXPECT_EQ(found("logo.png"), "pictures/logo.png");
    eng::Scene* screen = eng::Scene::create();
    eng::Director::instance().runWithScene(screen);
    eng::Sprite* logo = eng::Sprite::create("logo.png");
    eng::Sprite* room = eng::Sprite::create("bg3-2.png");
    screen->addChild(logo, 1);
    screen->addChild(room, 0);
    eng::Texture2D* chinese = logo->texture();
    eng::Texture2D* wordless = room->texture();

    game_text::set(game_text::Language::En);
    EXPECT_EQ(found("logo.png"), "pictures/en/logo.png");
    EXPECT_EQ(found("bg3-2.png"), "pictures/bg3-2.png");
    EXPECT_NE(logo->texture(), chinese) << "the screen that shows takes the English picture at once";
    // The cache must hand out the very texture the sprite switched to, so a screen made later
    // shares it and does not bring back the Chinese one.
    EXPECT_EQ(eng::TextureCache::instance().addImage("logo.png"), logo->texture());
    EXPECT_EQ(room->texture(), wordless) << "a picture without words stays as it is";

    game_text::set(game_text::Language::Zh);
    EXPECT_EQ(found("logo.png"), "pictures/logo.png");
}

// The art's list of pictures that carry words, each with its English form beside the shared one.
TEST(PicturesWithWordsTest, EveryListedPictureHasBothForms) {
    // The list is optional, so a tree without it skips the test. Once it is there, it must name at
    // least one picture, or a list of blanks and '#' lines would pass without checking anything.
    const fs::path root = ESCAPE1_SOURCE_DIR;
    std::ifstream list(root / "tools/art/pictures_with_words.txt");
    if (!list) GTEST_SKIP() << "no tools/art/pictures_with_words.txt: the art ships it with the English pictures";
    int listed = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name.starts_with('#')) continue;
        ++listed;
        EXPECT_TRUE(fs::is_regular_file(root / "assets/pictures" / name)) << name << " has no shared form";
        EXPECT_TRUE(fs::is_regular_file(root / "assets/pictures/en" / name)) << name << " has no English form";
    }
    EXPECT_GT(listed, 0);
    // The reverse check: a picture in the English folder that the list forgot is not seen by the
    // loop above, yet it too needs a shared form for Chinese to find.
    for (const auto& entry : fs::directory_iterator(root / "assets/pictures/en"))
        EXPECT_TRUE(fs::is_regular_file(root / "assets/pictures" / entry.path().filename()))
            << entry.path().filename() << " is English only";
}

}  // namespace
