/*
 * Keeps the sound level and the mute flag as two save-store entries, written together in one
 * batch.
 */
#include "app/sound_setting.h"

#include <algorithm>

namespace sound_setting {

eng::Volume load(const eng::SaveStore& store) {
    eng::Volume volume;
    // A stored 15 loads as 10 and -3 as 0; save() writes the level unclamped.
    volume.level = std::clamp(store.getInt(kVolumeKey, eng::Volume::kLoudest), 0, eng::Volume::kLoudest);
    volume.muted = store.getBool(kMutedKey, false);
    return volume;
}

void save(eng::SaveStore& store, const eng::Volume& volume) {
    store.beginBatch();
    store.setInt(kVolumeKey, volume.level);
    store.setBool(kMutedKey, volume.muted);
    store.endBatch();
}

}  // namespace sound_setting
