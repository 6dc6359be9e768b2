/*
 * Plays the ending as a chain of one-shot timers: init() shows the closing words, the first timer
 * swaps them for the teaser, and the second leaves for the title. Each step schedules the next, so
 * the whole runs 5 + 6 seconds before the fade.
 */
#include "app/escape1_ending_scene.h"

#include <string>

#include "app/game_text.h"
#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "app/text_screen.h"
#include "engine/director/director.h"
#include "story/loaded_script.h"
#include "story/story_catalogue.h"

Escape1EndingScene* Escape1EndingScene::create() { return eng::createWithInit<Escape1EndingScene>(); }

eng::Scene* Escape1EndingScene::scene() { return sceneWithLayer<Escape1EndingScene>(1, 1); }

bool Escape1EndingScene::init() {
    setTouchEnabled(true);
    makeBackGround();
    makeEndingMessage();
    return true;
}

void Escape1EndingScene::makeBackGround() { text_screen::addBackground(*this); }

void Escape1EndingScene::makeEndingMessage() {
    text_screen::addLine(*this, game_text::get(story::kEndingClosingWords), kClosingWordsSize, 0.5f, kClosingWordsTag);
    scheduleOnce("makeEndingMessage2", [this] { makeEndingMessage2(); }, kClosingWordsSeconds);
}

void Escape1EndingScene::makeEndingMessage2() {
    // Must come before the new lines: the closing words and the teaser heading share tag 16, and a
    // later removal by tag could not tell them apart.
    removeChildByTag(kClosingWordsTag, true);
    text_screen::addLine(*this, game_text::get(story::kEndingTeaserHeading), kTeaserSize, 0.7f, kTeaserHeadingTag);
    text_screen::addLine(*this, std::string(story::script().endingTeaser()), kTeaserSize, 0.5f, kTeaserTitleTag);
    text_screen::addLine(*this, game_text::get(story::kEndingTeaserFooter), kTeaserSize, 0.35f, kTeaserFooterTag);
    scheduleOnce("sceneChange", [this] { sceneChange(); }, kTeaserSeconds);
}

void Escape1EndingScene::sceneChange() {
    // From here on only static members are used, so the push does not rely on this layer still
    // existing.
    removeFromParent(true);
    eng::Director::instance().pushScene(scene_flow::titleScene(), kTitleFadeSeconds);
}
