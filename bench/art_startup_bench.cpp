// The game's launch to its first drawn frame, headless, with the shipped pictures against the same
// game with placeholders only (a copy of the assets without assets/pictures), side by side. The
// target: the pictures cost at most 1.2 times the placeholders' start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_setup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kScratch = fs::temp_directory_path() / ("escape1-art-bench-" + std::to_string(::getpid()));

// The shipped assets without their pictures, so every picture is a placeholder.
fs::path placeholderAssets() {
    const fs::path assets = game_setup::defaultAssetDir();
    const fs::path copy = kScratch / "assets";
    if (fs::exists(copy)) return copy;
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "pictures")
            fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
    return copy;
}

// The escape1 program built beside this benchmark (build/<preset>/src/escape1).
fs::path gameBinary() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "escape1"; }

// Each iteration starts the game as its own process, which takes one screenshot of its first frame
// and exits; the time runs from the start of the process to its end.
void firstFrame(benchmark::State& state, const fs::path& assets) {
    const fs::path binary = gameBinary();
    if (!fs::exists(binary)) return state.SkipWithError(("no game program at " + binary.string()).c_str());
    const fs::path script = kScratch / "first_frame.txt";
    std::ofstream(script) << "shot " << (kScratch / "first.png").string() << "\n";
    std::vector<std::string> args = {binary.string(), "--headless", "--script", script.string(),
                                     "--save", (kScratch / "save.db").string(), "--assets", assets.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("cannot start the game");
        int status = 0;
        waitpid(pid, &status, 0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game's run failed");
        state.SetIterationTime(seconds);
    }
}

void BM_FirstFrameWithPictures(benchmark::State& state) {
    fs::create_directories(kScratch);
    firstFrame(state, game_setup::defaultAssetDir());
}

void BM_FirstFrameWithPlaceholders(benchmark::State& state) {
    fs::create_directories(kScratch);
    firstFrame(state, placeholderAssets());
}

BENCHMARK(BM_FirstFrameWithPictures)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameWithPlaceholders)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Clears the scratch folder when the program ends.
const struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(kScratch, ec);
    }
} kCleanup;

}  // namespace
