#include "tests/story/story_test.h"

#include "app/game_setup.h"
#include "app/game_state.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "story/line_cutter.h"
#include "story/story_catalogue.h"

namespace story_test {

void Notifications::observe(const std::string& name) {
    eng::NotificationCenter::instance().addObserver(this, name, [this, name] { posted.push_back(name); });
}

void StoryTest::SetUp() {
    log_ = std::make_unique<LogCapture>();
    platform_ = std::make_unique<eng::HeadlessPlatform>();
    game_setup::useAssets(ESCAPE1_SOURCE_DIR "/assets");
    eng::setSaveStore(eng::openMemoryStore());
    eng::setHost(&host_);
}

void StoryTest::TearDown() {
    platform_.reset();
    eng::setHost(nullptr);
    eng::setSaveStore(eng::openMemoryStore());
    log_.reset();
}

void StoryTest::run(eng::Scene* scene) { eng::Director::instance().runWithScene(scene); }

void StoryTest::frames(int count) { platform_->runFrames(count); }

void StoryTest::tap() { platform_->tap(eng::Vec2(427, 240)); }

bool StoryTest::complete(story::TextBoxLayer& host) {
    if (host.messageAnimating()) tap();
    seconds(0.35);
    return host.canAdvance();
}

bool StoryTest::completeAndAdvance(story::TextBoxLayer& host) {
    if (!complete(host)) return false;
    tap();
    return true;
}

std::vector<std::string> StoryTest::shownLines(const story::TextBoxLayer& host) {
    std::vector<std::string> lines;
    for (int index = 0; index < story::kMaxLines; ++index) {
        const story::MessageLine* line = host.line(index);
        lines.push_back(line ? line->shownText() : std::string());
    }
    return lines;
}

std::vector<std::string> StoryTest::expectedLines(std::string_view message, std::string_view portrait) {
    const story::MessageLines cut = story::cutMessage(message, story::portraitShownFor(portrait));
    std::vector<std::string> lines(story::kMaxLines);
    for (int index = 0; index < cut.count; ++index) lines[index] = cut.lines[index];
    return lines;
}

std::vector<std::string> StoryTest::audioCalls(size_t from) const {
    std::vector<std::string> calls;
    const auto& history = eng::Audio::instance().history();
    for (size_t i = from; i < history.size(); ++i) {
        std::string call = history[i].op;
        if (!history[i].file.empty()) call += " " + history[i].file;
        if (history[i].op == "playMusic") call += history[i].loop ? " loop" : " once";
        calls.push_back(call);
    }
    return calls;
}

size_t StoryTest::audioCallCount() const { return eng::Audio::instance().history().size(); }

std::vector<std::string> StoryTest::stackNames() const {
    std::vector<std::string> names;
    for (const auto& scene : eng::Director::instance().sceneStack()) {
        eng::Node* main = game_state::mainLayer(scene.get());
        names.push_back(main ? main->className() : scene->className());
    }
    return names;
}

}  // namespace story_test
