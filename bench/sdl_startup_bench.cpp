// Process start to the first frame shown in a window: the game itself (the release binary, with its
// save, story, fonts and logo; ESCAPE1_EXIT_AFTER_FIRST_FRAME ends it once its first frame is shown)
// against a bare SDL program that opens a window and shows the same first picture, the logo, where
// the game shows it (bench/sdl_startup_bare.cpp, linking SDL2 and SDL2_image alone). The two start in
// turn, round after round, the one that goes first changing each round, so that the machine's load
// (and whatever the first of the two leaves warm) falls on both alike; the counters are the medians
// and the spread (fastest to slowest) of each, and the game's median over the bare one's.
// Needs a display (run under xvfb-run). The save is made by a first start that is not counted.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 31;

// Milliseconds from spawning `argv` (with `extra` added to the environment) to its exit; < 0 when it
// cannot be started or fails.
double runOnce(std::vector<std::string> argv, const std::string& extra) {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::string variable = extra;
    if (!variable.empty()) env.push_back(variable.data());
    env.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_GameAgainstBareSdlFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("escape1_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::string> game = {ESCAPE1_GAME_BINARY, "--save", (folder / "save.db").string()};
    const std::vector<std::string> bare = {ESCAPE1_STARTUP_BARE, ESCAPE1_SOURCE_DIR "/assets/pictures/logo.png"};
    const std::string exitEarly = "ESCAPE1_EXIT_AFTER_FIRST_FRAME=1";
    if (runOnce(game, exitEarly) < 0) return state.SkipWithError("the game did not show its first frame");
    std::vector<double> gameMs, bareMs;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            double g = 0, b = 0;
            if (round % 2 == 0) {
                g = runOnce(game, exitEarly);
                b = runOnce(bare, "");
            } else {
                b = runOnce(bare, "");
                g = runOnce(game, exitEarly);
            }
            if (g < 0 || b < 0) return state.SkipWithError("a start failed");
            gameMs.push_back(g);
            bareMs.push_back(b);
        }
    }
    std::filesystem::remove_all(folder);
    const double g = median(gameMs), b = median(bareMs);
    state.counters["game_median_ms"] = g;
    state.counters["game_fastest_ms"] = *std::min_element(gameMs.begin(), gameMs.end());
    state.counters["game_slowest_ms"] = *std::max_element(gameMs.begin(), gameMs.end());
    state.counters["bare_median_ms"] = b;
    state.counters["bare_fastest_ms"] = *std::min_element(bareMs.begin(), bareMs.end());
    state.counters["bare_slowest_ms"] = *std::max_element(bareMs.begin(), bareMs.end());
    state.counters["game_x_bare"] = b > 0 ? g / b : 0;
}
BENCHMARK(BM_GameAgainstBareSdlFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
