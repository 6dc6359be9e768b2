// The story layer over the room: every page of the catalogue played through with the shipped
// script, page 301's pictures and music, the closing notifications, and the touches it holds.
#include "story/escape1_novel_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/layer_scene.h"
#include "app/scripted_play.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "state/save_keys.h"
#include "story/line_cutter.h"
#include "story/loaded_script.h"
#include "story/novel_layer_factory.h"
#include "support/touch_probe.h"
#include "story/story_test.h"

namespace story {
// The catalogue's number names the case in the test output.
inline void PrintTo(const CataloguePage& c, std::ostream* os) { *os << "page " << c.page; }
}  // namespace story

namespace {

using story_test::framesFor;

// open() attaches the layer under this tag and layer() looks for the same one, so both must change
// together.
constexpr int kNovelLayerTag = 14, kNovelLayerZ = 16;

// The log hears just these two names. An empty posted list therefore says nothing about other
// notifications.
const std::vector<std::string> kClosingNotifications{"Escape1GameScenemakeHelpLayer",
                                                     "Escape1GameSceneMakeEscapeEvent323a"};

// Puts the story layer on a touch-counting probe instead of the real room. A touch that raises
// room->touches got past the layer, and one that leaves the count alone was taken by it.
class NovelLayerTest : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing script gives
        // this one message and not a crash or a row of text mismatches.
        ASSERT_FALSE(story::script().empty()) << "the shipped script did not load";
        // The room's stand-in takes the touches that the story layer leaves.
        run(sceneWithLayer<TouchProbe>());
        // The scene is entered in this frame, so runningScene() is asked for its children only
        // afterwards.
        frames(1);
        room = dynamic_cast<TouchProbe*>(eng::Director::instance().runningScene()->children().front().get());
        // The RefPtr holds its own reference. The release() on the next line gives up the one that
        // came with new, so the log dies with the fixture.
        notifications = eng::RefPtr<NotificationLog>(new NotificationLog);
        notifications->release();
        notifications->observeAll(kClosingNotifications);
    }

    // What the room does: the page number first, then the layer.
    Escape1NovelLayer* open(int page) {
        // createNovelLayer() takes no argument: the page comes from this saved number. Saved after
        // the layer is made, it would leave the layer with the previous page.
        eng::saveStore().setInt(state::kMessageProgress, page);
        // The new layer is looked up again by tag and not kept from the factory, so a number
        // without a page, such as 332, makes open() return null.
        room->addChild(story::createNovelLayer(), kNovelLayerZ, kNovelLayerTag);
        return layer();
    }
    // Null means either that nothing carries the tag or that the child is of another type. Tests
    // that need the tag to be free also check getChildByTag() itself.
    Escape1NovelLayer* layer() const { return dynamic_cast<Escape1NovelLayer*>(room->getChildByTag(kNovelLayerTag)); }

    // A missing label and a label with no text both give "", so this cannot tell the two apart.
    // The layer itself must be up, as it is dereferenced unchecked.
    std::string shown(int line) const {
        const story::MessageLine* label = layer()->line(line);
        return label ? label->shownText() : "";
    }
    eng::Sprite* largeImage() const {
        return dynamic_cast<eng::Sprite*>(layer()->getChildByTag(Escape1NovelLayer::kLargeImageTag));
    }
    // Counts over the whole audio log since the test began, not since the last step. The full call
    // text must match, so a start without looping would not be counted.
    int musicStarts(const std::string& file) const {
        const std::vector<std::string> calls = audioCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "playMusic " + file + " loop"));
    }

    // Not owned: the running scene keeps the probe alive. Once a test runs another scene, neither
    // this pointer nor layer() may be used.
    TouchProbe* room = nullptr;
    eng::RefPtr<NotificationLog> notifications;
};

// The closing tap and the next one are checked apart. The first must not fall through to the room
// although it removes the layer, so the count stays 0 and then becomes 1.
TEST_F(NovelLayerTest, Page300ShowsOneLineAndTheFirstTapAfterTheArrowGivesTheRoomItsTouches) {
    Escape1NovelLayer* page = open(300);
    // Long enough for the short line to finish. A tap during the reveal would complete the text
    // and not close the page.
    seconds(1.0);
    EXPECT_TRUE(page->canAdvance());
    EXPECT_EQ(shown(0), "什么都没有。");
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(page->portrait(), nullptr);
    EXPECT_EQ(page->nameLabel()->text(), "");
    tap();
    EXPECT_EQ(room->touches, 0) << "the layer took the closing tap";
    EXPECT_EQ(layer(), nullptr);
    tap();
    EXPECT_EQ(room->touches, 1);
    EXPECT_TRUE(notifications->posted.empty());
}

