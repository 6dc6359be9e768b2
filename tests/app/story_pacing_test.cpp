// The story's auto-advance and skipping, played through the real screens from a new game: neither
// changes what the story writes to the save or the order of it; skipping runs through the steps read
// in an earlier play and stops at the first unread one, held as a key or switched on by the text
// box's skip button.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/settings.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "launch_test.h"
#include "state/recording_store.h"
#include "story/story_pacing.h"
#include "story/text_box.h"
#include "support/script_in_process.h"

namespace {

constexpr const char* kToThePrologue =
    "until scene EscapeTitleScene 2\nwait 0.2\npress start\nuntil scene Escape1OutlineScene 3\n"
    "wait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\nuntil scene NovelScene 5\n";
constexpr const char* kAfterTheStories = "until overlays [\"HelpLayer\"] 5\nwait 0.5\npress close\nuntil overlays [] 3\n";
// From the room back to the title, and a new game over the one played.
constexpr const char* kANewGameAgainToThePrologue =
    "press submenu\npress title\nuntil scene EscapeTitleScene 3\nwait 1.1\npress start\npress ok\n"
    "until scene Escape1OutlineScene 5\nwait 1.2\ntap 0.5 0.5\nwait 1.2\ntap 0.5 0.5\nuntil scene NovelScene 5\n";

class StoryPacingTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        store_ = &installRecordingStore();
    }
    void TearDown() override {
        story::pacing().skipHeld = nullptr;
        settings::apply(settings::Settings{});
        LaunchTest::TearDown();
    }
    using Writes = std::vector<std::pair<std::string, eng::StoreValue>>;
    // The game's writes from now on, leaving out the steps read and the settings.
    Writes gameWritesSince(size_t from) const {
        Writes writes;
        for (size_t i = from; i < store_->writes.size(); ++i) {
            const RecordingStore::Write& w = store_->writes[i];
            if (w.key == story::kReadStepsKey || w.key.starts_with("settings:")) continue;
            writes.emplace_back(w.key, w.value);
        }
        return writes;
    }
    // A new game into the room, its two stories skipped; `tapped` gets what the stories wrote.
    void playANewGameSkippingItsStories(Writes& tapped) {
        launch();
        PLAY(*platform_, kToThePrologue);
        const size_t from = store_->writes.size();
        PLAY(*platform_, "skip-story\nuntil scene Escape1GameScene 5\nuntil story.page 301 30\nskip-story\n");
        tapped = gameWritesSince(from);
        PLAY(*platform_, kAfterTheStories);
    }
    static nlohmann::json story() { return game_state::snapshot()["story"]; }

    RecordingStore* store_ = nullptr;
};


TEST_F(StoryPacingTest, AutoAdvanceTurnsEveryStepByItselfAndWritesWhatTapsWould) {
    Writes tapped;
    ASSERT_NO_FATAL_FAILURE(playANewGameSkippingItsStories(tapped));

    // A new game again, with auto-advance at 1 s and not one tap through the stories.
    store_->setInt(settings::kAutoAdvanceKey, 1);
    PLAY(*platform_, kANewGameAgainToThePrologue);
    settings::applyStored();
    const size_t from = store_->writes.size();
    PLAY(*platform_, "until story.step 2 10\nuntil story.step 3 10\nuntil scene Escape1GameScene 400\n"
                     "until story.page 301 30\nuntil overlays [\"HelpLayer\"] 120\n");
    EXPECT_EQ(gameWritesSince(from), tapped);
}

TEST_F(StoryPacingTest, HeldSkippingRunsThroughReadStepsAndStopsAtTheFirstUnreadOne) {
    // An earlier play read the prologue to its fifth step.
    store_->setString(story::kReadStepsKey, "S1:5");
    bool held = true;
    story::pacing().skipHeld = [&held] { return held; };
    launch();
    PLAY(*platform_, kToThePrologue);
    PLAY(*platform_, "until story.step 6 3\nwait 5\nexpect story.step 6\n");
    EXPECT_TRUE(story()["arrow"].get<bool>()) << "the unread step shows whole, as without skipping";
    held = false;
    PLAY(*platform_, "tap 0.5 0.5\nexpect story.step 7\n");
    EXPECT_NE(store_->getString(story::kReadStepsKey, "").find("S1:"), std::string::npos);
}

TEST_F(StoryPacingTest, SkippingWritesWhatTapsWouldAndIsQuick) {
    Writes tapped;
    ASSERT_NO_FATAL_FAILURE(playANewGameSkippingItsStories(tapped));
    const std::string read = store_->getString(story::kReadStepsKey, "");
    EXPECT_NE(read.find("S1:"), std::string::npos) << read;
    EXPECT_NE(read.find("L301:"), std::string::npos) << read;

    story::pacing().skipHeld = [] { return true; };
    PLAY(*platform_, kANewGameAgainToThePrologue);
    const size_t from = store_->writes.size();
    // Every step was read: the whole prologue goes by in seconds, without a tap.
    PLAY(*platform_, "until scene Escape1GameScene 15\nuntil story.page 301 30\nuntil overlays [\"HelpLayer\"] 10\n");
    EXPECT_EQ(gameWritesSince(from), tapped);
}

TEST_F(StoryPacingTest, TheSkipButtonSwitchesSkippingOnWhereNoKeyIsHeld) {
    store_->setString(story::kReadStepsKey, "S1:5");
    launch();
    PLAY(*platform_, kToThePrologue);
    PLAY(*platform_, "until story.step 1 3\nwait 2.5\n");
    // A picture button like the game's others, inside the box's top right.
    auto* box = dynamic_cast<story::TextBoxLayer*>(game_state::frontScreen());
    ASSERT_NE(box, nullptr);
    auto* button = dynamic_cast<eng::Sprite*>(box->getChildByTag(story::TextBoxLayer::kSkipButtonTag));
    ASSERT_TRUE(button && button->texture());
    EXPECT_EQ(button->texture()->name(), "novel_skip.png");
    const eng::Rect frame = box->frame()->worldBoundingBox(), at = button->worldBoundingBox();
    EXPECT_TRUE(frame.containsPoint(at.origin) && frame.containsPoint(eng::Vec2(at.maxX(), at.maxY())));
    EXPECT_GT(at.minX(), frame.midX());
    EXPECT_GT(at.minY(), frame.midY());
    PLAY(*platform_, "press skip\nuntil story.step 6 3\nwait 5\nexpect story.step 6\n");
    std::string messages;
    EXPECT_NE(playInProcess(*platform_, "press skip\n", messages), 0) << "no skip button on a step not read";
}

TEST_F(StoryPacingTest, WithSkippingForbiddenThereIsNoButtonAndAHeldKeyDoesNothing) {
    store_->setString(story::kReadStepsKey, "S1:40");
    store_->setBool(settings::kSkipReadKey, false);
    story::pacing().skipHeld = [] { return true; };
    launch();
    PLAY(*platform_, kToThePrologue);
    PLAY(*platform_, "until story.arrow true 5\nwait 3\nexpect story.step 1\n");
    std::string messages;
    EXPECT_NE(playInProcess(*platform_, "press skip\n", messages), 0) << "no skip button";
}

}  // namespace
