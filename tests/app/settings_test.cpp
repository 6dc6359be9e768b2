// The settings: kept under their own keys, a missing or bad value playing as designed, the
// desktop's old volume carried over; the settings screen from the title and the sub menu, each
// change kept and in effect at once; the text speed and auto-advance on the virtual clock.
#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/game_state.h"
#include "app/game_text.h"
#include "app/settings_layer.h"
#include "engine/audio/audio.h"
#include "engine/store/save_store.h"
#include "launch_test.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"
#include "story/story_pacing.h"
#include "support/script_in_process.h"
#include "support/store_value.h"

namespace {

using settings::Settings;
using settings::TextSpeed;

// The first store is reused from step to step, so the old volume written here is still in it when
// the chosen settings are saved further down.
TEST(SettingsStore, AMissingOrBadSettingIsTheDesignedOneAndTheDesktopVolumeCarriesOver) {
    std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore();
    EXPECT_EQ(settings::load(*store), Settings{}) << "full volume, normal speed, no auto-advance, skipping allowed";
    // One old value fills both volumes, since the store holds neither volume key of the settings
    // yet.
    store->setInt("desktop:soundVolume", 6);
    Settings carried = settings::load(*store);
    EXPECT_EQ(carried.musicVolume, 6);
    EXPECT_EQ(carried.effectsVolume, 6);
    // Each row breaks one key: a volume one above the range 0 to 10 and one below it, a speed that
    // is not among the stored names, an auto-advance out of range, and a string where a number
    // belongs.
    const struct {
        const char* key;
        eng::StoreValue value;
    } bad[] = {{"settings:musicVolume", 11}, {"settings:effectsVolume", -1}, {"settings:textSpeed", std::string("fast")},
               {"settings:autoAdvance", 7}, {"settings:musicVolume", std::string("loud")}};
    // A fresh store for each row keeps one bad value from hiding behind another. The volumes are
    // only held to their range, so the test does not fix which value inside it replaces a bad one.
    for (const auto& c : bad) {
        std::unique_ptr<eng::SaveStore> fresh = eng::openMemoryStore();
        setStoreValue(*fresh, c.key, c.value);
        const Settings s = settings::load(*fresh);
        EXPECT_EQ(s.textSpeed, TextSpeed::Normal) << c.key;
        EXPECT_EQ(s.autoAdvance, 0) << c.key;
        EXPECT_GE(s.musicVolume, 0);
        EXPECT_LE(s.musicVolume, 10);
        EXPECT_GE(s.effectsVolume, 0);
        EXPECT_LE(s.effectsVolume, 10);
    }
    // Every field differs from its default, so one that is dropped on the way in or out shows. The
    // volumes also differ from the old 6 still in the store, so the settings' own keys must win
    // over it.
    Settings chosen{3, 9, TextSpeed::Instant, 2, false};
    settings::save(*store, chosen);
    EXPECT_EQ(settings::load(*store), chosen);
    EXPECT_EQ(store->getString("settings:textSpeed", ""), "instant");
    for (const eng::StoreEntry& entry : store->dump())
        EXPECT_TRUE(entry.key.starts_with("settings:") || entry.key.starts_with("desktop:")) << entry.key << " is a game key";
}

// The store's names of the speeds are the guide's, and each has its name on the screen in both languages.
TEST(SettingsStore, TheTextSpeedsAreStoredByTheirNamesSlowestFirst) {
    // The order counts: the loop compares this list with textSpeeds() index by index.
    const std::vector<std::pair<TextSpeed, std::string>> named = {
        {TextSpeed::Slower, "slower"}, {TextSpeed::Normal, "normal"}, {TextSpeed::Faster, "faster"}, {TextSpeed::Instant, "instant"}};
    ASSERT_EQ(settings::textSpeeds().size(), named.size());
    game_text::load(game_setup::defaultAssetDir());
    // Starts above the first row's pace, so that the first comparison holds; after that each row
    // must be below the one before it.
    float pace = 2;
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(named[i].second);
        const settings::TextSpeedRow& row = settings::textSpeeds()[i];
        EXPECT_EQ(row.speed, named[i].first);
        std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore();
        settings::save(*store, Settings{10, 10, row.speed, 0, true});
        EXPECT_EQ(store->getString("settings:textSpeed", ""), named[i].second);
        EXPECT_EQ(settings::load(*store).textSpeed, row.speed);
        EXPECT_LT(row.pace, pace) << "slowest first";
        pace = row.pace;
        for (auto language : {game_text::Language::Zh, game_text::Language::En}) {
            game_text::set(language);
            // A lookup that hands back the key itself counts as a missing text.
            EXPECT_NE(game_text::get(row.textKey), row.textKey) << "no text for " << row.textKey;
        }
    }
    EXPECT_EQ(settings::rowOf(TextSpeed::Normal).pace, 1.0f) << "normal is the story's own time";
    EXPECT_EQ(settings::rowOf(TextSpeed::Instant).pace, 0.0f);
    game_text::set(game_text::Language::Zh);
}

