#include "app/game_setup.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "engine/store/save_store.h"

namespace game_setup {

std::string defaultAssetDir() {
#ifdef ESCAPE1_ASSET_DIR
    return ESCAPE1_ASSET_DIR;
#else
    return "assets";
#endif
}

void useAssets(const std::string& assetDir) {
    eng::FileUtils::instance().setSearchPaths({assetDir});
    std::string error;
    if (!eng::TextureCache::instance().loadPlaceholderTable(assetDir + "/placeholder_sizes.tsv", error))
        eng::log::warning("%s (placeholders of missing pictures fall back to 100 x 100)", error.c_str());
    if (!eng::FontMap::instance().load(assetDir + "/font_map.json", error))
        eng::log::warning("%s (labels use the first installed font found)", error.c_str());
}

void openSave(const std::string& path) { eng::setSaveStore(eng::openSaveStore(path)); }

void closeSave() { eng::saveStore().close(); }

}  // namespace game_setup
