// A session played with the window's mouse and keys, recorded as the window records it, replays
// headless to the same state: the overlays that Escape closed are closed in the replay too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/desktop_keys.h"
#include "app/game_state.h"
#include "app/scripted_play.h"
#include "engine/director/director.h"
#include "engine/director/recorder.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_input.h"
#include "engine/store/save_store.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"
#include "support/game_session.h"
#include "support/script_button.h"
#include "support/store_value.h"

namespace {

using namespace sdl_events;

// A saved game at its start, so that continue leads to wall 1.
void useSavedGame() {
    eng::setSaveStore(eng::openMemoryStore());
    eng::SaveStore& store = eng::saveStore();
    for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(store, entry.key, entry.value);
    store.setBool(state::kMember, true);
}

// The player's hand on the window (854 x 480 pixels, the design size: no bars), at a person's pace.
class Hand {
public:
    Hand(eng::SdlInput& input, eng::HeadlessPlatform& platform) : input_(input), platform_(platform) {}

    void frames(int count) { platform_.runFrames(count); }
    void untilScene(const std::string& name) {
        for (int i = 0; i < 600 && !(sceneIs(name) && !eng::Director::instance().isTransitioning()); ++i) frames(1);
        ASSERT_TRUE(sceneIs(name)) << name << " never came";
    }
    // A click held for a few frames at design point `at`, then a second's look.
    void click(eng::Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(480 - at.y);
        input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        frames(4);
        input_.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        frames(60);
    }
    void clickFraction(float fx, float fy) { click(eng::Vec2(fx * 854, fy * 480)); }
    void clickButton(const std::string& name) {
        ScriptedScreen* screen = game_state::frontScreen();
        eng::Node* button = screen ? scriptButton(*screen, name) : nullptr;
        ASSERT_TRUE(button) << "no button " << name;
        click(button->worldBoundingBox().center());
    }
    void escape() {
        input_.handle(key(SDLK_ESCAPE));
        frames(60);
    }

private:
    static bool sceneIs(const std::string& name) {
        return game_state::snapshotFor("scene")["scene"] == name;
    }
    eng::SdlInput& input_;
    eng::HeadlessPlatform& platform_;
};

TEST(RecordedSessionTest, AnEscapeThatClosedAnOverlayReplaysAsTheSameClose) {
    std::ostringstream recording;
    nlohmann::json played;
    useSavedGame();
    {
        GameSession session;
        eng::Recorder recorder(recording, eng::Director::instance().designSize(),
                               eng::Director::instance().frameInterval());
        eng::SdlInput::Hooks hooks;
        hooks.escape = desktop_keys::escape;
        eng::SdlInput input(nullptr, &recorder, hooks);
        Hand hand(input, session.platform);
        hand.untilScene("EscapeTitleScene");
        hand.frames(20);
        hand.clickButton("continue");
        hand.untilScene("Escape1GameScene");
        hand.frames(70);
        hand.clickButton("submenu");
        hand.clickButton("help");
        hand.escape();  // the help
        hand.escape();  // the sub menu
        hand.clickButton("itemmenu");
        hand.escape();
        // The first drawer's item: its got-item picture closed by Escape too.
        hand.clickButton("right");
        hand.clickButton("right");
        hand.clickFraction(0.73f, 0.3f);
        hand.clickFraction(0.5f, 0.2f);
        hand.clickFraction(0.56f, 0.57f);
        ASSERT_EQ(game_state::snapshotFor("overlays")["overlays"], nlohmann::json::parse(R"(["ItemStatusLayer"])"));
        hand.escape();
        hand.escape();  // nothing open: the back key, which the room ignores
        played = game_state::snapshot();
    }
    EXPECT_EQ(played["overlays"], nlohmann::json::array());
    EXPECT_EQ(played["inventory"], nlohmann::json::parse(R"(["item3_7"])"));

    useSavedGame();
    GameSession replay;
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse("session.script", recording.str(), error);
    ASSERT_TRUE(script) << error << "\n" << recording.str();
    std::ostringstream out, err;
    ASSERT_EQ(scripted_play::run(*script, replay.platform, {}, out, err), scripted_play::kPassed)
        << err.str() << "\n" << recording.str();
    EXPECT_EQ(game_state::snapshot(), played) << recording.str();
    eng::setSaveStore(eng::openMemoryStore());
}

}  // namespace
