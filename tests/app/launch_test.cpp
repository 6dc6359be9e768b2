/*
 * Drives the game frame by frame and turns what it noted on the way into a list of scene changes.
 * After launch() has cleared the notes and stored a starting entry, step() adds one entry per
 * frame, so an entry's index is its frame number. Waits and taps all run through step() and
 * therefore leave no gaps. Buttons, the title and its popup are looked up in the live scene at
 * each call.
 */
#include "app/launch_test.h"

#include <cmath>

#include "app/escape_title_scene.h"
#include "app/game_state.h"
#include "app/title_popup_layer.h"
#include "engine/director/director.h"
#include "support/script_button.h"

namespace {
constexpr const char* kStandIn = "UnbuiltScreen";
}

// Rounds to the nearest frame with a floor of one: 0.5 s gives 30, 0 s gives 1.
int fadeFrames(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60))); }

bool isRoomScene(const std::string& name) { return name == "Escape1GameScene" || name == kStandIn; }
bool isOutlineScene(const std::string& name) { return name == "Escape1OutlineScene" || name == kStandIn; }

void LaunchTest::launch() {
    ASSERT_TRUE(platform_->launch(app_));
    frames_.clear();
    note();
}

void LaunchTest::launchToTitle() {
    launch();
    ASSERT_TRUE(stepUntilScene("EscapeTitleScene"))
        << "the title never came; the stack is " << ::testing::PrintToString(stackNames());
}

void LaunchTest::note() {
    frames_.push_back({stackNames(), eng::Director::instance().isTransitioning()});
}

void LaunchTest::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        platform_->runFrame();
        note();
    }
}

void LaunchTest::stepSeconds(double seconds) { step(eng::HeadlessPlatform::framesFor(seconds)); }

bool LaunchTest::stepUntilScene(const std::string& name, double seconds) {
    // The test comes before the step, so a scene already in place costs no frame; the check after
    // the loop catches one that arrives with the last step.
    for (int i = eng::HeadlessPlatform::framesFor(seconds); i > 0; --i) {
        if (sceneName() == name && !eng::Director::instance().isTransitioning()) return true;
        step();
    }
    return sceneName() == name && !eng::Director::instance().isTransitioning();
}

void LaunchTest::tap(eng::Vec2 design) {
    platform_->touchBegan(design);
    step();
    platform_->touchEnded(design);
    step();
}

std::optional<eng::Vec2> LaunchTest::buttonCentre(const std::string& name) const {
    ScriptedScreen* screen = game_state::frontScreen();
    eng::Node* button = screen ? scriptButton(*screen, name) : nullptr;
    if (!button) return std::nullopt;
    return button->worldBoundingBox().center();
}

bool LaunchTest::press(const std::string& name) {
    std::optional<eng::Vec2> at = buttonCentre(name);
    if (!at) return false;
    tap(*at);
    return true;
}

std::string LaunchTest::sceneName() const {
    eng::Node* main = game_state::mainLayer(eng::Director::instance().runningScene());
    return main ? main->className() : "";
}

std::vector<LaunchTest::SceneChange> LaunchTest::sceneChanges() const {
    std::vector<SceneChange> changes;
    for (size_t i = 1; i < frames_.size(); ++i) {
        if (frames_[i].scenes == frames_[i - 1].scenes) continue;
        int fading = 0;
        // Counts from the change until the first entry without a fade: fading in entries 10 to 39
        // gives 30. A second change during the same fade does not end the count.
        for (size_t j = i; j < frames_.size() && frames_[j].fading; ++j) ++fading;
        changes.push_back({static_cast<int>(i), frames_[i - 1].scenes, frames_[i].scenes, fading});
    }
    return changes;
}

std::optional<LaunchTest::SceneChange> LaunchTest::changeTo(const std::string& to) const {
    std::optional<SceneChange> last;
    for (const SceneChange& c : sceneChanges())
        if (!c.after.empty() && c.after.back() == to) last = c;
    return last;
}

EscapeTitleScene* LaunchTest::title() const {
    return dynamic_cast<EscapeTitleScene*>(game_state::mainLayer(eng::Director::instance().runningScene()));
}

TitlePopupLayer* LaunchTest::popup() const {
    EscapeTitleScene* t = title();
    return t ? dynamic_cast<TitlePopupLayer*>(t->getChildByTag(EscapeTitleScene::kPopupTag)) : nullptr;
}
