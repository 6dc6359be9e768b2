/*
 * Checks how names become paths and how files are read, first on real folders and then through a
 * replaceable reader. A relative name is tried against the search paths in order and may not climb
 * out of them, while an absolute name is taken as given. Whole-file reads are checked for their
 * size limit and for refusing whatever is not a regular file. The last tests register an in-memory
 * bundle with the FileUtils singleton and use its list of reads to see which lookups reach it.
 */
#include "engine/core/file_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/asset_folder.h"

namespace {

using eng::FileUtils;

// shared.txt is in both search folders with different contents, so the text read tells which one
// was used. secret.txt lies beside the folders, outside the search paths.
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
        // Empty means the name must not resolve: readFile gives nothing and fullPathFor gives an
        // empty string.
        std::optional<std::string> contents;
    };
    // Both names with ".." lead to the existing secret.txt: first/fonts/../../secret.txt is the
    // file next to first. They are therefore refused for leaving the folder, not for want of a
    // file.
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

// The ban on leaving the search folders covers relative names only, so the same secret.txt can be
// read by its absolute path. An absolute path with no file behind it still gives an empty string.
TEST_F(FileUtilsTest, AbsoluteNameIsUsedAsItIs) {
    std::string secret = assets.path("secret.txt");
    EXPECT_EQ(FileUtils::instance().fullPathFor(secret), secret);
    EXPECT_EQ(FileUtils::instance().readFile(secret), "outside");
    EXPECT_EQ(FileUtils::instance().fullPathFor(assets.path("nothing.txt")), "");
}

// The added folder has one name that clashes and one that is new, which shows both that it is
// searched and that it is searched last.
TEST_F(FileUtilsTest, AddedSearchPathComesAfterTheOthers) {
    assets.write("third/shared.txt", "third");
    assets.write("third/new.txt", "new");
    FileUtils::instance().addSearchPath(assets.path("third"));
    EXPECT_EQ(FileUtils::instance().readFile("shared.txt"), "first");
    EXPECT_EQ(FileUtils::instance().readFile("new.txt"), "new");
}

// Whole-file reads take regular files only, up to a limit, and never wait on what they open.
TEST_F(FileUtilsTest, WholeFileReadsTakeRegularFilesUpToALimit) {
    assets.write("small.txt", "four");
    assets.write("empty.txt", "");
    assets.write("big.txt", std::string(10000, 'b'));
    std::filesystem::create_directories(assets.path("folder"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(assets.path("fifo").c_str(), 0600), 0);
    // The link shows that the kind of the target is what counts, not that of the link.
    ASSERT_EQ(symlink(assets.path("fifo").c_str(), assets.path("link-to-fifo").c_str()), 0);
    struct Case {
        std::string path;
        size_t limit;
        std::optional<std::string> bytes;
        const char* reason;  // part of the error for a refused read
    };
    // The limit is inclusive: 10000 bytes pass with a limit of 10000 and fail with 9999. An empty
    // file is a successful read of an empty string, not a failure. /dev/zero has no end, and
    // /dev/null would look like an empty file if its type were not checked.
    const Case cases[] = {
        {assets.path("small.txt"), 4, "four", ""},
        {assets.path("empty.txt"), 4, "", ""},
        {assets.path("big.txt"), 10000, std::string(10000, 'b'), ""},
        {assets.path("big.txt"), 9999, std::nullopt, "larger than 9999 bytes"},
        {assets.path("missing.txt"), 100, std::nullopt, "No such file"},
        {assets.path("folder"), 100, std::nullopt, "it is a folder"},
        {assets.path("fifo"), 100, std::nullopt, "not a regular file"},
        {assets.path("link-to-fifo"), 100, std::nullopt, "not a regular file"},
        {"/dev/zero", eng::kMaxFileBytes, std::nullopt, "not a regular file"},
        {"/dev/null", eng::kMaxFileBytes, std::nullopt, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(eng::readWholeFile(c.path, &error, c.limit), c.bytes) << c.path;
        if (!c.bytes) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        }
    }
}

}  // namespace

namespace {

// A bundle in memory: paths to contents, every read recorded.
class BundleReader final : public eng::AssetReader {
public:
    bool exists(const std::string& path) const override { return files.count(path) > 0; }
    // Failed reads are recorded too, and error may be null. The list is mutable because this
    // method is const.
    std::optional<std::string> read(const std::string& path, std::string* error) const override {
        reads.push_back(path);
        auto it = files.find(path);
        if (it != files.end()) return it->second;
        if (error) *error = "not in the bundle";
        return std::nullopt;
    }

    std::map<std::string, std::string> files;
    mutable std::vector<std::string> reads;
};

class AssetReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Search paths and reader belong to a singleton, so the old paths are saved here and
        // restored in TearDown. The reader is also cleared there, before bundle is destroyed.
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({"/bundle", "/bundle/pictures"});
        FileUtils::instance().setAssetReader(&bundle);
    }
    void TearDown() override {
        FileUtils::instance().setAssetReader(nullptr);
        FileUtils::instance().setSearchPaths(saved_);
    }

    BundleReader bundle;
    std::vector<std::string> saved_;
};

TEST_F(AssetReaderTest, FilesAreFoundAndReadThroughTheRegisteredReader) {
    bundle.files = {{"/bundle/pictures/a.png", "picture"}, {"/bundle/story.json", "story"}};
    EXPECT_EQ(FileUtils::instance().fullPathFor("a.png"), "/bundle/pictures/a.png");
    EXPECT_EQ(FileUtils::instance().readFile("a.png"), "picture");
    // This name is missing from the reads checked below, so a failed search ends at exists()
    // without trying to read.
    EXPECT_EQ(FileUtils::instance().readFile("missing.png"), std::nullopt);
    std::string error;
    // readAsset takes a full path and hands it to the reader without a search, so here even the
    // missing file counts as a read and the reader's own error text comes back.
    EXPECT_EQ(FileUtils::instance().readAsset("/bundle/story.json", &error), "story");
    EXPECT_EQ(FileUtils::instance().readAsset("/bundle/none.json", &error), std::nullopt);
    EXPECT_EQ(error, "not in the bundle");
    EXPECT_EQ(bundle.reads, (std::vector<std::string>{"/bundle/pictures/a.png", "/bundle/story.json", "/bundle/none.json"}));
}

// The fixture has already registered the bundle, so passing null must undo that. The empty list of
// reads confirms that it is no longer asked.
TEST_F(AssetReaderTest, WithoutAReaderFilesComeFromTheDisk) {
    FileUtils::instance().setAssetReader(nullptr);
    AssetFolder disk{{"first"}};
    disk.write("first/on_disk.txt", "disk");
    EXPECT_EQ(FileUtils::instance().readFile("on_disk.txt"), "disk");
    EXPECT_TRUE(bundle.reads.empty());
}

}  // namespace
