/*
 * Checks how the asset folder is chosen from three paths: the program's own, its build folder and
 * the asset folder it was built with. The answer depends on what is on disk, so each test first
 * lays out real folders and files under a scratch root; the program itself is only a path and is
 * never created.
 */
#include "app/asset_location.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A scratch tree: an install prefix with or without its assets, and a build folder.
class AssetLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart.
        root_ = fs::temp_directory_path() / ("asset_location_test_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path assetsAt(const fs::path& dir) {
        fs::create_directories(dir / "story");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before find looks.
        std::ofstream(dir / "font_map.json") << "{}";
        std::ofstream(dir / "story" / "script.jsonl") << "";
        return dir;
    }
    fs::path root_;
};

TEST_F(AssetLocationTest, AnInstalledBinaryReadsTheAssetsBesideItsPrefix) {
    const fs::path installed = assetsAt(root_ / "usr" / "share" / "escape1");
    const fs::path source = assetsAt(root_ / "src" / "assets");
    // usr/bin/escape1 leads to usr/share/escape1. The source assets exist as well, so the result
    // shows a choice between two folders.
    asset_location::Found found = asset_location::find(root_ / "usr" / "bin" / "escape1", root_ / "build", source);
    ASSERT_TRUE(found.dir);
    EXPECT_EQ(fs::path(*found.dir), installed);
}

TEST_F(AssetLocationTest, ABinaryInItsBuildFolderReadsTheAssetsItWasBuiltWith) {
    const fs::path source = assetsAt(root_ / "src" / "assets");
    asset_location::Found found =
        asset_location::find(root_ / "build" / "debug" / "src" / "escape1", root_ / "build" / "debug", source);
    ASSERT_TRUE(found.dir);
    EXPECT_EQ(fs::path(*found.dir), source);
}

TEST_F(AssetLocationTest, AMovedBinaryFindsNothingAndSaysWhereItLooked) {
    const fs::path source = assetsAt(root_ / "src" / "assets");
    // Only a folder, not the files the game needs, is left of the install.
    fs::create_directories(root_ / "opt" / "share" / "escape1");
    asset_location::Found found =
        asset_location::find(root_ / "opt" / "bin" / "escape1", root_ / "build" / "debug", source);
    // The source assets are there, but a program outside the build folder does not get them.
    EXPECT_FALSE(found.dir);
    const std::string message = asset_location::notFoundMessage(found);
    EXPECT_NE(message.find((root_ / "opt" / "share" / "escape1").string()), std::string::npos) << message;
    EXPECT_NE(message.find("--assets"), std::string::npos) << message;
    // A folder merely named like the build folder's start is not inside it.
    EXPECT_FALSE(asset_location::find(root_ / "build" / "debug2" / "escape1", root_ / "build" / "debug", source).dir);
}

}  // namespace
