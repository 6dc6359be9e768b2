// The room's opening after the prologue (event 301): the player wakes ("bg3-6a.png" to "bg3-6c.png"),
// the view settles on wall 2, and story page 301 opens.
#include "app/layer_scene.h"
#include "engine/action/action.h"
#include "engine/audio/audio.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "state/save_keys.h"

namespace {

constexpr const char* kOpeningSound = "se_riddle138.mp3";
constexpr int kOpeningPage = 301;
constexpr float kWakeInterval = 0.7f, kWakeDelay = 2.0f;
constexpr unsigned kWakeRepeat = 1;  // two frames
constexpr float kFrameFadeSeconds = 1.0f;
constexpr float kZoomFrom = 1.5f, kZoomSeconds = 3.0f;
constexpr float kSettleDelay = 3.0f;

struct WakeFrame {
    int eventStep;  // after the call has advanced it
    const char* picture;
};

constexpr WakeFrame kWakeFrames[] = {
    {2, "bg3-6b.png"},
    {3, "bg3-6c.png"},
};

}  // namespace

void Escape1GameScene::makeEscapeEvent301() {
    eng::saveStore().setInt(state::kMessageProgress, kOpeningPage);
    // Each wake call advances the step before looking up its frame: the first goes from 1 to 2 and
    // shows "bg3-6b.png", the second goes to 3 and shows "bg3-6c.png".
    eventStep_ = 1;
    eng::Audio::instance().playEffect(kOpeningSound);
    schedule("makeEscapeEvent1ChangeBackGround", [this](float) { makeEscapeEvent1ChangeBackGround(); },
             kWakeInterval, kWakeRepeat, kWakeDelay);
}

void Escape1GameScene::makeEscapeEvent1ChangeBackGround() {
    // Runs on both calls; the second finds the nodes already hidden and changes nothing.
    removeViewOf(kWallOne);
    eng::Audio::instance().playEffect(kOpeningSound);
    ++eventStep_;
    const WakeFrame* frame = nullptr;
    for (const WakeFrame& f : kWakeFrames)
        if (f.eventStep == eventStep_) frame = &f;
    if (!frame) return;

    eng::Sprite* background = backgroundSprite();
    if (!background) background = centredBackground(frame->picture);
    else background->setTexture(frame->picture);
    // The new picture is already set, so it fades in from nothing rather than blending with the
    // frame before it.
    background->setOpacity(0);
    background->runAction(eng::FadeIn::create(kFrameFadeSeconds));
    // Compares addresses within kWakeFrames: only the last row goes on to the zoom and the
    // settling step.
    if (frame != &kWakeFrames[std::size(kWakeFrames) - 1]) return;

    background->setScale(kZoomFrom);
    background->runAction(eng::ScaleTo::create(kZoomSeconds, 1.0f));
    // Back to 0, because startAnimation sets the step to 1 only when it finds 0; a leftover 3
    // would make a later animation begin at its third frame.
    eventStep_ = 0;
    scheduleOnce("makeEscapeEvent1aChangeBackGround", [this] { makeEscapeEvent1aChangeBackGround(); }, kSettleDelay);
}

void Escape1GameScene::makeEscapeEvent1aChangeBackGround() {
    eng::Audio::instance().playEffect(kOpeningSound);
    if (eng::Sprite* background = backgroundSprite()) {
        // The zoom lasts as long as the settle delay, 3 seconds each, so its last update may not
        // have come yet; the final size is set outright.
        background->setScale(1.0f);
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(windowPoint(0.5f, 0.5f));
    }
    buildViewOf("bg3-2.png");
    // The wake frames changed only the picture. From here currentBackground_ names wall 2, and
    // touches are matched against its rules.
    makeFadeOutBackGround("bg3-2.png");
    eng::saveStore().setInt(state::kMessageProgress, kOpeningPage);
    makeMessage1();
}
