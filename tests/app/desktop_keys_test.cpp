// The desktop's Escape in the game: it closes the front-most overlay as that overlay's own way out
// would, one at a time, and leaves the room with nothing open as it is.
#include "app/desktop_keys.h"

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/screen_notice.h"
#include "app/game_text.h"
#include "engine/director/director.h"
#include "launch_test.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"
#include "support/script_in_process.h"
#include "support/store_value.h"

namespace {

class DesktopKeysTest : public LaunchTest {
protected:
    // A saved game at its start: continue leads to wall 1.
    void continueToTheRoom() {
        eng::SaveStore& store = eng::saveStore();
        // The store is filled before launch, so the title already finds a game to continue.
        for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(store, entry.key, entry.value);
        // Set after the loop so that no value among the new-game ones can replace it.
        store.setBool(state::kMember, true);
        launch();
        // Each `until` gives up after its 5 seconds, so a scene that does not come fails the test
        // instead of hanging it. The last line makes sure that every test using this helper starts
        // from a room with nothing open.
        PLAY(*platform_, "until scene EscapeTitleScene 5\nwait 0.3\npress continue\nuntil scene Escape1GameScene 5\n"
                         "wait 1.1\nexpect overlays []\n");
    }
    // Dereferences the lookup, so `field` must be one the snapshot has.
    static nlohmann::json state(const std::string& field) { return *game_state::field(game_state::snapshot(), field); }
};

TEST_F(DesktopKeysTest, EscapeClosesTheFrontMostOverlayOneAtATimeAndNothingInTheBareRoom) {
    continueToTheRoom();
    EXPECT_FALSE(desktop_keys::closeFrontOverlay()) << "the room with nothing open takes no Escape";
    EXPECT_EQ(state("view"), "bg3-1.png");

    // Overlays are listed from back to front: HelpLayer, opened last, stands last and is the first
    // to be closed.
    PLAY(*platform_, "press submenu\nexpect overlays [\"MenuGame1Layer\"]\npress help\n"
                     "expect overlays [\"MenuGame1Layer\",\"HelpLayer\"]\n");
    EXPECT_TRUE(desktop_keys::closeFrontOverlay());
    // A short wait lets the game run some frames before the list is read again.
    PLAY(*platform_, "wait 0.1\nexpect overlays [\"MenuGame1Layer\"]\n");
    EXPECT_TRUE(desktop_keys::closeFrontOverlay());
    // The room hears the close as from the menu's own button: its buttons come back.
    PLAY(*platform_, "wait 0.1\nexpect overlays []\nexpect buttons [\"submenu\",\"itemmenu\",\"left\",\"right\"]\n");

    // The item menu is polled for up to a second, on opening and on closing, where the first menu
    // is checked after a fixed wait.
    PLAY(*platform_, "press itemmenu\nuntil overlays [\"MenuGame2Layer\"] 1\n");
    EXPECT_TRUE(desktop_keys::closeFrontOverlay());
    PLAY(*platform_, "until overlays [] 1\nexpect buttons [\"submenu\",\"itemmenu\",\"left\",\"right\"]\n");
}

TEST_F(DesktopKeysTest, EscapeOnAGotItemPictureClosesItAsItsTapWould) {
    continueToTheRoom();
    // While the picture is up the room shows no buttons. The three taps end with the item on
    // screen, and closing it must leave item3_7 in the inventory.
    PLAY(*platform_, "press right\npress right\nexpect view bg3-3.png\ntap 0.73 0.3\ntap 0.5 0.2\ntap 0.56 0.57\n"
                     "expect overlays [\"ItemStatusLayer\"]\nexpect buttons []\n");
    EXPECT_TRUE(desktop_keys::closeFrontOverlay());
    // Checked with no wait in between: the overlay is gone and the buttons are back as soon as the
    // call returns.
    PLAY(*platform_, "expect overlays []\nexpect buttons [\"submenu\",\"itemmenu\",\"back\"]\nexpect inventory [\"item3_7\"]\n");
}

TEST_F(DesktopKeysTest, TheTitleHasNoOverlayForEscape) {
    launchToTitle();
    EXPECT_FALSE(desktop_keys::closeFrontOverlay());
    EXPECT_EQ(sceneName(), "EscapeTitleScene");
}

TEST_F(DesktopKeysTest, TheVolumeKeysSayWhatTheyDidInTheLanguageInUse) {
    // The language is shared state outside the fixture, so the test sets it before each group of
    // texts.
    game_text::set(game_text::Language::En);
    EXPECT_EQ(screen_notice::volumeText({10, false, 7, 7}), "Volume 7/10");
    EXPECT_EQ(screen_notice::volumeText({10, true, 7, 7}), "Sound off");
    // One figure is enough while music and effects are equal, as with 7 and 7 above; with 7 and 3
    // both are named. The flag in second place wins over the figures and gives "Sound off".
    EXPECT_EQ(screen_notice::volumeText({10, false, 7, 3}), "Music 7/10   Effects 3/10");
    game_text::set(game_text::Language::Zh);
    // A level of zero is still written as a figure; only the flag gives the text for sound turned
    // off.
    EXPECT_EQ(screen_notice::volumeText({10, false, 0, 0}), "音量 0/10");
}

}  // namespace