// The language and the applied settings outlive a test, so both are put back before the base class
// tears down.
class SettingsScreenTest : public LaunchTest {
protected:
    void TearDown() override {
        game_text::set(game_text::Language::Zh);
        settings::apply(Settings{});
        LaunchTest::TearDown();
    }
    static nlohmann::json state(const std::string& field) { return *game_state::field(game_state::snapshot(), field); }
};

TEST_F(SettingsScreenTest, FromTheTitleEachChangeIsKeptAndTakesEffectAtOnce) {
    launchToTitle();
    // At full volume effects_up changes nothing, so the one step down ends at 9; had the step up
    // counted, it would end at 10. Music goes from 10 to 7.
    PLAY(*platform_, "press settings\nexpect overlays [\"SettingsLayer\"]\n"
                     "press music_down\npress music_down\npress music_down\npress effects_up\npress effects_down\n"
                     "press speed_up\npress speed_up\npress speed_up\npress auto_up\npress skip_read\n");
    eng::SaveStore& store = eng::saveStore();
    // The fallbacks here are values the test does not expect, so a key that was never written
    // cannot pass.
    EXPECT_EQ(store.getInt("settings:musicVolume", -1), 7);
    EXPECT_EQ(store.getInt("settings:effectsVolume", -1), 9) << "up stops at the top";
    EXPECT_EQ(store.getString("settings:textSpeed", ""), "instant") << "three steps up from normal stop at instant";
    EXPECT_EQ(store.getInt("settings:autoAdvance", -1), 1);
    EXPECT_FALSE(store.getBool("settings:skipRead", true));
    // The same choices are read back from the running audio and story, because a stored value
    // alone does not show that it took effect.
    const eng::Volume& volume = eng::Audio::instance().volume();
    EXPECT_EQ(volume.music, 7);
    EXPECT_EQ(volume.effects, 9);
    EXPECT_EQ(story::pacing().textPace, 0.0f);
    EXPECT_EQ(story::pacing().autoAdvanceSeconds, 1.0f);
    EXPECT_FALSE(story::pacing().skipAllowed);

    const game_text::Language before = game_text::current();
    PLAY(*platform_, "press language\n");
    EXPECT_NE(game_text::current(), before);
    EXPECT_EQ(store.getString(game_text::kLanguageKey, ""), std::string(game_text::code(game_text::current())));
    // The next launch starts in it, unless --lang says otherwise.
    const std::string stored = store.getString(game_text::kLanguageKey, "");
    EXPECT_EQ(game_text::startLanguage("", stored, {"zh_CN", "en_US"}), game_text::current());
    EXPECT_EQ(game_text::startLanguage(game_text::code(before), stored, {}), before);
    // Without a window that can fill the screen, there is no such row.
    std::string messages;
    // This script has to fail, so it is run for its result, with its messages collected instead of
    // reported.
    EXPECT_NE(playInProcess(*platform_, "press fullscreen\n", messages), 0);
    PLAY(*platform_, "press close\nexpect overlays []\nexpect scene EscapeTitleScene\npress start\n"
                     "until scene Escape1OutlineScene 3\n");
}

