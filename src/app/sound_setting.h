// The desktop player's volume and mute, kept in the save store beside the game's progress under keys
// of its own: "desktop:soundVolume" (int, 0 to 10, default 10) and "desktop:soundMuted" (bool,
// default false). The colon keeps them apart from every key of the game, whose names are plain
// identifiers, and out of the way of scripted play's dotted field paths.
#pragma once

#include "engine/audio/audio.h"
#include "engine/store/save_store.h"

namespace sound_setting {

inline constexpr const char* kVolumeKey = "desktop:soundVolume";
inline constexpr const char* kMutedKey = "desktop:soundMuted";

// The stored setting; a level outside 0 to 10 is brought inside it.
eng::Volume load(const eng::SaveStore& store);
void save(eng::SaveStore& store, const eng::Volume& volume);

}  // namespace sound_setting
