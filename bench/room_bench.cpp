// What the room costs on the virtual clock with placeholder art: one view change (the old view's
// remover, the new picture, the new view's builder) once every view's nodes exist, and building a
// whole room scene (observers, buttons, background, wall 1) and letting it go again.
//
// And a view change drawn, as the player waits for it: the shipped pictures at 854 x 480, round the
// walls by the right arrow, the player looking at each view for a third of a second first (frames
// drawn meanwhile, which the pictures of the next views are decoded and scaled behind); the wall
// time of the change (the room's remover, picture and builder, and asking for the next views) and of
// each of the three frames after it, beside a steady frame of the view before, in the same run.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "drawn_room.h"
#include "room/arrow_table.h"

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

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void roomViewChangeDrawn(benchmark::State& state) {
    bench::DrawnRoom drawn;
    std::string error;
    if (!drawn.start(error)) return state.SkipWithError(error.c_str());
    eng::Scene* scene = eng::Director::instance().runningScene();
    auto* room = scene ? dynamic_cast<Escape1GameScene*>(scene->getChildByTag(Escape1GameScene::kRoomLayerTag)) : nullptr;
    if (!room) return state.SkipWithError("the game is not in the room");
    // The room was built before the renderer came: it asks for its next views as it would have then.
    room->changeBackGround1(room->currentBackground());
    const room::FlagReader flags = [](const std::string& key) { return Escape1GameScene::storeFlag(key); };
    std::vector<double> steady, change, after[3];
    for (auto _ : state) {
        state.PauseTiming();
        const auto looking = std::chrono::steady_clock::now();
        while (microsecondsSince(looking) < 333e3) {
            const auto start = std::chrono::steady_clock::now();
            drawn.frame();
            steady.push_back(microsecondsSince(start));
        }
        const std::string next(room::arrowStep(room::Arrow::Right, room->currentBackground(), flags, "").target);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        room->removeViewOf(room->currentBackground());
        room->changeBackGround1(next);
        room->buildViewOf(next);
        change.push_back(microsecondsSince(start));
        start = std::chrono::steady_clock::now();
        for (std::vector<double>& frame : after) {
            drawn.frame();
            frame.push_back(microsecondsSince(start));
            start = std::chrono::steady_clock::now();
        }
    }
    const double steadyUs = median(steady);
    state.counters["steady_frame_us"] = steadyUs;
    state.counters["change_us"] = median(change);
    for (int i = 0; i < 3; ++i) {
        const double us = median(after[i]);
        state.counters["frame" + std::to_string(i + 1) + "_after_change_us"] = us;
        state.counters["frame" + std::to_string(i + 1) + "_x_steady"] = steadyUs > 0 ? us / steadyUs : 0;
        state.counters["frame" + std::to_string(i + 1) + "_worst_us"] = *std::max_element(after[i].begin(), after[i].end());
    }
}
BENCHMARK(roomViewChangeDrawn)
    ->Name("room/view change drawn, shipped pictures, 854 x 480 software")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(16);

}  // namespace
