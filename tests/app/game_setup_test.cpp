#include "app/game_setup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "story/loaded_script.h"
#include "story/story_script.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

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

// The story's files are read only when a story first asks for its script (the page has them after
// its first frame), and then through the platform's reader too.
TEST(GameSetupTest, TheGamesDataFilesAreReadThroughThePlatformsReader) {
    RecordingReader reader;
    eng::FileUtils::instance().setAssetReader(&reader);
    const std::string assets = game_setup::defaultAssetDir();
    game_setup::useAssets(assets);
    const auto wasRead = [&](std::string_view name) {
        const std::string path = assets + "/" + std::string(name);
        return std::find(reader.reads.begin(), reader.reads.end(), path) != reader.reads.end();
    };
    for (const char* name : {"placeholder_sizes.tsv", "font_map.json"}) EXPECT_TRUE(wasRead(name)) << name;
    for (std::string_view name : {story::kStoryScriptFile, story::kEnglishStoryScriptFile})
        EXPECT_FALSE(wasRead(name)) << name << ": read before a story asked";
    EXPECT_FALSE(story::script().empty());
    eng::FileUtils::instance().setAssetReader(nullptr);
    for (std::string_view name : {story::kStoryScriptFile, story::kEnglishStoryScriptFile})
        EXPECT_TRUE(wasRead(name)) << name;
}

// The script is parsed when a story first asks for it: its faults are told then, once, and a script
// set since start stands.
TEST(GameSetupTest, TheStoryScriptIsParsedWhenFirstAskedAndItsFaultsToldThen) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir.path() / "story");
    fs::copy_file(fs::path(game_setup::defaultAssetDir()) / story::kStoryScriptFile, dir.path() / story::kStoryScriptFile);
    std::ofstream(dir.path() / story::kStoryScriptFile, std::ios::app) << "not a row\n";
    LogCapture log;
    game_setup::useAssets(dir.path().string());
    auto told = [&log] {
        return std::count_if(log.warnings.begin(), log.warnings.end(),
                             [](const std::string& w) { return w.find("script.jsonl:") != std::string::npos; });
    };
    EXPECT_EQ(told(), 0) << "nothing parsed before a story asks";
    EXPECT_TRUE(story::script().empty()) << "a faulty script shows empty texts";
    EXPECT_EQ(told(), 1);
    story::script();
    EXPECT_EQ(told(), 1) << "parsed once";

    game_setup::useAssets(dir.path().string());
    story::setScript(game_setup::loadStory(game_setup::defaultAssetDir()));
    EXPECT_EQ(story::script().pageStep(304, 2).speaker, "拓绿") << "a script set since start stands";
    EXPECT_EQ(told(), 1);
    game_setup::useAssets(game_setup::defaultAssetDir());
    story::script();
}

}  // namespace
