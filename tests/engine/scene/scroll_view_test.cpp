/*
 * Checks a horizontally scrolling view: its offset limits, timed slides, finger drags, touches on
 * its content and the clip around its drawing. The offset is the position of an inner container,
 * so moving the content left makes it negative. Setting the offset, sliding and dragging all
 * report to a delegate that logs the x offsets, and the tests read that log along with the view's
 * state. Slides advance only as frames run, whereas a drag takes effect as its touch events
 * arrive.
 */
#include "engine/scene/scroll_view.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "support/recording_renderer.h"
#include "support/running_scene.h"

namespace {

using eng::Size;
using eng::Vec2;

class RecordingDelegate : public eng::ScrollViewDelegate {
public:
    // One entry per notification, in order, so the log shows the course of a slide as well as its
    // end.
    void scrollViewDidScroll(eng::ScrollView* view) override { offsets.push_back(view->contentOffset().x); }
    std::vector<float> offsets;
};

// A 400 x 100 view at (100, 50) onto a strip 1000 wide: the item menu's paged strip.
class ScrollViewTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        view = eng::ScrollView::create(Size(400, 100));
        view->setPosition(100, 50);
        view->setContentSize(Size(1000, 100));
        view->setDelegate(&delegate);
        scene->addChild(view);
        platform.runFrame();
    }
    // Moves in equal steps at y = 100, half way up the view. The last step already reaches toX, so
    // the release adds no distance: 400 to 300 goes through 375, 350, 325 and 300.
    void drag(float fromX, float toX, int steps = 4) {
        platform.touchBegan(Vec2(fromX, 100));
        for (int i = 1; i <= steps; ++i) platform.touchMoved(Vec2(fromX + (toX - fromX) * i / steps, 100));
        platform.touchEnded(Vec2(toX, 100));
    }

    eng::ScrollView* view = nullptr;
    RecordingDelegate delegate;
};

TEST_F(ScrollViewTest, ContentSizeAndOffsetBelongToTheContainer) {
    EXPECT_EQ(view->contentSize(), Size(1000, 100));
    EXPECT_EQ(view->viewSize(), Size(400, 100));
    // View width minus content width, 400 - 1000. With a content width of 300 this would be +100,
    // and the limit is held at 0 instead.
    EXPECT_EQ(view->minOffsetX(), -600);
    EXPECT_EQ(view->maxOffsetX(), 0);
    view->setContentOffset(Vec2(-200, 0));
    EXPECT_EQ(view->contentOffset(), Vec2(-200, 0));
    EXPECT_EQ(view->container()->position(), Vec2(-200, 0));
    EXPECT_EQ(delegate.offsets, (std::vector<float>{-200}));
    view->setContentSize(Size(300, 100));
    EXPECT_EQ(view->minOffsetX(), 0) << "content narrower than the view does not scroll";
}

TEST_F(ScrollViewTest, AnimatedOffsetReachesItsTargetAtTheEndOfItsDurationTellingTheDelegateOnTheWay) {
    view->setContentOffsetInDuration(Vec2(-300, 0), 0.5f);
    EXPECT_TRUE(view->isAnimating());
    // Sixteen frames stop part way through the half second; the 20 after them carry the slide past
    // its end.
    platform.runFrames(16);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_LT(view->contentOffset().x, 0);
    EXPECT_GT(view->contentOffset().x, -300);
    platform.runFrames(20);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->contentOffset(), Vec2(-300, 0));
    // An assertion that ends the test, because back() on an empty list below would be undefined.
    ASSERT_GE(delegate.offsets.size(), 10u) << "the delegate hears the slide, not only its end";
    EXPECT_EQ(delegate.offsets.back(), -300);
    for (size_t i = 1; i < delegate.offsets.size(); ++i)
        EXPECT_LE(delegate.offsets[i], delegate.offsets[i - 1]) << "the offset only moves one way";
    size_t heard = delegate.offsets.size();
    platform.runFrames(10);
    EXPECT_EQ(delegate.offsets.size(), heard) << "silent once the slide is over";
}

