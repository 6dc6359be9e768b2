// Everything the game needs before its first scene, the same for the window and for scripted play:
// the asset search path, the placeholder table, the font map and the save store.
#pragma once

#include <string>

namespace game_setup {

// The assets the game was built with, when no --assets is given.
std::string defaultAssetDir();

// Points the engine at the assets; problems with the data files are logged and the game goes on.
void useAssets(const std::string& assetDir);

// Opens the save store at `path` and makes it the game's.
void openSave(const std::string& path);
// Closes the save store cleanly.
void closeSave();

}  // namespace game_setup
