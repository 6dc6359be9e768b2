#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include "support/recording_renderer.h"
#include "support/running_scene.h"

namespace {

using eng::Label;
using eng::Size;

class LabelTest : public RunningSceneTest {};

TEST_F(LabelTest, ContentSizeFollowsTextFontSizeAndChanges) {
    // The story text size: 14 × 854 ÷ 480, the quotient first, in single precision.
    const float storySize = 14 * (854.0f / 480.0f);
    Label* label = Label::create("正解です", "arial", storySize);
    EXPECT_EQ(label->contentSize(), Size(4 * storySize, 1.25f * storySize));
    label->setString("ok\n2回目");
    EXPECT_EQ(label->contentSize(), Size(2.5f * storySize, 2.5f * storySize)) << "the wider second line";
    label->setFontSize(12);
    EXPECT_EQ(label->contentSize(), Size(30, 30));
    label->setFontName("fonts/ipamp.ttf");
    EXPECT_EQ(label->contentSize(), Size(30, 30));
    EXPECT_EQ(label->text(), "ok\n2回目");
    EXPECT_EQ(label->fontName(), "fonts/ipamp.ttf");
}

TEST_F(LabelTest, SameTextMeasuresTheSameEveryTime) {
    Label* a = Label::create("初回のメッセージ abc", "arial", 21.35f);
    Label* b = Label::create("初回のメッセージ abc", "", 21.35f);
    EXPECT_EQ(a->contentSize(), b->contentSize());
    a->setString("other");
    a->setString("初回のメッセージ abc");
    EXPECT_EQ(a->contentSize(), b->contentSize());
}

TEST_F(LabelTest, AnchoredAtItsCentre) {
    Label* label = Label::create("abcd", "arial", 10);
    label->setPosition(100, 100);
    EXPECT_EQ(label->boundingBox(), eng::Rect(90, 93.75f, 20, 12.5f));
}

// A backend that renders: the label draws its image scaled onto its measured box.
class RenderingText : public eng::FixedMetricsText {
public:
    eng::Image render(const std::string& text, const eng::TextStyle& style) override {
        ++renders;
        eng::Image image;
        image.width = 2 * static_cast<int>(measure(text, style).width);
        image.height = 2 * static_cast<int>(measure(text, style).height);
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
        return image;
    }
    int renders = 0;
};

TEST_F(LabelTest, RendersOnceUntilTheTextChangesAndDrawsInItsColour) {
    RenderingText backend;
    eng::setTextBackend(&backend);
    RecordingRenderer renderer;
    eng::Director::instance().setRenderer(&renderer);
    Label* label = Label::create("abcd", "arial", 10);
    label->setColor(eng::Color3B{10, 20, 30});
    label->setOpacity(128);
    scene->addChild(label);
    platform.runFrames(3);
    EXPECT_EQ(backend.renders, 1);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].color, (eng::Color4B{10, 20, 30, 128}));
    // The 40 x 24 image is drawn onto the 20 x 12.5 box.
    eng::Vec2 corner = renderer.calls[0].transform.apply(eng::Vec2(40, 24));
    EXPECT_EQ(corner, label->convertToWorldSpace(eng::Vec2(20, 12.5f)));
    label->setString("abcdef");
    platform.runFrame();
    EXPECT_EQ(backend.renders, 2);
    label->setString("");
    platform.runFrame();
    EXPECT_TRUE(renderer.calls.empty()) << "empty text draws nothing";
    eng::setTextBackend(nullptr);
    eng::Director::instance().setRenderer(nullptr);
}

}  // namespace