TEST_F(NovelLayerTest, WhileUpItTakesEveryTouchAndCoversTheScreen) {
    Escape1NovelLayer* page = open(301);
    // Page 301 has at least fourteen steps, so three taps cannot close it, and the page pointer is
    // still good below.
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_EQ(room->touches, 0);
    auto* cover = dynamic_cast<eng::Sprite*>(page->getChildByTag(Escape1NovelLayer::kTouchCoverTag));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->zOrder(), Escape1NovelLayer::kTouchCoverZ);
    // The cover takes touches while fully transparent, so its opacity must not be read as a sign
    // that it is inactive.
    EXPECT_EQ(cover->opacity(), 0);
    EXPECT_EQ(cover->texture()->name(), "background0.png");
}

// Every page of the catalogue, step by step with the shipped texts, to its close.
class EveryPageTest : public NovelLayerTest, public ::testing::WithParamInterface<story::CataloguePage> {};

// Walks the catalogue rows and the live layer side by side. Each row is first completed and
// compared, then tapped away, so the layer must be exactly one step ahead at the top of the next
// round and gone after the last row.
TEST_P(EveryPageTest, ShowsEachStepAsItsRowSaysThenClosesWithItsNotification) {
    const story::CataloguePage& page = GetParam();
    // 301 is a marker. A page that writes story progress at its close replaces it, as page 301
    // does with 0, and for the others finding 301 again proves that they left it alone.
    eng::saveStore().setInt(state::kStoryProgress, 301);
    open(page.page);
    std::string portrait;  // the picture kept on screen
    for (const story::PageStep& row : story::pageSteps(page.page)) {
        SCOPED_TRACE("page " + std::to_string(page.page) + " step " + std::to_string(row.step));
        ASSERT_NE(layer(), nullptr);
        EXPECT_EQ(layer()->pageStep(), row.step);
        ASSERT_TRUE(complete(*layer()));
        seconds(3);  // lower lines of long paragraphs
        // An empty portrait in a row means that the picture stays as it was, so the expected one
        // is carried from row to row. Until a row names one, the layer must have no portrait at
        // all.
        if (!row.portrait.empty()) portrait = row.portrait;
        if (portrait.empty()) EXPECT_EQ(layer()->portrait(), nullptr);
        else EXPECT_EQ(layer()->portrait()->texture()->name(), portrait);
        EXPECT_EQ(layer()->nameLabel()->text(), row.speaker);
        const std::string_view text = story::script().pageStep(page.page, row.step).text;
        // The line cut goes by the row's own portrait, not by the one carried over. A row that
        // merely keeps a picture is cut to the long lines.
        EXPECT_EQ(story::cutMessage(text, story::portraitShownFor(row.portrait)).count, row.lines);
        EXPECT_EQ(shownLines(*layer()), expectedLines(text, row.portrait));
        // Checked before every tap, so a notification sent ahead of the close fails at the step
        // that sent it.
        EXPECT_TRUE(notifications->posted.empty());
        tap();
    }
    EXPECT_EQ(layer(), nullptr) << "the tap past the last step closes the page";
    const std::vector<std::string> posted =
        page.closingNotification.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{std::string(page.closingNotification)};
    EXPECT_EQ(notifications->posted, posted);
    // Pages without a closing value fall back to the 301 set at the start. Page 301 has the value
    // 0, which value_or() returns because 0 is a set value and not an absent one.
    EXPECT_EQ(eng::saveStore().getInt(state::kStoryProgress, -1), page.closingStoryProgress.value_or(301));
    EXPECT_EQ(eng::saveStore().getInt(state::kMessageProgress, -1), page.page) << "kept until the room writes another";
}

// One case for each catalogue page, named like page300. A page added to the catalogue is covered
// without a change here, and the name must stay free of spaces and punctuation for the test
// framework.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryPageTest, ::testing::ValuesIn(story::cataloguePages()),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

