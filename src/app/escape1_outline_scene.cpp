/*
 * Shows the synopsis one page at a time and moves on by touch alone. outlinePage_ records the
 * stage, and onTouchBegan() steps it from 1 to 2 to 0, swapping the page's lines first and then
 * pushing the story scene.
 */
#include "app/escape1_outline_scene.h"

#include <array>
#include <span>
#include <string>

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "app/text_screen.h"
#include "engine/director/director.h"
#include "story/loaded_script.h"
#include "story/story_catalogue.h"

namespace {

// Where the lines of each page sit, top down; page 1 leaves a wider gap under its tagline.
constexpr std::array<float, 4> kPageOneHeights{0.7f, 0.5f, 0.4f, 0.3f};
constexpr std::array<float, 2> kPageTwoHeights{0.55f, 0.45f};

}  // namespace

Escape1OutlineScene* Escape1OutlineScene::create() { return eng::createWithInit<Escape1OutlineScene>(); }

eng::Scene* Escape1OutlineScene::scene() { return sceneWithLayer<Escape1OutlineScene>(1, 1); }

bool Escape1OutlineScene::init() {
    setTouchEnabled(true);
    outlinePage_ = 1;
    makeBackGround();
    makeOutlineMessage();
    return true;
}

void Escape1OutlineScene::makeBackGround() { text_screen::addBackground(*this); }

void Escape1OutlineScene::makeOutlineMessage() { addPage(1); }

void Escape1OutlineScene::makeOutlineMessage2() {
    // Clears tags 16 to 19 before page 2 is added, since its lines take tags from 16 again.
    for (int i = 0; i < static_cast<int>(kPageOneHeights.size()); ++i) removeChildByTag(kFirstLineTag + i, true);
    addPage(2);
}

void Escape1OutlineScene::addPage(int page) {
    const std::span<const std::string> lines = story::script().outlinePage(page);
    const std::span<const float> heights = page == 1 ? std::span<const float>(kPageOneHeights)
                                                            : std::span<const float>(kPageTwoHeights);
    const story::OutlinePage* shape = story::findOutlinePage(page);
    const int count = shape ? shape->lines : 0;
    // The catalogue sets how many lines a page has, limited by the heights available. A line that
    // the script lacks is added as empty text, so the others keep their places; a page unknown to
    // the catalogue adds nothing.
    for (int i = 0; i < count && i < static_cast<int>(heights.size()); ++i) {
        const std::string text = i < static_cast<int>(lines.size()) ? lines[i] : std::string();
        text_screen::addLine(*this, text, kLineSize, heights[i], kFirstLineTag + i);
    }
}

void Escape1OutlineScene::sceneChange() {
    removeFromParent(true);
    eng::Director::instance().pushScene(scene_flow::storyScene(), kStorySceneFadeSeconds);
}

bool Escape1OutlineScene::onTouchBegan(eng::Touch*) {
    // At 0 neither branch runs: a further touch is still claimed, but it does not push a second
    // story scene.
    if (outlinePage_ == 1) {
        makeOutlineMessage2();
        outlinePage_ = 2;
    } else if (outlinePage_ == 2) {
        sceneChange();
        outlinePage_ = 0;
    }
    return true;
}
