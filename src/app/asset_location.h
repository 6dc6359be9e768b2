// Where the desktop game finds its files when no --assets is given: beside its own install prefix
// (PREFIX/bin/escape1 reads PREFIX/share/escape1), or, for a binary still in its build folder, the
// source tree's assets that it was built with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace asset_location {

// The folder under an install prefix that holds the assets ("share/escape1").
std::filesystem::path installedFolder(const std::filesystem::path& prefix);

// Whether `dir` holds the game's files (its font map and story script, which every build ships).
bool holdsAssets(const std::filesystem::path& dir);

struct Found {
    std::optional<std::string> dir;   // where the assets are; nothing when they were not found
    std::vector<std::string> looked;  // the folders tried, in order
};

// For the binary at `executable`: PREFIX/share/escape1 when the binary is PREFIX/bin/escape1; else,
// when the binary lies inside `buildDir`, `builtWith`. An empty `buildDir` or `builtWith` is not tried.
Found find(const std::filesystem::path& executable, const std::filesystem::path& buildDir,
           const std::filesystem::path& builtWith);

// find() for the running binary and the folders this build was made in.
Found findForThisBinary();

// What a player is told when the assets were not found: where the game looked, and how to point at them.
std::string notFoundMessage(const Found& found);

}  // namespace asset_location