TEST_F(NovelLayerTest, Page301SwitchesItsLargeImageWithThePortraitsAndStartsItsMusicOnce) {
    open(301);
    // Step by step, the large image on screen (— none yet).
    const std::vector<std::string> expected{"",           "",           "yaroku01h.png", "toumei.png", "yaroku01h.png",
                                            "toumei.png", "yaroku05h.png", "toumei.png", "toumei.png", "yaroku01h.png",
                                            "yaroku01h.png", "toumei.png", "toumei.png", "toumei.png"};
    // expected is indexed from 0 and steps from 1, so step 3 reads expected[2], yaroku01h.png.
    // Step 11 has no large image in its own row and still expects yaroku01h.png, kept from step
    // 10.
    for (int step = 1; step <= 14; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(layer()->pageStep(), step);
        // Read before the tap, so the start belongs to the step's first build: 0 in steps 1 and 2,
        // and 1 from step 3 on.
        EXPECT_EQ(musicStarts("bgm_riddle6.mp3"), step < 3 ? 0 : 1);
        // Short on purpose: the text must still be revealing when the tap comes, or the tap would
        // advance the page.
        seconds(0.2);
        tap();  // during the reveal: the builder runs again, the music must not
        if (expected[step - 1].empty()) {
            EXPECT_EQ(largeImage(), nullptr);
        } else {
            ASSERT_NE(largeImage(), nullptr);
            EXPECT_EQ(largeImage()->texture()->name(), expected[step - 1]);
            EXPECT_EQ(largeImage()->zOrder(), Escape1NovelLayer::kLargeImageZ);
            EXPECT_EQ(largeImage()->position().x, 427);
            EXPECT_EQ(largeImage()->position().y, 240);
        }
        ASSERT_TRUE(completeAndAdvance(*layer()));
    }
    EXPECT_EQ(musicStarts("bgm_riddle6.mp3"), 1);
    EXPECT_EQ(eng::Audio::instance().currentBackgroundMusic(), "bgm_riddle6.mp3");
}

TEST_F(NovelLayerTest, Page328Step7KeepsThePortraitOfStep6AndShowsThreeLines) {
    open(328);
    // Six advances lead from step 1 to step 7, passing through step 6 so that its portrait is
    // there to be kept.
    for (int step = 1; step < 7; ++step) ASSERT_TRUE(completeAndAdvance(*layer()));
    ASSERT_EQ(layer()->pageStep(), 7);
    // The lines are revealed one after the other, so all three need several seconds.
    seconds(5);
    EXPECT_EQ(layer()->portrait()->texture()->name(), "yaroku08.png");
    EXPECT_EQ(layer()->nameLabel()->text(), "拓绿");
    EXPECT_FALSE(layer()->portraitShown()) << "a kept portrait leaves the long lines";
    for (int line = 0; line < 3; ++line) EXPECT_NE(shown(line), "") << "line " << line;
}

// The same layer object is used again: the notification makes it read the saved number anew and
// begin that page at its first step.
TEST_F(NovelLayerTest, TheReturnMessageNotificationPlaysThePageNowSelected) {
    Escape1NovelLayer* page = open(300);
    seconds(1.0);
    // The old page must be finished first. Only then does canAdvance() turning false show that a
    // new reveal began.
    ASSERT_TRUE(page->canAdvance());
    // Saved before the post, because the layer reads the number when the notification arrives.
    eng::saveStore().setInt(state::kMessageProgress, 302);
    eng::NotificationCenter::instance().post(Escape1NovelLayer::kReturnMessage);
    EXPECT_FALSE(page->canAdvance());
    EXPECT_FALSE(page->arrow()->isVisible());
    EXPECT_EQ(page->currentProgress(), 302);
    seconds(3);
    const std::string text(story::script().pageStep(302, 1).text);
    // [r] is the break mark inside the script text. Joining the two shown lines with it gives back
    // the stored text, which holds as long as this step has exactly one mark.
    EXPECT_EQ(shown(0) + "[r]" + shown(1), text);
}

TEST_F(NovelLayerTest, AClosedLayerNoLongerObservesTheReturnMessage) {
    open(300);
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount(Escape1NovelLayer::kReturnMessage), 1u);
    // Page 300 has a single step, so one advance closes it.
    ASSERT_TRUE(completeAndAdvance(*layer()));
    frames(1);
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount(Escape1NovelLayer::kReturnMessage), 0u);
    eng::NotificationCenter::instance().post(Escape1NovelLayer::kReturnMessage);  // reaches nobody
    EXPECT_EQ(layer(), nullptr);
}

// Both parts must stand in the same warning. The number is matched as plain text, so 332 would
// also be found inside a longer number.
bool warnedOfPage(const std::vector<std::string>& warnings, int page) {
    return std::ranges::any_of(warnings, [&](const std::string& line) {
        return line.find("messageProgress") != std::string::npos && line.find(std::to_string(page)) != std::string::npos;
    });
}

