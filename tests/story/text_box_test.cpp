// The text box through a host of its own: how messages fill the three lines, how the lines are
// revealed, when the arrow shows, and what taps do in each state of the message cycle.
#include "story/text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "story/escape1_novel_layer.h"
#include "story/message_line.h"
#include "story/novel_scene.h"
#include "story/original_animation.h"
#include "story/story_test.h"

namespace {

using story_test::framesFor;

struct Step {
    std::string portrait;
    std::string name;
    std::string message;
};

// Shows its steps in order; the test can change a step between taps to see what a tap re-reads.
class TestHost : public story::TextBoxLayer {
public:
    // The scene helper creates the layer without arguments, so the layout and steps travel through
    // these two statics. They must be set before the scene is built, which start() does.
    static inline story::TextBoxLayout nextLayout = Escape1NovelLayer::kLayout;
    static inline std::vector<Step> nextSteps;

    static TestHost* create() { return eng::createWithInit<TestHost>(); }
    TestHost() : TextBoxLayer(nextLayout), steps(nextSteps) {}
    const char* className() const override { return "TestHost"; }

    // Builds just the frame. No step shows until makeNovel runs, which keeps builds at 0 and lets
    // a test choose the frame on which the reveal begins.
    bool init() override {
        enableStoryTouches();
        makeNovelFrame();
        return true;
    }
    void makeNovel() override {
        // Counts calls, including those past the last step, so a test can tell whether a tap led
        // to a rebuild.
        ++builds;
        // pageStep counts from 1, hence the - 1 below. Past the last step nothing new is shown,
        // and a host without steps returns here at once.
        if (pageStep() > static_cast<int>(steps.size())) return;
        const Step& step = steps[pageStep() - 1];
        showStep(step.portrait, step.name, step.message);
    }
    void describe(nlohmann::json& state) const override { describeStory(state, 0); }

    std::vector<Step> steps;
    int builds = 0;
};

// n copies of a 3-byte character.
std::string chars(int n, const std::string& character = "字") {
    std::string text;
    for (int i = 0; i < n; ++i) text += character;
    return text;
}

class TextBoxTest : public story_test::StoryTest {
protected:
    TestHost* start(std::vector<Step> steps, story::TextBoxLayout layout = Escape1NovelLayer::kLayout) {
        TestHost::nextSteps = std::move(steps);
        TestHost::nextLayout = layout;
        run(sceneWithLayer<TestHost>());
        frames(1);  // the scene enters
        host_layer = dynamic_cast<TestHost*>(eng::Director::instance().runningScene()->children().front().get());
        return host_layer;
    }
    // Shows the first step between two frames, as a tap would.
    TestHost* show(std::vector<Step> steps) {
        TestHost* host = start(std::move(steps));
        // No frame runs after this call, so the frame counts in the tests start at the moment the
        // step is shown.
        host->makeNovel();
        return host;
    }
    std::string shown(int line) const {
        const story::MessageLine* label = host_layer->line(line);
        return label ? label->shownText() : "";
    }
    std::vector<std::string> lines() const { return {shown(0), shown(1), shown(2)}; }
    bool arrowShows() const { return host_layer->arrow() && host_layer->arrow()->isVisible(); }

