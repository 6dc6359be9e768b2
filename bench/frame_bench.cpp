// One frame of the director's loop (actions, timed calls, drawing with the null renderer, autorelease
// pool) over a running scene of 500 nodes, 50 of them running an action and 50 with a pending call.
#include <benchmark/benchmark.h>

#include "engine/action/action.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kLayers = 10;
constexpr int kSpritesPerLayer = 49;  // with the layers: 500 nodes below the scene
constexpr int kActions = 50;
constexpr int kTimers = 50;

void BM_Frame(benchmark::State& state) {
    eng::HeadlessPlatform platform;
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = eng::Scene::create();
    int nodes = 0, actions = 0, timers = 0;
    for (int l = 0; l < kLayers; ++l) {
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer, l);
        ++nodes;
        for (int s = 0; s < kSpritesPerLayer; ++s) {
            eng::Sprite* sprite = eng::Sprite::create(s % 2 ? "item3_1.png" : "bg3-1.png");
            sprite->setPosition(static_cast<float>(s * 17 % 854), static_cast<float>(l * 48));
            layer->addChild(sprite, s % 3);
            ++nodes;
            if (actions < kActions && s % 5 == 0) {
                sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360)));
                ++actions;
            }
            if (timers < kTimers && s % 5 == 1) {
                sprite->scheduleOnce("pending", [] {}, 1e6f);
                ++timers;
            }
        }
    }
    director.runWithScene(scene);
    platform.runFrame();
    if (nodes != 500 || actions != kActions || timers != kTimers) {
        state.SkipWithError("the scene is not the one measured");
        return;
    }
    const float dt = director.frameInterval();
    for (auto _ : state) director.mainLoop(dt);
    state.counters["nodes"] = nodes;
    state.counters["actions"] = actions;
    state.counters["timers"] = timers;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
