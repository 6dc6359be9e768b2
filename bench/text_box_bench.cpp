// One frame of the story text box while a three-line message is being revealed, headless: the
// lines' reveal actions, the completion timer and the rest of the engine's frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_setup.h"
#include "app/layer_scene.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/store/save_store.h"
#include "story/escape1_novel_layer.h"
#include "story/text_box.h"

namespace {

// Shows one message of three full 22-character lines, again and again.
class RevealHost : public story::TextBoxLayer {
public:
    static RevealHost* create() { return eng::createWithInit<RevealHost>(); }
    RevealHost() : TextBoxLayer(Escape1NovelLayer::kLayout) {
        for (int i = 0; i < 66; ++i) message_ += "字";
    }
    bool init() override {
        enableStoryTouches();
        makeNovelFrame();
        return true;
    }
    void makeNovel() override { showStep("", "", message_); }
    // Back to a new reveal of the same message.
    void restart() {
        makeNovelClear();
        makeNovel();
    }

private:
    std::string message_;
};

void BM_RevealingMessageFrame(benchmark::State& state) {
    eng::HeadlessPlatform platform;
    game_setup::useAssets(ESCAPE1_ASSET_DIR);
    eng::setSaveStore(eng::openMemoryStore());
    eng::Director::instance().runWithScene(sceneWithLayer<RevealHost>());
    platform.runFrame();
    auto* host = dynamic_cast<RevealHost*>(eng::Director::instance().runningScene()->children().front().get());
    host->restart();
    int frames = 0;
    for (auto _ : state) {
        platform.runFrame();
        ++frames;
        if (host->canAdvance()) {
            state.PauseTiming();
            host->restart();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_RevealingMessageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
