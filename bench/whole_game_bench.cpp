// The whole game through the escape1 program, headless, with its save in an SQLite file: the tests'
// whole-game script, in its two runs on one save, as the whole-game test plays it. "virtual_x" is
// virtual seconds played per real second (the aim is 1,000 or more). The virtual seconds come from
// playing the same two halves once in this process, which the virtual clock makes exact.
// "virtual_per_cpu_x" divides them by the processor time the program itself used (user and system),
// which a machine busy with other work does not inflate as it does the real time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_delegate.h"
#include "app/game_setup.h"
#include "app/scripted_play.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/render/text.h"
#include "engine/sdl/sdl_text.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_run.h"
#include "tests/support/script_halves.h"

namespace {

namespace fs = std::filesystem;

// Processor seconds used so far by the programs this process ran and waited for.
double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One half as the program plays it, in this process; the virtual seconds it took, or nothing.
std::optional<double> playHere(const fs::path& file, const fs::path& save, std::string& error) {
    std::optional<std::string> text = eng::readWholeFile(file.string());
    std::optional<scripted_play::Script> script = text ? scripted_play::parse(file.string(), *text, error) : std::nullopt;
    if (!script) return std::nullopt;
    eng::HeadlessPlatform platform;
    eng::setSaveStore(eng::openSaveStore(save.string()));
    game_setup::useAssets(game_setup::defaultAssetDir());
    eng::SdlText fonts(eng::SdlText::Metrics::Fixed);
    eng::setTextBackend(&fonts);
    eng::RecordingHost host;
    eng::setHost(&host);
    AppDelegate app;
    platform.launch(app);
    std::ostringstream out, err;
    const scripted_play::ExitStatus status = scripted_play::run(*script, platform, {}, out, err);
    eng::httpClient().shutdown();
    eng::setHost(nullptr);
    eng::setTextBackend(nullptr);
    eng::saveStore().close();
    if (status == scripted_play::kPassed) return platform.time();
    error = err.str();
    return std::nullopt;
}

void BM_WholeGameThroughTheProgram(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Error);
    const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
    const ScriptHalves halves = splitAtRestart(readFile(source.string()));
    if (halves.second.empty()) {
        state.SkipWithError((source.string() + " has no restart line").c_str());
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("escape1-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::array<fs::path, 2> files{dir / "first.script", dir / "second.script"};
    writeFile(files[0].string(), halves.first);
    writeFile(files[1].string(), halves.second);
    const fs::path save = dir / "save.db";

    double virtualPerGame = 0;
    std::string error;
    for (const fs::path& file : files) {
        std::optional<double> played = playHere(file, save, error);
        if (!played) {
            state.SkipWithError(("in process: " + error).c_str());
            fs::remove_all(dir);
            return;
        }
        virtualPerGame += *played;
    }

    double virtualSeconds = 0;
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
        for (const fs::path& file : files) {
            ProgramRun run = runEscape1({"--headless", "--script", file.string(), "--save", save.string()}, dir);
            if (run.status != 0) {
                state.SkipWithError((file.string() + ": " + run.err).c_str());
                fs::remove_all(dir);
                return;
            }
        }
        virtualSeconds += virtualPerGame;
    }
    const double programCpu = childCpuSeconds() - cpuBefore;
    fs::remove_all(dir);
    state.counters["program_cpu_s"] = benchmark::Counter(programCpu, benchmark::Counter::kAvgIterations);
    if (programCpu > 0) state.counters["virtual_per_cpu_x"] = virtualSeconds / programCpu;
    state.counters["virtual_s"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
    state.counters["virtual_x"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WholeGameThroughTheProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
