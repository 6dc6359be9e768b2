/*
 * Searches candidate folders for the game's assets and keeps a list of each folder tried, so that
 * a failed search can be explained. The path of the running binary decides which candidates apply,
 * with an install layout tried ahead of the build's own assets. Found carries both the result and
 * the list, and notFoundMessage() turns the list into text.
 */
#include "app/asset_location.h"

#include <algorithm>
#include <system_error>

#include "app/game_setup.h"
#include "story/story_script.h"

namespace asset_location {
namespace fs = std::filesystem;

namespace {

// Whether `path` is `dir` or lies below it (both made absolute and normal first).
bool inside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(path, ec);
    const fs::path b = fs::weakly_canonical(dir, ec);
    // Compares whole path components: dir holds path once all of dir is matched. So /a/b holds
    // /a/b/c but not /a/bc, which a string prefix test would accept.
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

}  // namespace

fs::path installedFolder(const fs::path& prefix) { return prefix / "share" / "escape1"; }

bool holdsAssets(const fs::path& dir) {
    // With an error code, a folder that cannot be read counts as lacking the files instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "font_map.json", ec) && fs::is_regular_file(dir / story::kStoryScriptFile, ec);
}

Found find(const fs::path& executable, const fs::path& buildDir, const fs::path& builtWith) {
    Found found;
    const fs::path binDir = executable.parent_path();
    // For /opt/bin/escape1 the prefix is /opt and the candidate /opt/share/escape1. Without assets
    // there, the search goes on to the build folder.
    if (binDir.filename() == "bin") {
        const fs::path installed = installedFolder(binDir.parent_path()).lexically_normal();
        found.looked.push_back(installed.string());
        if (holdsAssets(installed)) {
            found.dir = installed.string();
            return found;
        }
    }
    if (!buildDir.empty() && !builtWith.empty() && inside(executable, buildDir)) {
        found.looked.push_back(builtWith.string());
        if (holdsAssets(builtWith)) found.dir = builtWith.string();
    }
    return found;
}

Found findForThisBinary() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        // Without /proc the binary cannot place itself: the assets it was built with, if they are there.
        Found found;
        found.looked.push_back(game_setup::defaultAssetDir());
        if (holdsAssets(game_setup::defaultAssetDir())) found.dir = game_setup::defaultAssetDir();
        return found;
    }
#ifdef ESCAPE1_BUILD_DIR
    const fs::path buildDir = ESCAPE1_BUILD_DIR;
#else
    const fs::path buildDir;
#endif
    return asset_location::find(self, buildDir, game_setup::defaultAssetDir());
}

std::string notFoundMessage(const Found& found) {
    std::string where;
    for (const std::string& dir : found.looked) where += (where.empty() ? "" : ", then ") + dir;
    // The list is empty when neither candidate applied.
    if (where.empty()) where = "nowhere: the binary is neither in a bin/ folder of an install nor in its build folder";
    return "the game's files (pictures, sound, story) are not where this binary looks for them (" + where +
           "); install them with `cmake --install`, or point at them with --assets DIR";
}

}  // namespace asset_location
