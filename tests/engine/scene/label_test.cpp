/*
 * Checks how a label takes its size from the text backend, when its text is rendered again, and
 * how the rendered image is laid over the measured box. The drawing tests install a backend and a
 * recording renderer through drawWith(), add the label to the running scene, step frames and read
 * the recorded draw calls. Rendered images deliberately have other proportions than the box, so a
 * wrong scale shows up in the corner positions.
 */
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/picture_pool.h"

#include "support/recording_renderer.h"
#include "support/running_scene.h"

namespace {

using eng::Label;
using eng::Size;

class LabelTest : public RunningSceneTest {
protected:
    // Labels measured and rendered by `backend`, and drawn into `renderer`, until the test ends.
    void drawWith(eng::TextBackend& backend) {
        eng::setTextBackend(&backend);
        eng::Director::instance().setRenderer(&renderer);
    }
    // Both are process-wide pointers to objects owned by a single test, so they are cleared before
    // the next test can use them.
    void TearDown() override {
        eng::setTextBackend(nullptr);
        eng::Director::instance().setRenderer(nullptr);
    }
    RecordingRenderer renderer;
};

TEST_F(LabelTest, ContentSizeFollowsTextFontSizeAndChanges) {
    // The story text size: 14 × 854 ÷ 480, the quotient first, in single precision.
    const float storySize = 14 * (854.0f / 480.0f);
    Label* label = Label::create("正解です", "arial", storySize);
    // The four wide characters count one font size each, and a line is 1.25 font sizes high.
    EXPECT_EQ(label->contentSize(), Size(4 * storySize, 1.25f * storySize));
    label->setString("ok\n2回目");
    // The second line is 0.5 + 1 + 1 = 2.5 font sizes wide against 1 for "ok", and two lines are 2
    // x 1.25 = 2.5 high.
    EXPECT_EQ(label->contentSize(), Size(2.5f * storySize, 2.5f * storySize)) << "the wider second line";
    label->setFontSize(12);
    // 2.5 x 12 = 30 both ways. The next step shows that the font's name does not change these
    // metrics.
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
    // Changing the text and setting it back must leave no trace in the size.
    a->setString("other");
    a->setString("初回のメッセージ abc");
    EXPECT_EQ(a->contentSize(), b->contentSize());
}

TEST_F(LabelTest, AnchoredAtItsCentre) {
    Label* label = Label::create("abcd", "arial", 10);
    label->setPosition(100, 100);
    // Four narrow characters at size 10 measure 20 x 12.5. Half of that is taken off the position:
    // 100 - 10 = 90 and 100 - 6.25 = 93.75.
    EXPECT_EQ(label->boundingBox(), eng::Rect(90, 93.75f, 20, 12.5f));
}

// A backend that renders: the label draws its image scaled onto its measured box.
class RenderingText : public eng::FixedMetricsText {
public:
    eng::Image render(const std::string& text, const eng::TextStyle& style) override {
        ++renders;
        eng::Image image;
        image.width = 2 * static_cast<int>(measure(text, style).width);
        // The cast cuts 12.5 to 12 before doubling, so "abcd" at size 10 gives 40 x 24 and not 40
        // x 25. The label therefore needs a different scale for each axis.
        image.height = 2 * static_cast<int>(measure(text, style).height);
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
        return image;
    }
    int renders = 0;
};

TEST_F(LabelTest, RendersOnceUntilTheTextChangesAndDrawsInItsColour) {
    RenderingText backend;
    drawWith(backend);
    Label* label = Label::create("abcd", "arial", 10);
    label->setColor(eng::Color3B{10, 20, 30});
    label->setOpacity(128);
    scene->addChild(label);
    platform.runFrames(3);
    // Three frames share one rendered image, so drawing alone never asks for a new one here.
    EXPECT_EQ(backend.renders, 1);
    // One call after three frames: the recorder holds the draws of the latest frame, not a running
    // total.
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
}

// A backend that renders off the main thread, noting each render's text and thread.
class OffThreadText : public RenderingText {
public:
    std::function<eng::Image()> renderOffThread(const std::string& text, const eng::TextStyle& style) override {
        // The text and style are copied, since the function may run after the caller's references
        // are gone. The backend itself is held by pointer and must outlive the render.
        return [this, text, style] {
            // Guards both the list and the inherited render counter, as renders may run on several
            // threads.
            std::lock_guard lock(mutex);
            rendered.emplace_back(text, std::this_thread::get_id());
            return render(text, style);
        };
    }
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> rendered;
};

TEST_F(LabelTest, ABackendThatRendersOffTheMainThreadIsGivenTheRenderAtEachChange) {
    OffThreadText backend;
    drawWith(backend);
    Label* label = Label::create("abcd", "arial", 10);
    scene->addChild(label);
    // Changed before a frame has run, so the render of "abcd" may be out of date before its image
    // is ever drawn.
    label->setString("abcdefgh");
    platform.runFrame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The 80 x 24 image of the last text is drawn onto its 40 x 12.5 box.
    EXPECT_EQ(renderer.calls[0].transform.apply(eng::Vec2(80, 24)), label->convertToWorldSpace(eng::Vec2(40, 12.5f)));
    {
        std::lock_guard lock(backend.mutex);
        ASSERT_FALSE(backend.rendered.empty());
        EXPECT_EQ(backend.rendered.back().first, "abcdefgh");
        for (const auto& [text, thread] : backend.rendered) EXPECT_NE(thread, std::this_thread::get_id()) << text;
    }
    platform.runFrames(2);
    EXPECT_EQ(renderer.calls.size(), 1u);
    // The pool is shut down first, because the list is read below without the lock. Two texts were
    // set, so at most two renders are allowed; the outdated one may have been skipped.
    eng::PicturePool::instance().shutdown();
    EXPECT_LE(backend.rendered.size(), 2u) << "a render is made once, and only for a text that was set";
}

// A backend whose face can be swapped, as a page's font replaces its fallback when it comes in: the
// new face is twice as wide.
class SwappedFaceText : public RenderingText {
public:
    // The inherited render() calls this override, so the image grows with the box: "abcd" goes
    // from 40 x 24 to 80 x 24.
    eng::Size measure(const std::string& text, const eng::TextStyle& style) override {
        const eng::Size fallback = RenderingText::measure(text, style);
        return wide ? eng::Size(2 * fallback.width, fallback.height) : fallback;
    }
    bool wide = false;
};

TEST_F(LabelTest, TextMadeBeforeTheFacesChangedIsMadeAgainInTheNewFace) {
    SwappedFaceText backend;
    drawWith(backend);
    Label* label = Label::create("abcd", "arial", 10);
    label->setPosition(100, 100);
    scene->addChild(label);
    platform.runFrame();
    EXPECT_EQ(label->contentSize(), Size(20, 12.5f));
    backend.wide = true;
    platform.runFrame();
    EXPECT_EQ(backend.renders, 1) << "a label keeps what it made until it is told the faces changed";
    // This notice is what makes existing labels measure and render again; changing the backend's
    // answer is not enough.
    eng::textFacesChanged();
    platform.runFrames(2);
    EXPECT_EQ(backend.renders, 2) << "made again once, at the next draw";
    EXPECT_EQ(label->contentSize(), Size(40, 12.5f));
    // The label grows evenly to both sides of its position: 100 - 40 / 2 = 80.
    EXPECT_EQ(label->boundingBox(), eng::Rect(80, 93.75f, 40, 12.5f)) << "still centred where it was";
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The new 80 x 24 image is drawn onto the new 40 x 12.5 box.
    EXPECT_EQ(renderer.calls[0].transform.apply(eng::Vec2(80, 24)), label->convertToWorldSpace(eng::Vec2(40, 12.5f)));
    Label* later = Label::create("abcd", "arial", 10);
    EXPECT_EQ(later->contentSize(), Size(40, 12.5f));
}

}  // namespace