TEST_F(SettingsScreenTest, FromTheSubMenuItOpensOverItAndTheFullScreenRowSwitchesTheWindow) {
    bool full = false;
    // The pair is the switch and the query of the window's state; here both work on a local flag
    // in place of a window.
    SettingsLayer::fullscreen() = {[&full](bool f) { full = f; }, [&full] { return full; }};
    eng::SaveStore& store = eng::saveStore();
    // Before :: only namespaces and types are looked up, so state names the namespace here and not
    // the fixture's function.
    for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(store, entry.key, entry.value);
    store.setBool(state::kMember, true);
    launch();
    PLAY(*platform_, "until scene EscapeTitleScene 5\nwait 0.3\npress continue\nuntil scene Escape1GameScene 5\nwait 1.1\n"
                     "press submenu\npress settings\nexpect overlays [\"MenuGame1Layer\",\"SettingsLayer\"]\n"
                     "press fullscreen\n");
    // The callbacks refer to a local variable, so they must be gone before the test returns.
    SettingsLayer::fullscreen() = {};
    EXPECT_TRUE(full);
    EXPECT_TRUE(store.getBool("settings:fullscreen", false));
    PLAY(*platform_, "press close\nexpect overlays [\"MenuGame1Layer\"]\n");
}

// The frames of the prologue's first step at each text speed, from its first line beginning to its
// continue arrow, the game launched afresh with the speed in the store.
class TextSpeedTest : public SettingsScreenTest, public testing::WithParamInterface<const char*> {
protected:
    // Returns the number of frames, or -1 when the script fails or no arrow comes within 600
    // frames. The speed is stored before the launch so that the game starts with it.
    int framesOfTheFirstStep() {
        eng::saveStore().setString("settings:textSpeed", GetParam());
        launch();
        std::string messages;
        if (playInProcess(*platform_, "until scene EscapeTitleScene 2\nwait 0.2\npress start\nuntil scene Escape1OutlineScene 3\n"
                                      "wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\nuntil scene NovelScene 5\nuntil story.step 1 5\n",
                          messages) != 0) {
            ADD_FAILURE() << messages;
            return -1;
        }
        // Takes a new snapshot at each call, since an old one would not show what later frames
        // changed.
        auto story = [] { return game_state::snapshot()["story"]; };
        for (int i = 0; i < 600 && story()["lines"][0] == ""; ++i) platform_->runFrame();
        // The arrow is looked for before the frame is run, so an arrow that is there together with
        // the first text gives 0.
        for (int frame = 0; frame < 600; ++frame, platform_->runFrame())
            if (story()["arrow"].get<bool>()) return frame;
        return -1;
    }
};

TEST_P(TextSpeedTest, ScalesTheRevealAndItsCompletionOnTheVirtualClock) {
    const int frames = framesOfTheFirstStep();
    // Needed for instant, where the expected count is 0 and a -1 would pass within the tolerance
    // of 3.
    ASSERT_GE(frames, 0) << "no arrow";
    // The first step is one line, complete 1 s (60 frames) after its message at normal speed; its
    // first letter shows a few frames in. The other speeds take their factor of that second.
    const std::map<std::string, float> pace = {{"slower", 1.6f}, {"normal", 1.0f}, {"faster", 0.5f}, {"instant", 0.0f}};
    // Gives 92 frames for slower, 56 for normal, 26 for faster and 0 for instant, where 0 - 4 is
    // raised to 0. With 3 frames either way the ranges do not overlap, so no speed passes for
    // another.
    const float expected = std::max(0.0f, pace.at(GetParam()) * 60 - 4);
    EXPECT_NEAR(frames, expected, 3);
}

// Each name is both the value put in the store and a key of the pace table, where at() throws for
// a name it lacks.
INSTANTIATE_TEST_SUITE_P(Speeds, TextSpeedTest, testing::Values("slower", "normal", "faster", "instant"));

}  // namespace
