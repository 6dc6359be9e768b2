// The whole game drawn: the tests' whole-game script in its two runs on one save, played in this
// process with every frame drawn by the software renderer into an 854 x 480 surface (the window's
// default size), text in a real font, every picture the game shows decoded. Played in a child
// process of its own, so that "peak_rss_mb" is the game's peak memory alone.
//
// Frame time is the processor time of the thread from the end of one frame to the end of the next
// (actions, timed calls, scene changes, drawing, and scripted play's own work between frames):
// "max_ms", "p99_ms", "median_ms" over every frame of the game; the label names the busiest screens.
// The wall time of the same span also counts the main thread's waits for a picture still being
// decoded on a worker: "wall_max_ms", and "wall_over_16ms", the frames that missed a 60 Hz frame.
// Frames here follow each other at once, so a picture asked for a frame ahead has had less time
// than in play. ESCAPE1_BENCH_FRAMES=FILE keeps the frames, one a line: processor milliseconds,
// wall milliseconds, then the screen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/sdl/sdl_renderer.h"
#include "whole_game_halves.h"

namespace {

namespace fs = std::filesystem;

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The screen as scripted play names it: the scene's main layer, the room's view, the top overlay.
std::string screenName() {
    const nlohmann::json state = game_state::snapshotFor("scene");
    std::string name = state["scene"].is_string() ? state["scene"].get<std::string>() : "none";
    if (state["view"].is_string()) name.append(" ").append(state["view"].get<std::string>());
    if (!state["overlays"].empty()) name.append(" + ").append(state["overlays"].back().get<std::string>());
    return name;
}

struct Frame {
    double cpuMs;
    double wallMs;
    std::string screen;
};

// Plays both halves drawn; one line per frame ("milliseconds screen") into `out`. The exit status.
int playDrawn(const std::array<fs::path, 2>& halves, const fs::path& save, const fs::path& out) {
    std::ofstream frames(out);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    std::string error;
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createForSurface(surface.get(), error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    double last = 0, lastWall = 0;
    // The next frame's span starts here, after this one's line is written.
    const auto startSpan = [&] {
        last = threadCpuSeconds();
        lastWall = wallSeconds();
    };
    whole_game::Extras drawn;
    drawn.launched = [&] {
        eng::Director::instance().setRenderer(renderer.get());
        eng::Director::instance().addFrameHook([&] {
            const double ms = 1e3 * (threadCpuSeconds() - last), wallMs = 1e3 * (wallSeconds() - lastWall);
            frames << ms << " " << wallMs << " " << screenName() << "\n";
            startSpan();
        });
        startSpan();
    };
    for (const fs::path& half : halves) {
        if (!whole_game::playHere(half, save, error, drawn)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

std::vector<Frame> readFrames(const fs::path& file) {
    std::vector<Frame> frames;
    std::ifstream in(file);
    Frame frame;
    while (in >> frame.cpuMs >> frame.wallMs && std::getline(in >> std::ws, frame.screen)) frames.push_back(frame);
    return frames;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void BM_WholeGameDrawn(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Error);
    const whole_game::Folder folder("drawn");
    if (!folder.error().empty()) {
        state.SkipWithError(folder.error().c_str());
        return;
    }
    std::string error;
    const fs::path save = folder.file("save.db"), frameFile = folder.file("frames.txt");
    double peakMb = 0;
    for (auto _ : state) {
        fs::remove(save);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) _exit(playDrawn(folder.halves(), save, frameFile));
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the drawn game did not play to its end");
            break;
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    const std::vector<Frame> frames = readFrames(frameFile);
    std::error_code ec;
    if (const char* keep = std::getenv("ESCAPE1_BENCH_FRAMES"))
        fs::copy_file(frameFile, keep, fs::copy_options::overwrite_existing, ec);
    if (frames.empty()) return;
    std::vector<double> ms, wallMs;
    std::map<std::string, double> busiest;  // each screen's slowest frame
    for (const Frame& f : frames) {
        ms.push_back(f.cpuMs);
        wallMs.push_back(f.wallMs);
        busiest[f.screen] = std::max(busiest[f.screen], f.cpuMs);
    }
    std::vector<std::pair<double, std::string>> ranked;
    for (const auto& [screen, worst] : busiest) ranked.emplace_back(worst, screen);
    std::sort(ranked.rbegin(), ranked.rend());
    std::ostringstream label;
    for (size_t i = 0; i < std::min<size_t>(3, ranked.size()); ++i)
        label << (i ? "; " : "busiest: ") << ranked[i].second << " " << ranked[i].first << " ms";
    state.SetLabel(label.str());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["p99_ms"] = quantile(ms, 0.99);
    state.counters["median_ms"] = quantile(ms, 0.5);
    state.counters["over_4ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 4; }));
    state.counters["wall_max_ms"] = *std::max_element(wallMs.begin(), wallMs.end());
    state.counters["wall_over_16ms"] =
        static_cast<double>(std::count_if(wallMs.begin(), wallMs.end(), [](double v) { return v > 1000.0 / 60; }));
    state.counters["peak_rss_mb"] = peakMb;
}

BENCHMARK(BM_WholeGameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
