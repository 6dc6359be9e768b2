#include "engine/core/file_utils.h"

#include <gtest/gtest.h>

#include "support/asset_folder.h"

namespace {

using eng::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        assets.write("first/shared.txt", "first");
        assets.write("second/shared.txt", "second");
        assets.write("second/only_second.txt", "only");
        assets.write("first/fonts/a.ttf", "font");
        assets.write("secret.txt", "outside");
    }

    AssetFolder assets{{"first", "second"}};
};

TEST_F(FileUtilsTest, NamesResolveOverTheSearchPathsInOrder) {
    struct Case {
        std::string name;
        std::optional<std::string> contents;
    };
    const Case cases[] = {
        {"shared.txt", "first"},       // the first directory wins
        {"only_second.txt", "only"},   // later directories are searched too
        {"fonts/a.ttf", "font"},       // sub-folders of a search directory
        {"missing.txt", std::nullopt},
        {"", std::nullopt},
        {"../secret.txt", std::nullopt},          // may not leave the search directories
        {"fonts/../../secret.txt", std::nullopt},
        {"first", std::nullopt},                  // directories are not files
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::instance().readFile(c.name), c.contents) << "name \"" << c.name << "\"";
        EXPECT_EQ(FileUtils::instance().fullPathFor(c.name).empty(), !c.contents) << "name \"" << c.name << "\"";
    }
}

TEST_F(FileUtilsTest, AbsoluteNameIsUsedAsItIs) {
    std::string secret = assets.path("secret.txt");
    EXPECT_EQ(FileUtils::instance().fullPathFor(secret), secret);
    EXPECT_EQ(FileUtils::instance().readFile(secret), "outside");
    EXPECT_EQ(FileUtils::instance().fullPathFor(assets.path("nothing.txt")), "");
}

TEST_F(FileUtilsTest, AddedSearchPathComesAfterTheOthers) {
    assets.write("third/shared.txt", "third");
    assets.write("third/new.txt", "new");
    FileUtils::instance().addSearchPath(assets.path("third"));
    EXPECT_EQ(FileUtils::instance().readFile("shared.txt"), "first");
    EXPECT_EQ(FileUtils::instance().readFile("new.txt"), "new");
}

}  // namespace