TEST_F(NovelLayerTest, ANumberWithoutAPageOpensNothingAndTheNextPageOpensForReal) {
    EXPECT_EQ(open(332), nullptr);
    // layer() alone would also give null for a child of another type, so the tag is checked
    // directly.
    EXPECT_EQ(room->getChildByTag(kNovelLayerTag), nullptr) << "no layer is left behind at the story's tag";
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount(Escape1NovelLayer::kReturnMessage), 0u);
    tap();
    EXPECT_EQ(room->touches, 1);
    EXPECT_TRUE(notifications->posted.empty());
    EXPECT_TRUE(warnedOfPage(log_->warnings, 332)) << ::testing::PrintToString(log_->warnings);

    Escape1NovelLayer* page = open(300);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->isTouchEnabled());
    tap();
    // The 1 is left from the tap before page 300 opened. A second count would mean that the new
    // page let its tap through.
    EXPECT_EQ(room->touches, 1) << "the page takes the touches";
}

// Here the layer already exists when the bad number arrives, so it has to close itself, whereas
// open(332) never leaves one.
TEST_F(NovelLayerTest, AReusedLayerAskedForANumberWithoutAPageCloses) {
    open(300);
    seconds(1.0);
    eng::saveStore().setInt(state::kMessageProgress, 332);
    eng::NotificationCenter::instance().post(Escape1NovelLayer::kReturnMessage);
    frames(1);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(room->getChildByTag(kNovelLayerTag), nullptr);
    tap();
    EXPECT_EQ(room->touches, 1);
    EXPECT_TRUE(warnedOfPage(log_->warnings, 332));
}

TEST_F(NovelLayerTest, ScriptedPlaySeesThePageWhileTheLayerIsUp) {
    open(304);
    ASSERT_TRUE(completeAndAdvance(*layer()));
    // Time for all three lines and then the arrow. A snapshot taken earlier would show the step
    // still revealing.
    seconds(4);
    const nlohmann::json state = game_state::snapshot();
    EXPECT_EQ(state["overlays"], nlohmann::json::array({"Escape1NovelLayer"}));
    EXPECT_EQ(state["story"]["host"], "Escape1NovelLayer");
    EXPECT_EQ(state["story"]["page"], 304);
    EXPECT_EQ(state["story"]["step"], 2);
    EXPECT_EQ(state["story"]["name"], "拓绿");
    EXPECT_EQ(state["story"]["arrow"], true);
    EXPECT_EQ(state["story"]["lines"].size(), 3u);
    // Step 2 is the last step of page 304, so this tap closes the layer and the snapshot's story
    // entry becomes null.
    tap();
    EXPECT_TRUE(game_state::snapshot()["story"].is_null());
}

TEST_F(NovelLayerTest, SkipStoryTapsThroughThePageToItsClose) {
    // Starts from a value other than 0, so that the script's final check for 0 can only pass
    // through the page's closing write.
    eng::saveStore().setInt(state::kStoryProgress, 301);
    open(301);
    std::string error;
    // The checks run in order around skip-story: the page is up before it, and the layer is gone
    // and the progress written after it.
    std::optional<scripted_play::Script> script = scripted_play::parse("skip.txt",
                                                                       "expect story.page 301\n"
                                                                       "skip-story\n"
                                                                       "expect story null\n"
                                                                       "expect store.storyProgress 0\n",
                                                                       error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out, err;
    EXPECT_EQ(scripted_play::run(*script, *platform_, {}, out, err), scripted_play::kPassed) << err.str();
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(notifications->posted, (std::vector<std::string>{"Escape1GameScenemakeHelpLayer"}));
    EXPECT_EQ(room->touches, 0) << "every tap of skip-story went to the story layer";
}

// The room's own way of opening the layer: a number without a page leaves nothing at the story's tag,
// so the next message is a fresh layer, not the reuse of a dead one.
TEST_F(NovelLayerTest, InTheRoomAMessageWithoutAPageLeavesNoLayerBehind) {
    // Replaces the probe scene, so room and layer() are of no use from here on. The lookups go
    // through the real room and its own tag.
    run(Escape1GameScene::scene());
    frames(1);
    auto* game = dynamic_cast<Escape1GameScene*>(
        eng::Director::instance().runningScene()->getChildByTag(Escape1GameScene::kRoomLayerTag));
    ASSERT_NE(game, nullptr);
    eng::saveStore().setInt(state::kMessageProgress, 332);
    game->makeMessage1();
    EXPECT_EQ(game->getChildByTag(Escape1GameScene::kNovelLayerTag), nullptr);
    EXPECT_TRUE(game_state::snapshot()["story"].is_null());

    eng::saveStore().setInt(state::kMessageProgress, 300);
    game->makeMessage1();
    auto* page = dynamic_cast<Escape1NovelLayer*>(game->getChildByTag(Escape1GameScene::kNovelLayerTag));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->isTouchEnabled());
    EXPECT_EQ(page->currentProgress(), 300);
    EXPECT_EQ(game_state::snapshot()["story"]["page"], 300);
}

}  // namespace
