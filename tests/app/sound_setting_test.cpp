// The desktop's volume setting in the save store: kept across a reopening, brought into range, and
// under keys that no key of the game uses.
#include "app/sound_setting.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "state/init_user_service.h"
#include "support/temp_dir.h"

namespace {

TEST(SoundSetting, IsKeptInTheSaveAcrossAReopening) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // The inner scope destroys this store before the same path is opened again below, so the
        // second load reads what reached the file and not memory left over from the save.
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path);
        EXPECT_EQ(sound_setting::load(*store), eng::Volume{}) << "a new save plays at full volume, not muted";
        sound_setting::save(*store, eng::Volume{4, true});
    }
    std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path);
    EXPECT_EQ(sound_setting::load(*store), (eng::Volume{4, true}));
    // Spells the key names out instead of using the constants, so renaming a key, which would
    // orphan settings already saved, fails here. The defaults -1 and false differ from the
    // expected values, so a missing key fails too.
    EXPECT_EQ(store->getInt("desktop:soundVolume", -1), 4);
    EXPECT_TRUE(store->getBool("desktop:soundMuted", false));
}

TEST(SoundSetting, ALevelOutOfRangeIsBroughtIntoIt) {
    std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore();
    // Writes the raw key, going round save(), so that load() itself has to bring 99 down to
    // kLoudest and, below, -5 up to 0.
    store->setInt(sound_setting::kVolumeKey, 99);
    EXPECT_EQ(sound_setting::load(*store).level, eng::Volume::kLoudest);
    store->setInt(sound_setting::kVolumeKey, -5);
    EXPECT_EQ(sound_setting::load(*store).level, 0);
}

TEST(SoundSetting, SharesNoKeyWithANewGameAndLeavesItsKeysAlone) {
    eng::setSaveStore(eng::openMemoryStore());
    sound_setting::save(eng::saveStore(), eng::Volume{3, true});
    InitUserService::create()->UserFirstInit();
    for (const eng::StoreEntry& entry : eng::saveStore().dump()) {
        // The colon of the "desktop:" prefix is what keeps the two sets of keys apart.
        if (entry.key != sound_setting::kVolumeKey && entry.key != sound_setting::kMutedKey) {
            EXPECT_EQ(entry.key.find(':'), std::string::npos) << entry.key;
        }
    }
    EXPECT_EQ(sound_setting::load(eng::saveStore()), (eng::Volume{3, true})) << "a new game keeps the player's volume";
    eng::AutoreleasePool::current().drain();
    // The store is global, so a fresh one keeps these values from later tests.
    eng::setSaveStore(eng::openMemoryStore());
}

}  // namespace