    TestHost* host_layer = nullptr;
};

// --- how a message fills the lines -------------------------------------------------------------

struct LineCase {
    const char* what;
    std::string portrait;
    std::string message;
    std::vector<std::string> lines;  // top, middle, bottom once revealed
    double completion;               // seconds from showing to the arrow
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class LineTableTest : public TextBoxTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTableTest, FillsItsLinesAndShowsTheArrowAtItsCompletion) {
    const LineCase& c = GetParam();
    show({{c.portrait, "", c.message}});
    // Stops one frame short and then runs the last one, so both an early and a late arrow fail. At
    // 60 frames a second 2.0 s is 119 frames and 1 more.
    frames(framesFor(c.completion) - 1);
    EXPECT_FALSE(host_layer->canAdvance()) << "one frame before " << c.completion << " s";
    EXPECT_FALSE(arrowShows());
    frames(1);
    EXPECT_TRUE(host_layer->canAdvance()) << "at " << c.completion << " s";
    EXPECT_TRUE(arrowShows());
    EXPECT_FALSE(host_layer->messageAnimating());
    // With 28 characters on the bottom line the reveal starts at 2 s and lasts 29 x 0.05 = 1.45 s,
    // past the 3.0 s completion.
    seconds(3);  // long paragraphs on lower lines reveal past the completion
    EXPECT_EQ(lines(), c.lines);
}

// 16 characters fill a line beside a portrait and 22 fill one without. 19 lies between, so its
// line count shows which width was used.
const std::string k16 = chars(16), k19 = chars(19), k22 = chars(22);

// Completion is one second for each line used, and an empty message counts as one line. Marked
// paragraphs are not cut at the width, so 30 characters stay on one line. In asciiIsNotSplit the
// text has 49 bytes against 48 beside a portrait; the sixteenth wide character would need bytes 47
// to 49, so it moves down whole.
INSTANTIATE_TEST_SUITE_P(
    Messages, LineTableTest,
    ::testing::Values(
        LineCase{"sixteenWithPortrait", "yaroku01.png", k16, {k16, "", ""}, 1.0},
        LineCase{"sixteenWithTransparentPortrait", "toumei.png", k16, {k16, "", ""}, 1.0},
        LineCase{"nineteenWithPortrait", "yaroku01.png", k19, {chars(16), chars(3), ""}, 2.0},
        LineCase{"nineteenWithoutPortrait", "", k19, {k19, "", ""}, 1.0},
        LineCase{"twentyTwoWithoutPortrait", "", k22, {k22, "", ""}, 1.0},
        LineCase{"twentyTwoWithPortrait", "yaroku01.png", k22, {chars(16), chars(6), ""}, 2.0},
        LineCase{"twentyThreeWithoutPortrait", "toumei.png", chars(23), {k22, chars(1), ""}, 2.0},
        LineCase{"threeLinesWithPortrait", "yaroku01.png", chars(40), {k16, k16, chars(8)}, 3.0},
        LineCase{"threeLinesWithoutPortrait", "", chars(45), {k22, k22, chars(1)}, 3.0},
        LineCase{"oneMarkShortParts", "yaroku01.png", "短[r]句", {"短", "句", ""}, 2.0},
        LineCase{"twoMarksLongParagraphs", "", chars(30) + "[r]" + chars(25) + "[r]" + chars(28),
                 {chars(30), chars(25), chars(28)}, 3.0},
        LineCase{"thirdParagraphToTheEnd", "", "甲[r]乙[r]丙丁[r]戊", {"甲", "乙", "丙丁[r]戊"}, 3.0},
        LineCase{"asciiIsNotSplit", "yaroku01.png", "a" + k16, {"a" + chars(15), chars(1), ""}, 2.0},
        LineCase{"empty", "yaroku01.png", "", {"", "", ""}, 1.0}),
    [](const auto& info) { return std::string(info.param.what); });

// --- the reveal ---------------------------------------------------------------------------------

TEST_F(TextBoxTest, TheTopLineUncoversOneCharacterEveryThreeFrames) {
    show({{"yaroku01.png", "", k16}});
    // The reveal's first frame shows nothing; character m shows from frame 3m on. Sampled one frame
    // into each step.
    for (int m = 0; m <= 16; ++m) {
        // After turn m, 3m + 2 frames have run: character 5 is due at frame 15 and is looked at on
        // frame 17, before the next at 18.
        frames(m == 0 ? 2 : 3);
        EXPECT_EQ(shown(0), chars(m)) << "after " << 3 * m + 2 << " frames";
    }
}

TEST_F(TextBoxTest, TheMiddleLineStartsOneSecondAfterTheTopAndTheBottomTwo) {
    show({{"", "", "一二[r]三四五[r]六七八"}});
    frames(57);
    EXPECT_EQ(shown(0), "一二");
    EXPECT_EQ(shown(1), "");
    frames(12);  // 1.13 s: two characters into the middle line
    EXPECT_EQ(shown(1), "三四");
    EXPECT_EQ(shown(2), "");
    // A second later the bottom line is where the middle line was, two characters in, and the
    // middle line has its full three.
    frames(framesFor(1.0));
    EXPECT_EQ(shown(1), "三四五");
    EXPECT_EQ(shown(2), "六七");
}

TEST_F(TextBoxTest, MessageAnimationHasOneFramePerCharacterAndOneMore) {
    const float size = game_label::fontSize(story::kStoryFontSize);
    struct Case {
        std::string text;
        int frames;
        float lastWidth;  // the headless metrics: a wide character is the font size, ASCII half of it
    };
    // The host has no steps; it serves as a parent in a running scene, so that the lines' actions
    // advance.
    start({});
    // "ab「" has 5 bytes: one whole 3-byte character's worth, yet its last frame shows all of it.
    for (const Case& c : {Case{chars(16), 17, 16 * size}, Case{chars(22), 23, 22 * size}, Case{"", 1, 0},
                          Case{"ab「", 2, 2 * size}}) {
        // A frame lasts 0.05 s and the first shows nothing, so 16 characters take 17 frames, 0.85
        // s, and an empty text still has one.
        eng::Animate* reveal = OriginalAnimation::MessageAnimation(c.text);
        EXPECT_FLOAT_EQ(reveal->duration(), 0.05f * c.frames) << c.text;
        story::MessageLine* line = story::MessageLine::create();
        host_layer->addChild(line);
        line->runAction(reveal);
        frames(framesFor(0.05 * c.frames) + 1);
        // For "ab「" two halves and one whole give 2 font sizes. The byte count alone would stop
        // after one, so the last frame takes the full width.
        EXPECT_NEAR(line->textureRect().size.width, c.lastWidth, 1e-3) << c.text;
        EXPECT_EQ(line->shownText(), c.text);
    }
}

TEST_F(TextBoxTest, FramesWidenByTheWidthOfThreeBytes) {
    start({});
    story::MessageLine* line = story::MessageLine::create();
    host_layer->addChild(line);
    line->runAction(OriginalAnimation::MessageAnimation(chars(4)));
    const float perCharacter = game_label::fontSize(story::kStoryFontSize);
    for (int k = 0; k <= 4; ++k) {
        frames(k == 0 ? 2 : 3);
        EXPECT_NEAR(line->textureRect().size.width, perCharacter * k, 1e-3) << "frame " << k;
    }
}

// --- taps ---------------------------------------------------------------------------------------

TEST_F(TextBoxTest, TapsBeforeAnyStepAreIgnored) {
    // start(), not show(): the frame is there but no step is, and a tap must neither build one nor
    // move to step 2.
    TestHost* host = start({{"", "", k16}});
    tap();
    EXPECT_EQ(host->builds, 0);
    EXPECT_EQ(host->pageStep(), 1);
}

TEST_F(TextBoxTest, ATapDuringTheRevealShowsEveryLineAndKeepsPortraitAndName) {
    const std::string message = chars(40);
    TestHost* host = show({{"yaroku01.png", "拓绿", message}});
    // The top line needs 17 x 0.05 = 0.85 s, so at 0.5 s the reveal is still under way.
    seconds(0.5);
    ASSERT_TRUE(host->messageAnimating());
    // What a tap re-reads of the step: the portrait and the name must not be applied again.
    host->steps[0].portrait = "yaroku05.png";
    host->steps[0].name = "德宏";
    tap();
    EXPECT_EQ(lines(), (std::vector<std::string>{k16, k16, chars(8)}));
    EXPECT_EQ(host->portrait()->texture()->name(), "yaroku01.png");
    EXPECT_EQ(host->nameLabel()->text(), "拓绿");
    EXPECT_FALSE(host->messageAnimating());
    EXPECT_FALSE(host->canAdvance());

    frames(framesFor(0.3) - 2);  // the tap's own frame after the touch ended counts
    EXPECT_FALSE(arrowShows());
    // 0.3 s is 18 frames: one ran inside the tap, 16 above, and this is the last.
    frames(1);
    EXPECT_TRUE(arrowShows());
    EXPECT_TRUE(host->canAdvance());
    EXPECT_FALSE(host->isScheduled(story::TextBoxLayer::kCompletionKey)) << "the 3 s completion was cancelled";
}

TEST_F(TextBoxTest, ATapInTheFinishingTimeIsIgnored) {
    TestHost* host = show({{"", "", chars(30)}, {"", "", "次"}});
    seconds(0.5);
    tap();
    const int builds = host->builds;
    tap();  // 2 frames after the first
    EXPECT_EQ(host->builds, builds);
    EXPECT_EQ(host->pageStep(), 1);
    EXPECT_FALSE(arrowShows());
    // Of the 18 frames one ran in the first tap and two in the second, so 14 here make 17 and the
    // next one brings the arrow.
    frames(framesFor(0.3) - 4);  // the arrow still follows the first tap by 0.3 s
    EXPECT_FALSE(arrowShows());
    frames(1);
    EXPECT_TRUE(arrowShows());
}

TEST_F(TextBoxTest, ATapOnTheArrowBlanksEveryLineAndShowsTheNextStep) {
    TestHost* host = show({{"", "", chars(50)}, {"", "", "下一句"}});
    seconds(5);
    ASSERT_TRUE(arrowShows());
    ASSERT_EQ(lines(), (std::vector<std::string>{k22, k22, chars(6)}));
    tap();
    EXPECT_EQ(host->pageStep(), 2);
    EXPECT_FALSE(arrowShows());
    EXPECT_FALSE(host->canAdvance());
    EXPECT_TRUE(host->messageAnimating());
    // The top line is left out, since the new step is already being revealed there.
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(shown(2), "");
    seconds(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"下一句", "", ""}));
}

