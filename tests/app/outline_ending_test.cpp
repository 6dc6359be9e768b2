// The outline and the ending: their pages and timers, where each leads, and the new game played by
// the escape1 program from the title through the outline and the prologue into the room.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/escape1_ending_scene.h"
#include "app/escape1_outline_scene.h"
#include "app/game_label.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "story/loaded_script.h"
#include "story/novel_scene.h"
#include "support/game_binary.h"
#include "support/temp_dir.h"
#include "app/launch_test.h"

namespace {

using nlohmann::json;

int framesFor(double seconds) { return eng::HeadlessPlatform::framesFor(seconds); }

// Puts one text screen straight on the director, without the title before it. screen_ is a plain
// pointer to the layer entered last, so label() and the expect helpers need enter() first, and a
// test that reads a layer after it has left its scene must hold its own RefPtr.
class TextScreenTest : public LaunchTest {
protected:
    template <class Screen>
    Screen* enter() {
        eng::Director::instance().runWithScene(Screen::scene());
        // Runs the frame in which the screen enters; tests that count frames have to include it.
        step();
        eng::Node* layer = eng::Director::instance().runningScene()->getChildByTag(1);
        EXPECT_NE(layer, nullptr);
        EXPECT_EQ(layer->zOrder(), 1);
        screen_ = layer;
        // Null when the layer under tag 1 is of another class, which the callers that keep the
        // result must check or rely on.
        return dynamic_cast<Screen*>(layer);
    }
    eng::Label* label(int tag) const { return dynamic_cast<eng::Label*>(screen_->getChildByTag(tag)); }

    struct Line {
        int tag;
        std::string text;
        // A fraction of the 480 design height: 0.7 is y 336. The x is fixed at 427, half the width
        // of 854.
        float fy;
        float size;
    };
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next step.
    void expectLines(const std::vector<Line>& lines) const {
        for (const Line& line : lines) {
            eng::Label* shown = label(line.tag);
            ASSERT_NE(shown, nullptr) << "tag " << line.tag;
            EXPECT_EQ(shown->text(), line.text) << "tag " << line.tag;
            EXPECT_EQ(shown->zOrder(), 8) << "tag " << line.tag;
            EXPECT_FLOAT_EQ(shown->position().x, 427) << "tag " << line.tag;
            EXPECT_FLOAT_EQ(shown->position().y, line.fy * 480) << "tag " << line.tag;
            EXPECT_EQ(shown->anchorPoint().x, 0.5f);
            EXPECT_EQ(shown->anchorPoint().y, 0.5f);
            EXPECT_FLOAT_EQ(shown->fontSize(), game_label::fontSize(line.size)) << "tag " << line.tag;
            EXPECT_EQ(shown->fontName(), "arial") << "tag " << line.tag;
        }
    }
    void expectBackground() const {
        auto* background = dynamic_cast<eng::Sprite*>(screen_->getChildByTag(2));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->zOrder(), 3);
        EXPECT_EQ(background->texture()->name(), "background0.png");
        EXPECT_FLOAT_EQ(background->position().x, 427);
        EXPECT_FLOAT_EQ(background->position().y, 240);
    }

    eng::Node* screen_ = nullptr;
};

// Pages count from 1 and lines from 0.
std::string outlineLine(int page, int line) { return story::script().outlinePage(page)[line]; }

TEST_F(TextScreenTest, TheOutlineShowsItsFirstPageThenItsSecond) {
    eng::RefPtr<Escape1OutlineScene> outline(enter<Escape1OutlineScene>());
    ASSERT_TRUE(outline);
    ASSERT_EQ(story::script().outlinePage(1).size(), 4u);
    expectBackground();
    expectLines({{16, outlineLine(1, 0), 0.7f, 16}, {17, outlineLine(1, 1), 0.5f, 16},
                 {18, outlineLine(1, 2), 0.4f, 16}, {19, outlineLine(1, 3), 0.3f, 16}});
    EXPECT_EQ(outline->outlinePage(), 1);

    tap(eng::Vec2(10, 10));
    EXPECT_EQ(outline->outlinePage(), 2);
    // The second page uses tags 16 and 17 again at new heights, so the two labels of page one that
    // have no successor, 18 and 19, must be gone.
    expectLines({{16, outlineLine(2, 0), 0.55f, 16}, {17, outlineLine(2, 1), 0.45f, 16}});
    EXPECT_EQ(label(18), nullptr);
    EXPECT_EQ(label(19), nullptr);
}

