/*
 * Plays one story page over the room, with "messageProgress" in the save store choosing the page.
 * init() checks that the page exists, builds the frame and the cover, and calls makeNovel(), which
 * looks the page up again and has makeNovel0StoryLayer() show the current step. When the page has
 * no such step, the layer clears itself and closes through returnLayer(). returnMessage() runs the
 * same path again on a layer that is already up.
 */
#include "story/escape1_novel_layer.h"

#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/store/save_store.h"
#include "state/save_keys.h"
#include "story/loaded_script.h"
#include "story/novel_layer_factory.h"

namespace {
constexpr const char* kTouchCoverImage = "background0.png";
}  // namespace

Escape1NovelLayer* Escape1NovelLayer::create() { return eng::createWithInit<Escape1NovelLayer>(); }

bool Escape1NovelLayer::init() {
    // Without a page there is nothing to show: no layer, and the room keeps its touches. Closing here
    // instead would come before the room adds the layer, which would then stay, hidden and deaf.
    if (!selectedPage()) return false;
    // Registered only after the page check, so a layer that init() turns down leaves no observer
    // behind holding its raw pointer.
    eng::NotificationCenter::instance().addObserver(this, kReturnMessage, [this] { returnMessage(); });
    enableStoryTouches();
    makeNovelFrame();
    makeBackGround();
    makeNovel();
    return true;
}

const story::CataloguePage* Escape1NovelLayer::selectedPage() {
    currentProgress_ = eng::saveStore().getInt(state::kMessageProgress, 0);
    const story::CataloguePage* page = story::findPage(currentProgress_);
    if (!page)
        eng::log::warning("\"%s\" is %d, which names no story page; the story layer closes",
                          state::kMessageProgress, currentProgress_);
    return page;
}

void Escape1NovelLayer::makeNovel() {
    const story::CataloguePage* page = selectedPage();
    if (!page) {
        returnLayer();
        return;
    }
    makeNovel0StoryLayer(*page);
}

void Escape1NovelLayer::makeNovel0StoryLayer(const story::CataloguePage& page) {
    const story::PageStep* step = story::findPageStep(page.page, pageStep());
    // Running out of steps is how a page ends. The stored texts are emptied too, so the getters
    // stop reporting the last message.
    if (!step) {
        portraitImage_.clear();
        speakerName_.clear();
        messageText_.clear();
        makeNovelClear();
        // Goes before returnLayer(), so the step already stands at 1 when the closing notification
        // is posted.
        setPageStep(1);
        returnLayer();
        return;
    }
    portraitImage_ = step->portrait;
    // The script names the speaker in its own language.
    const story::StepText text = story::script().pageStep(page.page, step->step);
    // The catalogue's speaker is the fallback for a script step that names none.
    speakerName_ = text.speaker.empty() ? step->speaker : text.speaker;
    messageText_ = text.text;
    if (!step->largeImage.empty()) makeCharah(std::string(step->largeImage));
    // A call made while a message is still animating leaves the music alone.
    if (!step->music.empty() && !messageAnimating())
        eng::Audio::instance().playBackgroundMusic(std::string(step->music), true);
    showStep(portraitImage_, speakerName_, messageText_);
}

void Escape1NovelLayer::makeBackGround() {
    eng::Sprite* cover = eng::Sprite::create(kTouchCoverImage);
    cover->setPosition(windowPoint(0.5f, 0.5f));
    // Fully transparent, so the room stays visible behind the cover.
    cover->setOpacity(0);
    addChild(cover, kTouchCoverZ, kTouchCoverTag);
}

void Escape1NovelLayer::makeCharah(const std::string& file) {
    showPicture(file, {kLargeImageZ, kLargeImageTag}, windowPoint(0.5f, 0.5f));
}

void Escape1NovelLayer::returnLayer() {
    setTouchEnabled(false);
    setVisible(false);
    currentProgress_ = eng::saveStore().getInt(state::kMessageProgress, 0);
    if (const story::CataloguePage* page = story::findPage(currentProgress_)) {
        // Posted before "storyProgress" is written: an observer that runs during the post still
        // reads the old value.
        if (!page->closingNotification.empty())
            eng::NotificationCenter::instance().post(std::string(page->closingNotification));
        if (page->closingStoryProgress) eng::saveStore().setInt(state::kStoryProgress, *page->closingStoryProgress);
    }
    // Comes last because removal may drop the final reference to this layer; the callers touch no
    // member afterwards.
    removeFromParent(true);
}

void Escape1NovelLayer::returnMessage() {
    // Must precede makeNovel(): if the number names no page, that call closes the layer and turns
    // touches off, which enabling them later would undo.
    enableStoryTouches();
    makeNovelClear();
    currentProgress_ = eng::saveStore().getInt(state::kMessageProgress, 0);
    makeNovel();
}

void Escape1NovelLayer::describe(nlohmann::json& state) const { describeStory(state, currentProgress_); }

namespace story {

eng::Layer* createNovelLayer() { return Escape1NovelLayer::create(); }

}  // namespace story
