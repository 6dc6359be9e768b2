// The window's place and fullscreen in the save store: kept across a reopening, a size out of range
// is none, and the keys are apart from the game's.
#include "app/window_setting.h"

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/temp_dir.h"

namespace {

TEST(WindowSetting, ThePlaceAndFullscreenAreKeptAcrossAReopening) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // The end of this block destroys the first store, so what is read after it has to come
        // from the file.
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path);
        EXPECT_FALSE(window_setting::load(*store)) << "a new save has no place: the window opens centred";
        EXPECT_FALSE(window_setting::fullscreen(*store));
        // The x of -20 must come back unchanged: a negative position is still a place, unlike a
        // negative size.
        window_setting::save(*store, {-20, 30, 700, 420});
        window_setting::setFullscreen(*store, true);
    }
    std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path);
    EXPECT_EQ(window_setting::load(*store), (window_setting::Place{-20, 30, 700, 420}));
    EXPECT_TRUE(window_setting::fullscreen(*store));
    EXPECT_EQ(store->getInt("desktop:windowWidth", 0), 700);
    EXPECT_TRUE(store->getBool("settings:fullscreen", false));
}

TEST(WindowSetting, ASizeOutsideWhatTheCommandLineTakesIsNoPlace) {
    // The bounds 64 and 16384 are themselves kept, while 63 and 16385 are not. One bad side is
    // enough: 854x0 fails by its height alone.
    const struct {
        int width, height;
        bool kept;
    } cases[] = {{64, 64, true}, {16384, 16384, true}, {63, 480, false}, {854, 0, false}, {16385, 480, false}, {-854, 480, false}};
    for (const auto& c : cases) {
        // A new store for each case, so that a place kept by an earlier one cannot be loaded here.
        std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore();
        window_setting::save(*store, {0, 0, c.width, c.height});
        EXPECT_EQ(window_setting::load(*store).has_value(), c.kept) << c.width << "x" << c.height;
    }
}

}  // namespace