TEST_F(ScrollViewTest, NewOffsetStopsARunningSlide) {
    view->setContentOffsetInDuration(Vec2(-300, 0), 1.0f);
    platform.runFrames(10);
    view->setContentOffset(Vec2(-50, 0));
    // Long enough for the one-second slide to have finished, so a slide that was still alive would
    // have pulled the offset to -300.
    platform.runFrames(80);
    EXPECT_EQ(view->contentOffset(), Vec2(-50, 0));
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    drag(400, 300);
    EXPECT_EQ(view->contentOffset().x, -100);
    EXPECT_FALSE(delegate.offsets.empty());
    // From -100 a move of +180 would give 80, which is cut to 0. The two drags of -380 that follow
    // would give -760, cut to -600.
    drag(300, 480);
    EXPECT_EQ(view->contentOffset().x, 0) << "no bouncing past the start";
    drag(490, 110);
    drag(490, 110);
    EXPECT_EQ(view->contentOffset().x, -600) << "no bouncing past the end";
    view->setDragEnabled(false);
    drag(300, 400);
    EXPECT_EQ(view->contentOffset().x, -600);
}

TEST_F(ScrollViewTest, DragThatBeginsOutsideTheViewDoesNothing) {
    drag(50, 10);
    // This one moves into the view, which spans x 100 to 500, but where the touch began decides.
    drag(520, 300);
    EXPECT_EQ(view->contentOffset().x, 0);
}

TEST_F(ScrollViewTest, ButtonsOfTheContentCanOnlyBePressedInsideTheView) {
    // The rule gives the item its 80 x 80 size while it is created, and it is cleared again
    // because the cache is shared.
    eng::TextureCache::instance().setPlaceholderRules({{"item*.png", Size(80, 80)}});
    int pressed = 0;
    auto* item = eng::MenuItemImage::create("item_enginetest.png", "", [&](eng::Node*) { ++pressed; });
    item->setPosition(500, 50);  // in the content, right of what the view shows
    view->container()->addChild(eng::Menu::create({item}));
    eng::TextureCache::instance().setPlaceholderRules({});
    platform.runFrame();
    // Content x 500 is drawn at 100 + 500 = 600, past the view's right edge at 500. With an offset
    // of -200 it moves to 400, where the next tap finds it.
    platform.tap(Vec2(600, 100));
    EXPECT_EQ(pressed, 0) << "clipped: the button is outside the view rectangle";
    view->setContentOffset(Vec2(-200, 0));
    platform.runFrame();
    platform.tap(Vec2(400, 100));
    EXPECT_EQ(pressed, 1) << "scrolled into view";
    platform.tap(Vec2(600, 100));
    EXPECT_EQ(pressed, 1) << "nothing is there now";
}

TEST_F(ScrollViewTest, ContentIsDrawnBetweenAClipToTheViewRectangle) {
    RecordingRenderer renderer;
    // The Director is given the address of a local object, so it has to be reset before this test
    // returns.
    eng::Director::instance().setRenderer(&renderer);
    eng::Sprite* inside = eng::Sprite::create("enginetest_strip_item.png");
    view->container()->addChild(inside);
    scene->addChild(eng::Sprite::create("enginetest_after.png"));
    platform.runFrame();
    EXPECT_EQ(renderer.ops(),
              (std::vector<std::string>{"pushClip", "enginetest_strip_item.png", "popClip", "enginetest_after.png"}));
    EXPECT_EQ(renderer.calls[0].rect, eng::Rect(100, 50, 400, 100));
    view->setScale(0.5f);
    // The recording covers the latest frame only, so calls[0] is again the clip that opens the
    // view. Its corner stays at (100, 50) because the view scales about its lower left corner.
    platform.runFrame();
    EXPECT_EQ(renderer.calls[0].rect, eng::Rect(100, 50, 200, 50)) << "the clip follows the view's transform";
    view->setVisible(false);
    platform.runFrame();
    // A hidden view leaves out its clip calls as well as its content.
    EXPECT_EQ(renderer.ops(), (std::vector<std::string>{"enginetest_after.png"}));
    eng::Director::instance().setRenderer(nullptr);
}

}  // namespace
