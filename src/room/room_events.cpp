// The escape events: timed steps run by name, and the background animations.
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "app/layer_scene.h"
#include "room/escape1_game_scene.h"

// Event steps are looked up before animations, so a name present in both tables would run as a
// step. A name in neither only logs a warning.
void Escape1GameScene::makeEscapeEvent(std::string_view name) {
    eng::log::debug("%.*s", int(name.size()), name.data());
    if (const room::EventStep* row = room::findEventStep(name)) {
        runEventStep(*row);
        return;
    }
    if (const room::Animation* animation = room::findAnimationByStart(name)) {
        startAnimation(*animation);
        return;
    }
    eng::log::warning("room: no escape-event step \"%.*s\"", int(name.size()), name.data());
}

// The row's own steps finish first; the delay to the next step counts from then, and that step
// runs later as a list of its own.
void Escape1GameScene::runEventStep(const room::EventStep& row) {
    runSteps(row.steps);
    if (!row.next.empty()) scheduleEventStep(row.next, row.after);
}

// The name is also the timer's key, so asking again while it waits changes nothing and the first
// delay stands. The callback keeps only a view of the name, whose text must outlive the delay; the
// names in the event table do.
void Escape1GameScene::scheduleEventStep(std::string_view name, float delay) {
    std::string key(name);
    if (isScheduled(key)) return;
    scheduleOnce(key, [this, name] { makeEscapeEvent(name); }, delay);
}

void Escape1GameScene::startAnimation(const room::Animation& animation) {
    // Frames are counted from 1, and a count already above 0 is kept, so the animation then begins
    // at that frame.
    if (eventStep_ == 0) eventStep_ = 1;
    runSteps(animation.startSteps);
    std::string key(animation.step);
    if (isScheduled(key)) return;
    // The timer holds a pointer to the row, so the row must outlive every call.
    const room::Animation* row = &animation;
    schedule(key, [this, row](float) { animationCall(*row); }, animation.interval, animation.repeat,
             animation.delay);
}

// Frames set the background's picture only, at full opacity; the view (currentBackground) changes
// at the last call.
void Escape1GameScene::showFrame(const std::string& picture) {
    eng::Sprite* background = backgroundSprite();
    if (!background) {
        centredBackground(picture);
        return;
    }
    background->setTexture(eng::TextureCache::instance().addImage(picture));
    background->setOpacity(room::kOpaque);
}

void Escape1GameScene::animationCall(const room::Animation& animation) {
    const int frames = static_cast<int>(animation.frames.size());
    // Each call shows one frame: with 3 frames, calls at 1, 2 and 3 show them and the call at 4
    // finishes. A count outside the range finishes at once.
    if (eventStep_ >= 1 && eventStep_ <= frames) {
        const room::AnimationFrame& frame = animation.frames.begin()[eventStep_ - 1];
        if (!frame.sound.empty()) eng::Audio::instance().playEffect(std::string(frame.sound));
        if (!frame.removes.empty()) removeViewOf(frame.removes);
        showFrame(std::string(frame.picture));
        ++eventStep_;
        return;
    }
    // The last call; no call may follow it, whatever eventStep was when the animation began.
    unschedule(std::string(animation.step));
    const std::string view(animation.view);
    // The items it uses up and its flag are written together.
    eng::SaveStore::Batch batch(eng::saveStore());
    runSteps(animation.lastSteps);
    if (!animation.lastSound.empty()) eng::Audio::instance().playEffect(std::string(animation.lastSound));
    // The new view is built while currentBackground_ still names the old one; changeBackGround1
    // below comes last.
    buildViewOf(view);
    eventStep_ = 0;
    eng::saveStore().setBool(std::string(animation.flag), animation.value);
    setTouchEnabled(true);
    returning();
    changeBackGround1(view);
}
