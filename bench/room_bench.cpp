// What the room costs on the virtual clock with placeholder art: one view change (the old view's
// remover, the new picture, the new view's builder) once every view's nodes exist, and building a
// whole room scene (observers, buttons, background, wall 1) and letting it go again.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "room/view_catalogue.h"

namespace {

// A running room on a memory store, the log kept to warnings.
struct BenchRoom {
    BenchRoom() {
        eng::log::setLevel(eng::LogLevel::Warning);
        eng::setSaveStore(eng::openMemoryStore());
        eng::Scene* scene = Escape1GameScene::scene();
        eng::Director::instance().runWithScene(scene);
        platform.runFrame();
        room = dynamic_cast<Escape1GameScene*>(scene->getChildByTag(Escape1GameScene::kRoomLayerTag));
    }
    void changeTo(const std::string& background) {
        room->removeViewOf(room->currentBackground());
        room->changeBackGround1(background);
        room->buildViewOf(background);
    }
    eng::HeadlessPlatform platform;
    Escape1GameScene* room = nullptr;
};

void roomViewChange(benchmark::State& state) {
    BenchRoom bench;
    std::vector<std::string> views;
    for (const room::View& view : room::allViews()) views.emplace_back(view.background);
    for (const std::string& view : views) bench.changeTo(view);
    // Between a wall and the close-up with the most nodes (the twelve keys and their hotspots).
    const std::string pair[] = {"bg3-3.png", "bg3-3-7c.png"};
    size_t i = 0;
    for (auto _ : state) {
        bench.changeTo(pair[i++ & 1]);
        benchmark::DoNotOptimize(bench.room);
    }
    state.SetLabel(std::to_string(bench.room->childCount()) + " children");
}
BENCHMARK(roomViewChange)->Name("room/view change, every view visited")->Unit(benchmark::kMicrosecond);

void roomSceneBuild(benchmark::State& state) {
    eng::HeadlessPlatform platform;
    eng::log::setLevel(eng::LogLevel::Warning);
    eng::setSaveStore(eng::openMemoryStore());
    for (auto _ : state) {
        eng::RefPtr<eng::Scene> scene(Escape1GameScene::scene());
        eng::AutoreleasePool::current().drain();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(roomSceneBuild)->Name("room/scene built and released")->Unit(benchmark::kMicrosecond);

// One tap through the touch rules on the view with the most hotspots, the twelve keys: the rules
// looked up by the view's name, every key tested before the last one hits, and its action (sound,
// the key shown, the comparison asked for).
void roomTap(benchmark::State& state) {
    BenchRoom bench;
    bench.changeTo("bg3-3-7c.png");
    eng::Node* lastKey = bench.room->getChildByTag(120);
    const eng::Vec2 point = lastKey->boundingBox().center();
    for (auto _ : state) benchmark::DoNotOptimize(bench.room->touchRules(point));
    state.SetLabel("bg3-3-7c.png, key 12");
}
BENCHMARK(roomTap)->Name("room/one tap: rules, hit test and action, busiest view")->Unit(benchmark::kMicrosecond);

}  // namespace
