/*
 * Plays one catalogue story on the full screen, one step per pass. init schedules the first
 * makeNovel; each makeNovel takes the story number from the save store, and makeNovel0story looks
 * up the row for pageStep() and passes its sound, background and text on. A step without a row
 * ends the story: sceneChange stores the follow-up progress and replaces the scene.
 */
#include "story/novel_scene.h"

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "engine/action/action.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "state/save_keys.h"
#include "story/loaded_script.h"

namespace {
int storedStoryProgress() { return eng::saveStore().getInt(state::kStoryProgress, 0); }
}  // namespace

NovelScene* NovelScene::create() { return eng::createWithInit<NovelScene>(); }

eng::Scene* NovelScene::scene() { return sceneWithLayer<NovelScene>(); }

bool NovelScene::init() {
    enableStoryTouches();
    currentProgress_ = storedStoryProgress();
    makeNovelFrame();
    // Timed calls of a layer not yet on screen wait until it enters.
    scheduleOnce("makeNovel", [this] { makeNovel(); }, kFirstStepSeconds);
    return true;
}

void NovelScene::makeNovel() {
    currentProgress_ = storedStoryProgress();
    if (const story::CatalogueStory* story = story::findStory(currentProgress_)) makeNovel0story(*story);
}

void NovelScene::makeNovel0story(const story::CatalogueStory& story) {
    const story::StoryStep* step = story::findStoryStep(story.story, pageStep());
    // Story 1 has rows 1 to 23, so step 24 finds none and ends the story.
    if (!step) {
        sceneChange();
        return;
    }
    // Must come before showBackground, which reads the flag; onAdvance lowers it again.
    if (step->background.change == story::BackgroundChange::fadeIn) fadeInBackground_ = true;
    // A pass made while the message is still appearing skips both calls, so an effect is not
    // played twice and a fade does not start over.
    if (!messageAnimating()) {
        startSound(step->sound);
        showBackground(step->background);
    }
    // The script names the speaker in its own language.
    const story::StepText text = story::script().storyStep(story.story, step->step);
    showStep(step->portrait, text.speaker.empty() ? step->speaker : text.speaker, text.text);
}

void NovelScene::startSound(const story::StepSound& sound) {
    eng::Audio& audio = eng::Audio::instance();
    if (sound.music == story::MusicChange::stop) audio.stopBackgroundMusic(true);
    if (sound.music == story::MusicChange::playLooping) audio.playBackgroundMusic(std::string(sound.musicFile), true);
    if (!sound.effect.empty()) audio.playEffect(std::string(sound.effect));
}

void NovelScene::showBackground(const story::Background& background) {
    // Story 1 step 1 puts up background0.png here, then fades in novelbackground7.png below.
    if (!background.shownFirst.empty()) makeBackGround(std::string(background.shownFirst));
    if (background.file.empty()) return;
    if (fadeInBackground_) makeFadeOutBackGround(std::string(background.file));
    else makeBackGround(std::string(background.file));
}

eng::Sprite* NovelScene::background() const { return dynamic_cast<eng::Sprite*>(getChildByTag(kBackgroundTag)); }

void NovelScene::makeBackGround(const std::string& file) {
    showPicture(file, {kBackgroundZ, kBackgroundTag}, windowPoint(0.5f, 0.5f));
}

void NovelScene::makeFadeOutBackGround(const std::string& file) {
    eng::Sprite* sprite = showPicture(file, {kBackgroundZ, kBackgroundTag}, windowPoint(0.5f, 0.5f));
    if (!sprite) return;
    // The fade starts from invisible; without this the picture would show in full first.
    sprite->setOpacity(0);
    sprite->runAction(eng::FadeIn::create(kBackgroundFadeSeconds));
}

void NovelScene::sceneChange() {
    setTouchEnabled(false);
    currentProgress_ = storedStoryProgress();
    const story::CatalogueStory* story = story::findStory(currentProgress_);
    if (!story) return;
    // From here on describe adds nothing to the state.
    ended_ = true;
    if (story->stopMusicAtEnd) eng::Audio::instance().stopBackgroundMusic(true);
    // Stored before the next scene is made. Story 1 writes 301, a number findStory does not know,
    // so a later makeNovel would do nothing; story 2 has no value and leaves the key alone.
    if (story->endingStoryProgress) eng::saveStore().setInt(state::kStoryProgress, *story->endingStoryProgress);
    eng::Scene* next = story->next == story::NextScene::room ? scene_flow::roomScene() : scene_flow::endingScene();
    eng::Director::instance().replaceScene(next, kSceneChangeFadeSeconds);
    eng::Director::instance().purgeCachedData();
}

void NovelScene::beforeTap() { currentProgress_ = storedStoryProgress(); }

void NovelScene::describe(nlohmann::json& state) const {
    if (!ended_) describeStory(state, currentProgress_);
}
