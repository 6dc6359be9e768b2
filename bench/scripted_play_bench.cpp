// Scripted play on the title screen: ten minutes of virtual time in taps, presses and waits, with the
// save store in a file, as the escape1 program plays a script. "virtual_x" is virtual seconds played
// per real second (scripted play aims at 200 or more).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/app_delegate.h"
#include "app/game_setup.h"
#include "app/scripted_play.h"
#include "engine/core/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 120;  // 5 s each

// Each round: a tap beside the buttons, the start-over question asked and declined, two checks of
// the state (which read the store), and a wait; 300 frames in all.
std::string titleScript() {
    std::ostringstream s;
    s << "until scene EscapeTitleScene 2\nwait 0.2\n";
    for (int i = 0; i < kRounds; ++i) {
        s << "tap 0.2 0.5\n"
             "press start\n"
             "expect overlays [\"TitlePopupLayer\"]\n"
             "press no\n"
             "expect store.member true\n"
             "wait 4.9\n";
    }
    return s.str();
}

void BM_ScriptedPlayTitleTenMinutes(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Error);
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse("title_bench.txt", titleScript(), error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    fs::path dir = fs::temp_directory_path() / ("escape1-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ostringstream sink;
    double virtualSeconds = 0;

    for (auto _ : state) {
        fs::remove(dir / "save.db");
        eng::HeadlessPlatform platform;
        game_setup::useAssets(game_setup::defaultAssetDir());
        eng::setSaveStore(eng::openSaveStore((dir / "save.db").string()));
        eng::saveStore().setBool("member", true);
        eng::RecordingHost host;
        eng::setHost(&host);
        AppDelegate app;
        platform.launch(app);
        scripted_play::ExitStatus status = scripted_play::run(*script, platform, {}, sink, sink);
        virtualSeconds += platform.time();
        eng::setHost(nullptr);
        eng::saveStore().close();
        if (status != scripted_play::kPassed) {
            state.SkipWithError(sink.str().c_str());
            break;
        }
    }
    fs::remove_all(dir);
    state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
    state.counters["virtual_x"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ScriptedPlayTitleTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
