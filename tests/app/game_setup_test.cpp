/*
 * Loads the game's assets with a recording reader installed and checks that each data file was
 * read through it by its full path.
 */
#include "app/game_setup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "story/story_script.h"

namespace {

// The files on disk, with every read by path recorded, as a bundle's reader would see them.
class RecordingReader final : public eng::AssetReader {
public:
    bool exists(const std::string& path) const override { return eng::readWholeFile(path).has_value(); }
    std::optional<std::string> read(const std::string& path, std::string* error) const override {
        reads.push_back(path);
        return eng::readWholeFile(path, error);
    }
    // Mutable because read() is const in the interface yet has to log the path.
    mutable std::vector<std::string> reads;
};

TEST(GameSetupTest, TheGamesDataFilesAreReadThroughThePlatformsReader) {
    RecordingReader reader;
    eng::FileUtils::instance().setAssetReader(&reader);
    const std::string assets = game_setup::defaultAssetDir();
    game_setup::useAssets(assets);
    // The reader is a local variable, so the global pointer is cleared before it goes out of
    // scope.
    eng::FileUtils::instance().setAssetReader(nullptr);
    const std::vector<std::string> names = {"placeholder_sizes.tsv", "font_map.json", std::string(story::kStoryScriptFile)};
    for (const std::string& name : names) {
        const std::string path = assets + "/" + name;
        // Searches the log, so further reads, repeats and any order are accepted.
        EXPECT_NE(std::find(reader.reads.begin(), reader.reads.end(), path), reader.reads.end()) << path;
    }
}

}  // namespace