TEST_F(TextBoxTest, ALineStillRevealingWhenTheArrowShowsIsBlankedByTheNextStep) {
    // 22 + 22 characters: the middle line's reveal ends 0.15 s after the arrow shows.
    TestHost* host = show({{"", "", k22 + k22}, {"", "", "短"}});
    seconds(2.0);
    ASSERT_TRUE(arrowShows());
    ASSERT_NE(shown(1), k22);
    tap();
    // Long enough for a leftover reveal of the old middle line to put its text back.
    seconds(1);
    EXPECT_EQ(host->pageStep(), 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"短", "", ""}));
}

TEST_F(TextBoxTest, AnAdvancingTapDropsThePortraitWidthForAStepThatKeepsThePortrait) {
    // Step 2 keeps the picture on screen, but its message has the long lines again.
    show({{"yaroku01.png", "拓绿", "一"}, {"", "", k19}});
    seconds(1.5);
    tap();
    EXPECT_FALSE(host_layer->portraitShown());
    seconds(2);
    // 19 characters fit the 22 of the wide line; at the portrait width they would break into 16
    // and 3.
    EXPECT_EQ(lines(), (std::vector<std::string>{k19, "", ""}));
    EXPECT_EQ(host_layer->portrait()->texture()->name(), "yaroku01.png");
}

