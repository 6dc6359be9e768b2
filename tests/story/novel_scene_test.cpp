// The story scene: when story 1 starts, the backgrounds, portraits, music and sounds of every step
// of both stories, and where each story leads at its end.
#include "story/novel_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/store/save_store.h"
#include "state/save_keys.h"
#include "story/line_cutter.h"
#include "story/loaded_script.h"
#include "story/story_test.h"

namespace story {
// The catalogue's number names the case in the test output.
inline void PrintTo(const CatalogueStory& c, std::ostream* os) { *os << "story " << c.story; }
}  // namespace story

namespace {

using story_test::framesFor;

// NovelScene takes its story from the saved progress, so enter() is all a test needs to choose
// one. at() then plays forward with real taps, which means that every earlier step has left its
// background, portrait and music behind.
class NovelSceneTest : public story_test::StoryTest {
protected:
    // The scene for story `story`, entered in the first frame.
    NovelScene* enter(int story) {
        // Saved before the scene is created, because scene() is given no story number.
        eng::saveStore().setInt(state::kStoryProgress, story);
        run(NovelScene::scene());
        frames(1);
        return scene();
    }
    // NovelScene is a child of a scene on the stack, not the scene itself. All stacked scenes are
    // searched, so null means that none of them holds one.
    NovelScene* scene() const {
        for (const auto& s : eng::Director::instance().sceneStack())
            for (const auto& child : s->children())
                if (auto* novel = dynamic_cast<NovelScene*>(child.get())) return novel;
        return nullptr;
    }
    // Enters story `story` and taps on until step `step` is revealing.
    NovelScene* at(int story, int step) {
        NovelScene* novel = enter(story);
        seconds(NovelScene::kFirstStepSeconds);
        // Stops with the wanted step just begun: at(1, 12) advances eleven times and at(1, 1) not
        // at all. A step that cannot be completed gives null, so callers check the result before
        // use.
        while (novel->pageStep() < step)
            if (!completeAndAdvance(*novel)) return nullptr;
        return novel;
    }
    // No background yet gives "", which matches the empty start value in the step-by-step test.
    // The scene itself must exist.
    std::string backgroundFile() const {
        eng::Sprite* background = scene()->background();
        return background ? background->texture()->name() : "";
    }
};

TEST_F(NovelSceneTest, Story1StartsOneAndAHalfSecondsAfterTheSceneEnters) {
    NovelScene* novel = enter(1);
    ASSERT_NE(novel->frame(), nullptr) << "the text frame shows at once";
    seconds(0.5);
    tap();  // ignored: nothing to complete yet
    // Stops one frame before the start. The 1 is that last frame, the 2 are the frames of the tap,
    // and the half second has already run. At 60 frames a second this is 90 - 1 - 2 - 30 = 57, and
    // 30 + 2 + 57 + 1 makes 90 again.
    frames(framesFor(1.5) - 1 - 2 - framesFor(0.5));
    EXPECT_EQ(novel->background(), nullptr);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_FALSE(novel->messageAnimating());
    frames(1);
    ASSERT_NE(novel->background(), nullptr);
    // By now the sprite already carries novelbackground7.png, so the texture cache is the place
    // where the first picture can still be found.
    EXPECT_NE(eng::TextureCache::instance().find("background0.png"), nullptr) << "shown at once before the fade";
    EXPECT_EQ(backgroundFile(), "novelbackground7.png");
    EXPECT_EQ(novel->background()->zOrder(), NovelScene::kBackgroundZ);
    EXPECT_EQ(novel->background()->opacity(), 0);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playMusic bgm_riddle7.mp3 loop"}));
    EXPECT_TRUE(novel->messageAnimating());
    seconds(0.5);
    // Half of a one-second fade is about 127 of 255. The bounds leave room for the frame or so by
    // which the fade lags.
    EXPECT_GT(novel->background()->opacity(), 100);
    EXPECT_LT(novel->background()->opacity(), 155);
    seconds(0.5);  // the fade's first step came a frame after it was made
    EXPECT_LT(novel->background()->opacity(), 255);
    frames(1);
    EXPECT_EQ(novel->background()->opacity(), 255);
}

TEST_F(NovelSceneTest, ATapDuringTheFirstRevealRestartsNeitherTheMusicNorTheFade) {
    NovelScene* novel = enter(1);
    // Lands 0.3 seconds into both the reveal and the fade, so the tap completes the text while the
    // picture is still coming in.
    seconds(NovelScene::kFirstStepSeconds + 0.3);
    const uint8_t before = novel->background()->opacity();
    tap();
    EXPECT_FALSE(novel->messageAnimating());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playMusic bgm_riddle7.mp3 loop"}));
    // The tap builds the step again. A fade begun anew would drop back towards 0, while a running
    // one can only have gained.
    EXPECT_GT(novel->background()->opacity(), before);
    // 0.3 + 0.8 seconds is past the one-second fade. Had the tap restarted it, 0.8 seconds would
    // reach only about 204 of 255.
    seconds(0.8);
    EXPECT_EQ(novel->background()->opacity(), 255);
    EXPECT_TRUE(novel->canAdvance());
}

TEST_F(NovelSceneTest, Story1Step12SwitchesAtOnceAndStep15FadesIn) {
    NovelScene* novel = at(1, 12);
    ASSERT_NE(novel, nullptr);
    EXPECT_EQ(backgroundFile(), "novelbackground7a.png");
    // No time is given after the switch, so full opacity here means that there was no fade.
    EXPECT_EQ(novel->background()->opacity(), 255);
    EXPECT_FALSE(novel->fadeInBackground());
    // Three advances, from step 12 to step 15, and the last one leaves step 15 freshly begun with
    // its picture almost transparent.
    for (int step = 12; step < 15; ++step) ASSERT_TRUE(completeAndAdvance(*novel));
    EXPECT_EQ(backgroundFile(), "novelbackground8.png");
    EXPECT_TRUE(novel->fadeInBackground());
    EXPECT_LT(novel->background()->opacity(), 10);
    seconds(1);
    EXPECT_EQ(novel->background()->opacity(), 255);
    ASSERT_TRUE(completeAndAdvance(*novel));
    EXPECT_FALSE(novel->fadeInBackground()) << "an advancing tap drops the fade-in";
}

TEST_F(NovelSceneTest, AfterStory1TheMusicStopsAndTheRoomFadesIn) {
    NovelScene* novel = at(1, 23);
    ASSERT_NE(novel, nullptr);
    // The text has to be finished first. Otherwise the tap would only complete it and the story
    // would not end.
    ASSERT_TRUE(complete(*novel));
    // Marks the end of the audio log, so that the calls of the earlier steps are left out of the
    // comparison.
    const size_t from = audioCallCount();
    tap();
    // The room's own sounds follow in the same frame.
    ASSERT_FALSE(audioCalls(from).empty());
    EXPECT_EQ(audioCalls(from).front(), "stopMusic");
    EXPECT_EQ(eng::saveStore().getInt(state::kStoryProgress, 0), 301);
    EXPECT_TRUE(game_state::snapshot()["story"].is_null());
    EXPECT_TRUE(eng::Director::instance().isTransitioning());
    // One name only: the room replaces the story scene and is not pushed on top of it.
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Escape1GameScene"}));
    // Still fading two frames short of the full time and finished two frames later, which pins the
    // length of the fade from both sides.
    frames(framesFor(NovelScene::kSceneChangeFadeSeconds) - 2);
    EXPECT_TRUE(eng::Director::instance().isTransitioning());
    frames(2);
    EXPECT_FALSE(eng::Director::instance().isTransitioning());
    EXPECT_EQ(scene(), nullptr);
}

TEST_F(NovelSceneTest, Story2Step30StopsTheMusicPlaysItsSoundAndShowsThreeParagraphs) {
    NovelScene* novel = at(2, 29);
    ASSERT_NE(novel, nullptr);
    ASSERT_TRUE(complete(*novel));
    const size_t from = audioCallCount();
    tap();
    ASSERT_EQ(novel->pageStep(), 30);
    // The whole list is compared, so the music must stop before the effect plays and nothing else
    // may sound.
    EXPECT_EQ(audioCalls(from), (std::vector<std::string>{"stopMusic", "playEffect se_riddle106.mp3"}));
    seconds(6);
    const std::string_view text = story::script().storyStep(2, 30).text;
    const story::MessageLines paragraphs = story::cutAtMarks(text);
    // Makes sure that the text really has three paragraphs, or the comparison below could pass
    // with fewer lines.
    ASSERT_EQ(paragraphs.count, 3);
    // The empty portrait asks for the long lines.
    EXPECT_EQ(shownLines(*novel), expectedLines(text, ""));
}

TEST_F(NovelSceneTest, Story2Step47ShowsAnEmptyMessageAndTheNextTapFadesToTheEnding) {
    NovelScene* novel = at(2, 46);
    ASSERT_NE(novel, nullptr);
    ASSERT_TRUE(complete(*novel));
    tap();
    ASSERT_EQ(novel->pageStep(), 47);
    EXPECT_EQ(backgroundFile(), "background0.png");
    EXPECT_EQ(novel->portrait()->texture()->name(), "toumei.png");
    // An empty message does not let the player on at once: it is held for about a second, refused
    // on one frame and allowed on the next.
    frames(framesFor(1.0) - 2);
    EXPECT_FALSE(novel->canAdvance());
    frames(1);
    EXPECT_TRUE(novel->canAdvance());
    EXPECT_EQ(shownLines(*novel), (std::vector<std::string>{"", "", ""}));
    tap();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Escape1EndingScene"}));
    // Story 2 has no ending progress in the catalogue, so the number it was entered with must
    // survive.
    EXPECT_EQ(eng::saveStore().getInt(state::kStoryProgress, 0), 2);
    seconds(NovelScene::kSceneChangeFadeSeconds);
    EXPECT_FALSE(eng::Director::instance().isTransitioning());
}

// Every step of both stories: what it shows and which sounds it starts, once.
class EveryStepTest : public NovelSceneTest, public ::testing::WithParamInterface<story::CatalogueStory> {};

// Turns a row's sounds into the audio log's own wording, music before effect. Step 30 of story 2
// gives "stopMusic", then "playEffect se_riddle106.mp3". A row without sounds gives an empty list,
// which then demands silence.
std::vector<std::string> expectedSounds(const story::StepSound& sound) {
    std::vector<std::string> calls;
    if (sound.music == story::MusicChange::stop) calls.push_back("stopMusic");
    if (sound.music == story::MusicChange::playLooping) calls.push_back("playMusic " + std::string(sound.musicFile) + " loop");
    if (!sound.effect.empty()) calls.push_back("playEffect " + std::string(sound.effect));
    return calls;
}

TEST_P(EveryStepTest, ShowsEachStepAsItsRowSaysAndStartsItsSoundsOnce) {
    const story::CatalogueStory& story = GetParam();
    NovelScene* novel = enter(story.story);
    // Stops one frame short, so that the loop's first frame shows step 1 and its sounds fall after
    // the mark taken below.
    frames(framesFor(NovelScene::kFirstStepSeconds) - 1);
    std::string portrait, background;
    size_t from = audioCallCount();
    for (const story::StoryStep& row : story::storySteps(story.story)) {
        SCOPED_TRACE("story " + std::to_string(story.story) + " step " + std::to_string(row.step));
        frames(1);  // the first step shows in this frame; later steps showed at the tap
        ASSERT_EQ(novel->pageStep(), row.step);
        ASSERT_TRUE(complete(*novel));
        seconds(3);
        // Compared after complete() and three more seconds, so a sound started again when the text
        // is completed would show up as an extra call.
        EXPECT_EQ(audioCalls(from), expectedSounds(row.sound));
        // As with the portrait, an empty file in a row keeps the earlier picture, so the expected
        // name is carried on.
        if (!row.background.file.empty()) background = row.background.file;
        EXPECT_EQ(backgroundFile(), background);
        if (!row.portrait.empty()) portrait = row.portrait;
        if (portrait.empty()) EXPECT_EQ(novel->portrait(), nullptr);
        else EXPECT_EQ(novel->portrait()->texture()->name(), portrait);
        EXPECT_EQ(novel->nameLabel()->text(), row.speaker);
        const std::string_view text = story::script().storyStep(story.story, row.step).text;
        EXPECT_EQ(shownLines(*novel), expectedLines(text, row.portrait));
        // The tap is taken apart because the release is what advances. The mark has to be set
        // before it, or the next step's sounds, which start at the release, would be missed.
        platform_->touchBegan(eng::Vec2(427, 240));
        frames(1);
        from = audioCallCount();
        platform_->touchEnded(eng::Vec2(427, 240));
    }
    // Inside the loop the next round supplies the frame after the release. The last release has no
    // next round, so it gets its frame here.
    frames(1);
    EXPECT_EQ(stackNames().back(), story.next == story::NextScene::room ? "Escape1GameScene" : "Escape1EndingScene");
}

INSTANTIATE_TEST_SUITE_P(Stories, EveryStepTest, ::testing::ValuesIn(story::catalogueStories()),
                         [](const auto& info) { return "story" + std::to_string(info.param.story); });

TEST_F(NovelSceneTest, AnotherStoryProgressShowsNothing) {
    NovelScene* novel = enter(301);
    // Longer than the wait of one and a half seconds, after which a real story would have begun.
    seconds(2);
    tap();
    EXPECT_EQ(novel->background(), nullptr);
    // 1 is also the step number before anything is shown, so it is the missing background and
    // reveal that prove that no story started.
    EXPECT_EQ(novel->pageStep(), 1);
    EXPECT_FALSE(novel->messageAnimating());
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"NovelScene"}));
}

TEST_F(NovelSceneTest, ScriptedPlaySeesTheStoryAndItsStep) {
    NovelScene* novel = at(1, 3);
    ASSERT_NE(novel, nullptr);
    seconds(3);
    const nlohmann::json state = game_state::snapshot();
    EXPECT_EQ(state["scene"], "NovelScene");
    EXPECT_EQ(state["story"]["host"], "NovelScene");
    // For this host the page entry carries the story number, and the scene is not listed among the
    // overlays because it lies over nothing.
    EXPECT_EQ(state["story"]["page"], 1);
    EXPECT_EQ(state["story"]["step"], 3);
    EXPECT_EQ(state["story"]["name"], "亚黄");
    EXPECT_EQ(state["story"]["arrow"], true);
    EXPECT_EQ(state["overlays"], nlohmann::json::array());
}

}  // namespace