TEST_F(TextScreenTest, AFastDoubleTapHandsOverToTheStorySceneAndAThirdDoesNothing) {
    eng::RefPtr<Escape1OutlineScene> outline(enter<Escape1OutlineScene>());
    // No frame runs between the two taps, so both must take effect inside the touch calls: the
    // first turns page 1 to 2, the second leaves the outline and sets the page to 0. The RefPtr
    // keeps the layer readable after that.
    platform_->touchBegan(eng::Vec2(400, 200));
    platform_->touchEnded(eng::Vec2(400, 200));
    platform_->touchBegan(eng::Vec2(400, 200), 1);
    platform_->touchEnded(eng::Vec2(400, 200), 1);
    EXPECT_EQ(outline->outlinePage(), 0);
    EXPECT_EQ(outline->parent(), nullptr) << "the outline layer leaves its scene";
    step();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Scene", "NovelScene"}));
    tap(eng::Vec2(400, 200));
    EXPECT_EQ(outline->outlinePage(), 0);
    // Lets the fade run out first, since changeTo() counts only frames already noted and would
    // report a running fade too short.
    stepSeconds(3);
    std::optional<SceneChange> change = changeTo("NovelScene");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->fadeFrames, fadeFrames(Escape1OutlineScene::kStorySceneFadeSeconds));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Scene", "NovelScene"}));
}

TEST_F(TextScreenTest, TheEndingReachesTheTitleElevenSecondsAfterItStarts) {
    enter<Escape1EndingScene>();
    expectBackground();
    expectLines({{16, "to be continued", 0.5f, 30}});
    stepSeconds(3);
    tap(eng::Vec2(427, 240));  // taken and ignored
    // The ending entered in the first frame; its timers count from the next.
    step(framesFor(5.0) - 1 - framesFor(3) - 2);
    expectLines({{16, "to be continued", 0.5f, 30}});
    step();
    expectLines({{16, "NEXT", 0.7f, 24},
                 {17, std::string(story::script().endingTeaser()), 0.5f, 24},
                 {18, "Comming Soon", 0.35f, 24}});
    EXPECT_FALSE(story::script().endingTeaser().empty());
    // Another 359 frames keep the ending on the stack and the 360th replaces it, 660 frames or 11
    // s after the start.
    step(framesFor(6.0) - 1);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Escape1EndingScene"}));
    step();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Scene", "EscapeTitleScene"}));
    step(framesFor(1.0) + 1);
    std::optional<SceneChange> change = changeTo("EscapeTitleScene");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->fadeFrames, fadeFrames(Escape1EndingScene::kTitleFadeSeconds));
}

TEST_F(TextScreenTest, TheOutlineAndTheEndingLabelsFollowTheFontRuleOnOldHosts) {
    // Set before a screen is entered, so that its labels are made under the old level. The second
    // enter() moves screen_, so the same tag then reads the ending's label.
    host_.level = 18;
    enter<Escape1OutlineScene>();
    EXPECT_EQ(label(16)->fontName(), "fonts/ipamp.ttf");
    enter<Escape1EndingScene>();
    EXPECT_EQ(label(16)->fontName(), "fonts/ipamp.ttf");
}

// --- the program ---------------------------------------------------------------------------------

std::vector<json> stateLines(const std::string& out) {
    // A line that is not JSON still adds a discarded entry instead of throwing, so stray output
    // shows up in the count the test asserts.
    std::vector<json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) states.push_back(json::parse(line, nullptr, false));
    return states;
}

TEST(NewGameProgramTest, PlaysFromTheTitleThroughTheOutlineAndThePrologueIntoTheRoom) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_TRUE(escape1Built());
    const std::filesystem::path script = dir.path() / "new_game.txt";
    std::ofstream(script) << R"(# A new game from the title to the room.
until scene EscapeTitleScene 2
wait 0.2
press start
until scene Escape1OutlineScene 3
# the outline fades in over 1 s
wait 1.1
expect story null
tap 0.5 0.5
tap 0.5 0.5
until scene NovelScene 3
expect story.host NovelScene
expect story.page 1
until story.step 1 3
until story.arrow true 3
state
skip-story
expect store.storyProgress 301
expect story null
state
)";
    // The script prints its state twice, once with the first story line complete and once after
    // the skip, hence the two entries below. Its two taps turn the outline's page and then leave
    // it.
    ProgramRun run = runEscape1({"--headless", "--script", script.string()}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["scene"], "NovelScene");
    EXPECT_EQ(states[0]["bgm"], "bgm_riddle7.mp3");
    EXPECT_NE(states[0]["story"]["lines"][0], "") << "story 1's first line shows";
    EXPECT_NE(states[1]["scenes"].back(), "NovelScene");
    EXPECT_TRUE(isRoomScene(states[1]["scenes"].back())) << states[1]["scenes"];
    EXPECT_EQ(states[1]["store"]["storyProgress"], 301);
}

}  // namespace
