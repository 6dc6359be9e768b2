#include "app/game_setup.h"

#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/game_text.h"
#include "engine/core/file_utils.h"
#include "engine/core/notification_center.h"
#include "engine/core/ref.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/core/log.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "story/loaded_script.h"

namespace game_setup {

std::string defaultAssetDir() {
#ifdef ESCAPE1_ASSET_DIR
    return ESCAPE1_ASSET_DIR;
#else
    return "assets";
#endif
}

namespace {

// The music and effects, and the shipped pictures, lie in folders of their own; the game names them
// without it. In English a picture with words is found in pictures/en before the shared one.
std::vector<std::string> searchPaths(const std::string& assetDir, game_text::Language language) {
    std::vector<std::string> paths = {assetDir};
    if (language == game_text::Language::En) paths.push_back(assetDir + "/pictures/en");
    paths.insert(paths.end(), {assetDir + "/pictures", assetDir + "/sound"});
    return paths;
}

// Each sprite under `node` that shows one of `names` reads it again.
void reshow(eng::Node& node, const std::set<std::string>& names) {
    auto* sprite = dynamic_cast<eng::Sprite*>(&node);
    if (sprite && sprite->texture() && names.contains(sprite->texture()->name())) {
        const std::string name = sprite->texture()->name();
        sprite->setTexture(name);
    }
    for (const auto& child : node.children()) reshow(*child, names);
}

// The pictures of the language folder: the cache forgets them and what shows reads them again, so
// that the screens take the pictures of the new language at once.
void reshowPicturesWithWords(const std::string& assetDir) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir + "/pictures/en", error))
        names.insert(entry.path().filename().string());
    for (const std::string& name : names) eng::TextureCache::instance().forget(name);
    for (const auto& scene : eng::Director::instance().sceneStack()) reshow(*scene, names);
}

// A story file as read: its text, or why it could not be read.
struct StoryFile {
    std::string name;
    std::optional<std::string> content;
    std::string reason;
};

StoryFile readStoryFile(const std::filesystem::path& file) {
    StoryFile read{file.string(), std::nullopt, {}};
    read.content = eng::FileUtils::instance().readAsset(read.name, &read.reason);
    return read;
}

story::StoryScript storyFrom(const StoryFile& file) {
    story::StoryScriptLoad load = file.content ? story::parseStoryScript(*file.content, file.name)
                                               : story::StoryScriptLoad{{}, {file.name + ": cannot open: " + file.reason}};
    for (const std::string& error : load.errors) eng::log::warning("%s", error.c_str());
    if (!load.ok()) eng::log::warning("the story shows empty texts: its script did not load");
    return std::move(load.script);
}

story::StoryScript englishStoryFrom(const StoryFile& file, const story::StoryScript& chinese,
                                    std::vector<std::string>& faults) {
    story::StoryScriptLoad load = file.content ? story::parseTranslatedStoryScript(*file.content, file.name)
                                               : story::StoryScriptLoad{{}, {file.name + ": cannot open: " + file.reason}};
    faults = std::move(load.errors);
    if (load.script.empty()) {
        if (faults.empty()) faults.push_back(file.name + ": no English story");
        faults.back() += " (the Chinese story shows)";
        return chinese;
    }
    std::vector<std::string> missing;
    story::StoryScript english = story::withTranslation(chinese, load.script, missing);
    for (const std::string& row : missing) faults.push_back(file.name + ": " + row + " has no English text: the Chinese one shows");
    return english;
}

std::string& assetsInUse() {
    static std::string dir;
    return dir;
}

}  // namespace

void useLanguage() {
    eng::FileUtils::instance().setSearchPaths(searchPaths(assetsInUse(), game_text::current()));
    reshowPicturesWithWords(assetsInUse());
}

void followLanguage() {
    static eng::Ref observer;
    eng::NotificationCenter::instance().removeAllObservers(&observer);
    eng::NotificationCenter::instance().addObserver(&observer, game_text::kLanguageChanged, [] { useLanguage(); });
}

void useAssets(const std::string& assetDir) {
    assetsInUse() = assetDir;
    useLanguage();
    // The pictures are made at twice their size in the game.
    eng::TextureCache::instance().setPixelsPerPoint(kPicturePixelsPerPoint);
    std::string error;
    if (!eng::TextureCache::instance().loadPlaceholderTable(assetDir + "/placeholder_sizes.tsv", error))
        eng::log::warning("%s (placeholders of missing pictures fall back to 100 x 100)", error.c_str());
    if (!eng::FontMap::instance().load(assetDir + "/font_map.json", error))
        eng::log::warning("%s (labels use the first installed font found)", error.c_str());
    game_text::load(assetDir);
    // The story's files are read and parsed when a story first asks for its script: the title does
    // not, parsing is a tenth of the browser's start, and the page downloads them after its first frame.
    story::setScriptSource([assetDir] {
        const StoryFile chinese = readStoryFile(std::filesystem::path(assetDir) / story::kStoryScriptFile);
        const StoryFile english = readStoryFile(std::filesystem::path(assetDir) / story::kEnglishStoryScriptFile);
        story::StoryScript zh = storyFrom(chinese);
        std::vector<std::string> faults;
        story::StoryScript en = englishStoryFrom(english, zh, faults);
        story::setScript(game_text::Language::En, std::move(en), std::move(faults));
        story::setScript(std::move(zh));
    });
}

story::StoryScript loadStory(const std::string& assetDir) {
    return storyFrom(readStoryFile(std::filesystem::path(assetDir) / story::kStoryScriptFile));
}

story::StoryScript loadEnglishStory(const std::string& assetDir, const story::StoryScript& chinese,
                                    std::vector<std::string>& faults) {
    return englishStoryFrom(readStoryFile(std::filesystem::path(assetDir) / story::kEnglishStoryScriptFile), chinese, faults);
}

}  // namespace game_setup
