/*
 * Presses start or continue on the title and follows the short hand-over scene until it pushes the
 * outline or the room. The stored `member` value picks the path: a bool true lets continue keep
 * the save, and anything else tried here starts a new game. Each test takes the store's contents
 * as a map and compares them with the new-game values or with an earlier copy. A save from an
 * earlier play has to be written before launchToTitle().
 */
#include "app/splash_scene.h"

#include <algorithm>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "state/init_user_service.h"
#include "support/store_value.h"
#include "app/launch_test.h"

namespace {

using Values = std::map<std::string, eng::StoreValue>;

// A copy sorted by key, so the order of the dump does not matter and later writes do not change
// it.
Values storeContents() {
    Values out;
    for (const auto& e : eng::saveStore().dump()) out[e.key] = e.value;
    return out;
}

void write(const std::string& key, const eng::StoreValue& value) { setStoreValue(eng::saveStore(), key, value); }

// The keys whose values differ between two store contents, as "key: before -> after".
std::vector<std::string> differences(const Values& before, const Values& after) {
    // An empty result means equal contents. The first pass finds added and changed keys, the
    // second only removed ones, so no key is listed twice.
    std::vector<std::string> out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end()) out.push_back(key + ": (none) -> " + showStoreValue(value));
        else if (it->second != value)
            out.push_back(key + ": " + showStoreValue(it->second) + " -> " + showStoreValue(value));
    }
    for (const auto& [key, value] : before)
        if (!after.count(key)) out.push_back(key + ": " + showStoreValue(value) + " -> (none)");
    return out;
}

// A game played for a while: every new-game value turned over, items in the slots.
void writePlayedGame(bool member) {
    // Each key gets a value by its type: a bool is flipped, an int becomes 338, the rest become an
    // item name. A key that a reset misses then keeps a value that gives it away.
    for (const eng::StoreEntry& e : state::newGameValues()) {
        if (const bool* b = std::get_if<bool>(&e.value)) write(e.key, !*b);
        else if (std::holds_alternative<int>(e.value)) write(e.key, 338);
        else write(e.key, std::string("item3_7"));
    }
    // Written after the loop so that these values win if the loop has set the same keys.
    write("member", member);
    write("itemBoxCount", 3);
    write("ItemBoxNo1", std::string("item3_7"));
    write("ItemBoxNo2", std::string("item3_18"));
    write("ItemBoxNo3", std::string("item3_13"));
}

class SplashSceneTest : public LaunchTest {
protected:
    // Steps until the stack grows over SplashScene; true when it did within `seconds`.
    bool stepUntilPushedOverSplash(double seconds = 2) {
        // The stack is checked before each step, so a push that has already happened costs no
        // frame; the check after the loop covers the last step.
        for (int i = eng::HeadlessPlatform::framesFor(seconds); i > 0; --i) {
            if (stackNames().size() == 3) return true;
            step();
        }
        return stackNames().size() == 3;
    }
};

TEST_F(SplashSceneTest, StartOnAFirstLaunchWritesTheNewGameThenOpensTheOutlineAndStopsTheMusic) {
    launchToTitle();
    ASSERT_TRUE(press("start"));

    std::optional<SceneChange> handOver = changeTo("SplashScene");
    ASSERT_TRUE(handOver);
    EXPECT_EQ(handOver->before, (std::vector<std::string>{"Splash0Scene", "EscapeTitleScene"}));
    EXPECT_EQ(handOver->after, (std::vector<std::string>{"Splash0Scene", "SplashScene"})) << "the title is replaced";
    EXPECT_EQ(handOver->fadeFrames, fadeFrames(0));

    // The comparison works in both directions: a new-game value that was not written fails the
    // test, and so does a stray extra key.
    Values expected;
    for (const eng::StoreEntry& e : state::newGameValues()) expected[e.key] = e.value;
    EXPECT_EQ(differences(expected, storeContents()), std::vector<std::string>{});
    EXPECT_NE(std::find(log_->debug.begin(), log_->debug.end(), "非会員です"), log_->debug.end());

    // The title music plays on through the hand-over and stops with the push of the outline.
    while (stackNames().size() == 2 && framesRun() < 600) {
        // Checked before each step, so the frame that pushes the outline is the first one allowed
        // to be silent. The limit of 600 frames ends the loop if the push never comes, and the
        // stack check below then fails.
        EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle5.mp3") << "frame " << framesRun();
        step();
    }
    ASSERT_EQ(stackNames().size(), 3u) << ::testing::PrintToString(stackNames());
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "");
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls().back(), "stopMusic");

    // 70 frames outlast the outline's fade of 1.0 s, which is 60 frames, so the fade is over
    // before its length is read.
    step(70);
    std::vector<SceneChange> changes = sceneChanges();
    // The title, the hand-over scene and the outline each add one change, so the outline is the
    // last of at least three.
    ASSERT_GE(changes.size(), 3u);
    const SceneChange& outline = changes.back();
    // 0.1 s at 60 frames per second is 6 frames.
    EXPECT_EQ(outline.frame - handOver->frame, 6) << "0.1 s after the hand-over scene started";
    EXPECT_EQ(outline.before, (std::vector<std::string>{"Splash0Scene", "SplashScene"}));
    ASSERT_EQ(outline.after.size(), 3u);
    EXPECT_EQ(outline.after[1], "SplashScene") << "pushed: the hand-over scene stays below";
    EXPECT_TRUE(isOutlineScene(outline.after[2])) << outline.after[2];
    EXPECT_EQ(outline.fadeFrames, fadeFrames(1.0));
}

