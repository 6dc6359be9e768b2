// The bundle's index stands for the files it lists, the disk for the rest, and a faulty line is named.
#include "engine/core/indexed_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

TEST(IndexedAssetReaderTest, TheIndexAnswersForItsFilesAndTheDiskForTheRest) {
    TempDir dir;
    std::ofstream(dir.path() / "file_index.tsv") << "pictures/logo.png\t89504e47\nsound/se.mp3\t\n"
                                                 << "no tab here\nbad/hex.png\tzz\n\npictures/en/a.png\t00ff\n";
    std::ofstream(dir.path() / "story.json") << "{}";
    const std::string root = dir.path().string();
    LogCapture log;
    eng::IndexedAssetReader reader(root, root + "/file_index.tsv");

    EXPECT_EQ(reader.read(root + "/pictures/logo.png", nullptr), std::string("\x89PNG"));
    // The length is given because the first byte is zero, where a plain literal would end.
    EXPECT_EQ(reader.read(root + "/pictures/en/../en/a.png", nullptr), std::string("\x00\xff", 2));
    EXPECT_TRUE(reader.exists(root + "/sound/se.mp3"));
    EXPECT_EQ(reader.read(root + "/sound/se.mp3", nullptr), "");
    EXPECT_TRUE(reader.exists(root + "/story.json"));
    EXPECT_EQ(reader.read(root + "/story.json", nullptr), "{}");
    EXPECT_FALSE(reader.exists(root + "/pictures/missing.png"));
    std::string error;
    EXPECT_FALSE(reader.read(root + "/pictures/missing.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(reader.exists(root + "/bad/hex.png"));

    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[0].find("file_index.tsv:3: "), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("file_index.tsv:4: "), std::string::npos) << log.warnings[1];
}

// A missing index costs one warning at construction and leaves a reader that goes to the disk.
TEST(IndexedAssetReaderTest, AnIndexThatCannotBeReadIsNamedAndTheDiskStillAnswers) {
    TempDir dir;
    std::ofstream(dir.path() / "story.json") << "{}";
    const std::string root = dir.path().string();
    LogCapture log;
    eng::IndexedAssetReader reader(root, root + "/file_index.tsv");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("file_index.tsv\" cannot be read"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(reader.read(root + "/story.json", nullptr), "{}");
}

}  // namespace
