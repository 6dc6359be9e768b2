// Opening the item menu with a full inventory of 18 items, with placeholder art: from the press of the
// room's item button (Escape1GameScene::menuButtonOn2) to the built strip, and the menu layer alone
// made into a running scene. Each runs on the memory store and on the SQLite file store.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "inventory/menu_game2_layer.h"
#include "room/escape1_game_scene.h"
#include "state/save_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeld[18] = {"item3_1",  "item3_2",  "item3_3",  "item3_4",   "item3_5",  "item3_6a",
                                   "item3_7",  "item3_8",  "item3_9",  "item3_10",  "item3_11", "item3_12",
                                   "item3_13", "item3_15", "item3_16a", "item3_17", "item3_18", "item3_19"};

// The engine on the virtual clock with the game's placeholder table and a save holding 18 items; the
// file store lives in a temporary folder removed at the end.
class MenuBench {
public:
    explicit MenuBench(bool fileStore)
        : dir_(fs::temp_directory_path() / ("escape1-item-menu-bench-" + std::to_string(getpid()))) {
        game_setup::useAssets(game_setup::defaultAssetDir());
        if (fileStore) {
            fs::create_directories(dir_);
            eng::setSaveStore(eng::openSaveStore((dir_ / "save.db").string()));
        } else {
            eng::setSaveStore(eng::openMemoryStore());
        }
        eng::SaveStore& store = eng::saveStore();
        for (int slot = 1; slot <= 18; ++slot) store.setString(state::itemBoxSlotKey(slot), kHeld[slot - 1]);
        store.setInt(state::kItemBoxCount, 18);
        store.setInt(state::kStoryProgress, 0);
    }
    ~MenuBench() {
        eng::setSaveStore(eng::openMemoryStore());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    eng::HeadlessPlatform platform;

private:
    fs::path dir_;
};

// What is left after one opening: the menu removed, the autoreleased objects gone, no audio history.
void tidy(eng::Node* room) {
    room->removeChildByTag(Escape1GameScene::kItemMenuTag);
    eng::AutoreleasePool::current().drain();
    eng::Audio::instance().clearHistory();
}

void openFromRoomButton(benchmark::State& state) {
    MenuBench bench(state.range(0) != 0);
    eng::Scene* scene = Escape1GameScene::scene();
    eng::Director::instance().runWithScene(scene);
    bench.platform.runFrame();
    auto* room = dynamic_cast<Escape1GameScene*>(scene->getChildByTag(Escape1GameScene::kRoomLayerTag));
    if (!room) {
        state.SkipWithError("no room layer");
        return;
    }
    for (auto _ : state) {
        room->menuButtonOn2(nullptr);
        benchmark::DoNotOptimize(room->getChildByTag(Escape1GameScene::kItemMenuTag));
        state.PauseTiming();
        tidy(room);
        state.ResumeTiming();
    }
}
BENCHMARK(openFromRoomButton)->ArgName("fileStore")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void createMenuLayer(benchmark::State& state) {
    MenuBench bench(state.range(0) != 0);
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* room = eng::Layer::create();
    scene->addChild(room);
    eng::Director::instance().runWithScene(scene);
    bench.platform.runFrame();
    for (auto _ : state) {
        room->addChild(MenuGame2Layer::create(), Escape1GameScene::kItemMenuZ, Escape1GameScene::kItemMenuTag);
        state.PauseTiming();
        tidy(room);
        state.ResumeTiming();
    }
}
BENCHMARK(createMenuLayer)->ArgName("fileStore")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