TEST_F(TextBoxTest, TheTransparentPortraitReplacesThePictureAndAnEmptyNameEmptiesTheLabel) {
    // An empty portrait name leaves the picture alone, as in the test above, while toumei.png is
    // set as a picture of its own yet counts as no portrait for the width.
    TestHost* host = show({{"yaroku01.png", "拓绿", "一"}, {"toumei.png", "", "二"}});
    EXPECT_TRUE(host->portraitShown());
    seconds(1.5);
    tap();
    EXPECT_EQ(host->portrait()->texture()->name(), "toumei.png");
    EXPECT_FALSE(host->portraitShown());
    EXPECT_EQ(host->nameLabel()->text(), "");
}

// --- layout and fonts ---------------------------------------------------------------------------

struct LayoutCase {
    const char* host;
    story::TextBoxLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.host; }

class LayoutTest : public TextBoxTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ElementsSitAtTheirPlacesTagsAndZOrders) {
    const story::TextBoxLayout& layout = GetParam().layout;
    // 40 characters beside a portrait fill all three lines, and after 4 s the arrow is there too,
    // so no tag looked up below is missing.
    TestHost* host = start({{"yaroku01.png", "拓绿", chars(40)}}, layout);
    host->makeNovel();
    seconds(4);
    struct Element {
        story::TextBoxElement at;
        eng::Vec2 position;
        eng::Vec2 anchor;
    };
    // The places are the same for both hosts; tags and z orders come from the layout under test.
    // The lines lie 27.4 apart, and the name is anchored at its right edge, so longer names grow
    // to the left.
    const std::vector<Element> elements{
        {layout.frame, {427, 105.6f}, {0.5f, 0.5f}},       {layout.arrow, {683.2f, 62.4f}, {0.5f, 0.5f}},
        {layout.portrait, {478.24f, 230.4f}, {0, 0.5f}},   {layout.name, {239.12f, 139.2f}, {1, 0}},
        {layout.lines[0], {170.8f, 110.4f}, {0, 0}},       {layout.lines[1], {170.8f, 83.0f}, {0, 0}},
        {layout.lines[2], {170.8f, 55.6f}, {0, 0}},
    };
    for (const Element& e : elements) {
        eng::Node* node = host->getChildByTag(e.at.tag);
        ASSERT_NE(node, nullptr) << "tag " << e.at.tag;
        EXPECT_EQ(node->zOrder(), e.at.z) << "tag " << e.at.tag;
        EXPECT_NEAR(node->position().x, e.position.x, 0.01) << "tag " << e.at.tag;
        EXPECT_NEAR(node->position().y, e.position.y, 0.01) << "tag " << e.at.tag;
        EXPECT_EQ(node->anchorPoint().x, e.anchor.x) << "tag " << e.at.tag;
        EXPECT_EQ(node->anchorPoint().y, e.anchor.y) << "tag " << e.at.tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, LayoutTest,
                         ::testing::Values(LayoutCase{"Escape1NovelLayer", Escape1NovelLayer::kLayout},
                                           LayoutCase{"NovelScene", NovelScene::kLayout}),
                         [](const auto& info) { return std::string(info.param.host); });

TEST_F(TextBoxTest, EveryStoryLabelFollowsTheFontRule) {
    // The font changes between API levels 18 and 19. A new host is built in each turn after the
    // level is set, so its labels are made under that level.
    for (auto [level, font] : {std::pair{18, "fonts/ipamp.ttf"}, std::pair{19, "arial"}}) {
        host_.level = level;
        TestHost* host = show({{"yaroku01.png", "拓绿", "一[r]二[r]三"}});
        seconds(4);
        EXPECT_EQ(host->nameLabel()->fontName(), font) << "API level " << level;
        EXPECT_FLOAT_EQ(host->nameLabel()->fontSize(), 14 * (854.0f / 480.0f));
        for (int line = 0; line < 3; ++line) EXPECT_EQ(host->line(line)->fontName(), font) << "line " << line;
    }
}

TEST_F(TextBoxTest, ScriptedPlaySeesTheLinesTheNameAndTheArrow) {
    TestHost* host = show({{"yaroku01.png", "拓绿", "一[r]二"}});
    seconds(3);
    nlohmann::json state;
    host->describe(state);
    // nlohmann makes an object of the pairs that begin with a string and an array of the three
    // line texts. The unused third line must be reported as "", and page 0 is what describe
    // passes.
    EXPECT_EQ(state["story"],
              (nlohmann::json{{"host", "TestHost"}, {"page", 0}, {"step", 1}, {"lines", {"一", "二", ""}},
                              {"name", "拓绿"}, {"arrow", true}}));
}

}  // namespace
