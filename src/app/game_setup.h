// Everything the game needs before its first scene, the same for the window and for scripted play:
// the asset search path, the placeholder table, the font map, the text tables and the story script.
#pragma once

#include <string>
#include <vector>

#include "story/story_script.h"

namespace game_setup {

// Pixels per point of the shipped pictures (assets/pictures, made by tools/art/render.py).
inline constexpr float kPicturePixelsPerPoint = 2.0f;

// The assets the game was built with, when no --assets is given.
std::string defaultAssetDir();

// Points the engine at the assets and reads the story script, parsed when story::script() is first
// called; problems with the data files are logged (the script's when it is parsed) and the game goes on.
void useAssets(const std::string& assetDir);

// The asset search path for the language in use (pictures/en first in English), over the assets
// useAssets was given.
void useLanguage();
// From now on each change of language calls useLanguage (the launch calls it: a reset of the engine
// drops its observers).
void followLanguage();

// The story script under `assetDir`; each of its faults is logged as a warning, and a script that
// failed to load comes back empty, so the story shows blank texts.
story::StoryScript loadStory(const std::string& assetDir);
// The English story over `chinese`: each row the English script lacks or holds wrongly keeps the
// Chinese text; `faults` gets a message for each (and one for a file that cannot be read).
story::StoryScript loadEnglishStory(const std::string& assetDir, const story::StoryScript& chinese,
                                    std::vector<std::string>& faults);

}  // namespace game_setup
