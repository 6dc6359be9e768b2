// One touch (began and ended) dispatched through 20 registered handlers of a running scene: the 19
// in front look at it and let it pass, the one at the back claims it.
#include <benchmark/benchmark.h>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kHandlers = 20;

class BenchLayer : public eng::Layer {
public:
    bool claims = false;
    int ended = 0;
    bool onTouchBegan(eng::Touch* touch) override { return claims && touch->location.x >= 0; }
    void onTouchEnded(eng::Touch*) override { ++ended; }
};

void BM_Touch(benchmark::State& state) {
    eng::HeadlessPlatform platform;
    eng::Scene* scene = eng::Scene::create();
    BenchLayer* back = nullptr;
    for (int i = 0; i < kHandlers; ++i) {
        auto* layer = eng::createWithInit<BenchLayer>();
        layer->claims = i == 0;
        layer->setTouchPriority(i % 3 == 0 ? -128 : 0);
        layer->setTouchEnabled(true);
        // Nested two deep, as overlays and their menus are.
        eng::Node* holder = eng::Node::create();
        holder->addChild(layer);
        scene->addChild(holder, i);
        if (i == 0) back = layer;
    }
    eng::Director::instance().runWithScene(scene);
    platform.runFrame();
    eng::TouchDispatcher& dispatcher = eng::TouchDispatcher::instance();
    if (dispatcher.handlerCount() != kHandlers) {
        state.SkipWithError("not every handler is registered");
        return;
    }
    const eng::Vec2 point(427, 240);
    for (auto _ : state) {
        dispatcher.touchBegan(0, point);
        dispatcher.touchEnded(0, point);
    }
    if (back->ended != static_cast<int>(state.iterations())) state.SkipWithError("the touch did not reach the back");
    state.counters["handlers"] = kHandlers;
}
BENCHMARK(BM_Touch)->Unit(benchmark::kMicrosecond);

}  // namespace