TEST_F(SplashSceneTest, ANewGameOverAnOldOneResetsEveryKeyButKeepsTheOldSlotNames) {
    writePlayedGame(false);
    launchToTitle();
    ASSERT_TRUE(press("start")) << "member is false: no question, straight to the hand-over";
    ASSERT_EQ(sceneName(), "SplashScene");

    Values after = storeContents();
    for (const eng::StoreEntry& e : state::newGameValues())
        EXPECT_EQ(showStoreValue(after[e.key]), showStoreValue(e.value)) << e.key;
    // writePlayedGame() gave the slots three different names, so a slot overwritten with another's
    // name would show here too.
    EXPECT_EQ(showStoreValue(after["ItemBoxNo1"]), "\"item3_7\"");
    EXPECT_EQ(showStoreValue(after["ItemBoxNo2"]), "\"item3_18\"");
    EXPECT_EQ(showStoreValue(after["ItemBoxNo3"]), "\"item3_13\"");
}

TEST_F(SplashSceneTest, ContinueWithASaveResetsOnlyTheItemInHandAndOpensTheRoom) {
    writePlayedGame(true);
    // An item has to be in hand before the launch, or its reset to "NULL" would leave no
    // difference to see.
    write("selectItem", std::string("item3_18"));
    // Taken before the launch, so a write by the launch or the title itself would also appear in
    // the differences.
    Values before = storeContents();
    launchToTitle();
    ASSERT_TRUE(press("continue"));
    ASSERT_EQ(sceneName(), "SplashScene");
    EXPECT_EQ(differences(before, storeContents()), std::vector<std::string>{"selectItem: \"item3_18\" -> \"NULL\""});
    EXPECT_NE(std::find(log_->debug.begin(), log_->debug.end(), "会員になってます"), log_->debug.end());
    // Marks the place in the audio log from which calls count; a stop made earlier, on the title,
    // is not the hand-over's.
    size_t callsAtHandOver = audioCallCount();

    ASSERT_TRUE(stepUntilPushedOverSplash());
    step(70);
    std::optional<SceneChange> handOver = changeTo("SplashScene");
    std::vector<SceneChange> changes = sceneChanges();
    ASSERT_TRUE(handOver);
    const SceneChange& room = changes.back();
    EXPECT_EQ(room.frame - handOver->frame, 6) << "0.1 s after the hand-over scene started";
    ASSERT_EQ(room.after.size(), 3u);
    EXPECT_EQ(room.after[1], "SplashScene") << "pushed: the hand-over scene stays below";
    EXPECT_TRUE(isRoomScene(room.after[2])) << room.after[2];
    EXPECT_EQ(room.fadeFrames, fadeFrames(1.0));
    for (const std::string& call : audioCalls(callsAtHandOver))
        EXPECT_NE(call, "stopMusic") << "the hand-over leaves the music to the room";
}

// "member" written by something else than the game, with the wrong type: it reads as false, so
// either button starts a new game, and the new game writes it back as a bool.
struct WrongMember {
    const char* name;
    eng::StoreValue member;
    const char* button;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const WrongMember& w, std::ostream* os) { *os << w.name; }

class WrongMemberTest : public SplashSceneTest, public ::testing::WithParamInterface<WrongMember> {};

TEST_P(WrongMemberTest, StartsANewGame) {
    // The save is a member's in everything but the type of `member`. If that value were converted
    // to true, continue would keep the save and open the room.
    writePlayedGame(true);
    write("member", GetParam().member);
    launchToTitle();
    ASSERT_TRUE(press(GetParam().button));
    EXPECT_EQ(popup(), nullptr);
    ASSERT_EQ(sceneName(), "SplashScene");
    Values after = storeContents();
    EXPECT_EQ(showStoreValue(after["member"]), "false");
    // writePlayedGame() had moved this key away from its new-game value, so 1 shows that the reset
    // ran.
    EXPECT_EQ(showStoreValue(after["storyProgress"]), "1");
    ASSERT_TRUE(stepUntilPushedOverSplash());
    EXPECT_TRUE(isOutlineScene(stackNames().back())) << stackNames().back();
}

// The int 1 and the string "true" are the values a loose conversion would take for true, so both
// are tried with both buttons.
INSTANTIATE_TEST_SUITE_P(, WrongMemberTest,
                         ::testing::Values(WrongMember{"IntOneStart", 1, "start"},
                                           WrongMember{"IntOneContinue", 1, "continue"},
                                           WrongMember{"StringTrueStart", std::string("true"), "start"},
                                           WrongMember{"StringTrueContinue", std::string("true"), "continue"},
                                           WrongMember{"EmptyStringContinue", std::string(), "continue"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
