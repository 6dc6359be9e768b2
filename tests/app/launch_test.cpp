#include "tests/app/launch_test.h"

#include <cmath>

#include "app/escape_title_scene.h"
#include "app/game_setup.h"
#include "app/game_state.h"
#include "app/title_popup_layer.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"

namespace {
constexpr const char* kStandIn = "UnbuiltScreen";
}

int fadeFrames(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60))); }

void NotificationLog::observe(const std::string& name) {
    eng::NotificationCenter::instance().addObserver(this, name, [this, name] { posted.push_back(name); });
}

bool isRoomScene(const std::string& name) { return name == "Escape1GameScene" || name == kStandIn; }
bool isOutlineScene(const std::string& name) { return name == "Escape1OutlineScene" || name == kStandIn; }

void LaunchTest::SetUp() {
    log_ = std::make_unique<LogCapture>();
    platform_ = std::make_unique<eng::HeadlessPlatform>();
    game_setup::useAssets(game_setup::defaultAssetDir());
    eng::setSaveStore(eng::openMemoryStore());
    eng::setHost(&host_);
}

void LaunchTest::TearDown() {
    platform_.reset();
    eng::setHost(nullptr);
    eng::setSaveStore(eng::openMemoryStore());
    log_.reset();
}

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
    if (!screen) return std::nullopt;
    for (auto& [n, button] : screen->scriptButtons())
        if (n == name && button) return button->worldBoundingBox().center();
    return std::nullopt;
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

std::vector<std::string> LaunchTest::stackNames() const {
    std::vector<std::string> names;
    for (const auto& scene : eng::Director::instance().sceneStack()) {
        eng::Node* main = game_state::mainLayer(scene.get());
        names.push_back(main ? main->className() : scene->className());
    }
    return names;
}

std::vector<LaunchTest::SceneChange> LaunchTest::sceneChanges() const {
    std::vector<SceneChange> changes;
    for (size_t i = 1; i < frames_.size(); ++i) {
        if (frames_[i].scenes == frames_[i - 1].scenes) continue;
        int fading = 0;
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

std::vector<std::string> LaunchTest::audioCalls(size_t from) const {
    std::vector<std::string> out;
    const auto& history = eng::Audio::instance().history();
    for (size_t i = from; i < history.size(); ++i)
        out.push_back(history[i].file.empty() ? history[i].op : history[i].op + " " + history[i].file);
    return out;
}

size_t LaunchTest::audioCallCount() const { return eng::Audio::instance().history().size(); }
