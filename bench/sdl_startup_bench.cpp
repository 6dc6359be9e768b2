// Process start to the first frame presented in a window: the engine's SdlPlatform running a trivial
// application with placeholder art (a background, five buttons, a Chinese label), against a bare SDL
// program that opens a window and presents one frame (and opens no audio). Each iteration starts this
// program again as a child that exits right after its first present. Needs a display (run under
// xvfb-run). The engine runs twice: with the audio driver the environment gives (on a machine without
// a sound card SDL probes and fails), and with SDL's dummy driver standing in for a device that opens.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_platform.h"

extern char** environ;

namespace {

using namespace eng;

constexpr const char* kChildVariable = "ESCAPE1_STARTUP_CHILD";

class PlaceholderApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        TextureCache::instance().setPlaceholderRules({{"bg*.png", Size(854, 480)}, {"menubutton*.png", Size(90, 90)}});
        Scene* scene = Scene::create();
        Sprite* background = Sprite::create("bg3-1.png");
        background->setPosition(427, 240);
        scene->addChild(background);
        for (int i = 0; i < 5; ++i) {
            MenuItemImage* item = MenuItemImage::create("menubutton" + std::to_string(i + 1) + ".png", "", nullptr);
            item->setPosition(100.0f + 150 * i, 60);
            scene->addChild(Menu::create({item}));
        }
        Label* label = Label::create("确认删除现有存档", "arial", 24);
        label->setPosition(427, 400);
        scene->addChild(label);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

[[noreturn]] void runEngineChild() {
    SdlPlatformOptions options;
    options.onFrame = [] { _exit(0); };  // the first frame has been presented
    SdlPlatform platform(options);
    PlaceholderApp app;
    _exit(platform.run(app) == 0 ? 0 : 3);
}

[[noreturn]] void runBareChild() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(3);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 854, 480,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) _exit(3);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    _exit(0);
}

// Runs before the benchmark library's main: a child does its one start-up and exits.
const bool kIsChild = [] {
    const char* mode = std::getenv(kChildVariable);
    if (!mode) return false;
    if (std::strcmp(mode, "engine") == 0) runEngineChild();
    runBareChild();
}();

void startUp(benchmark::State& state, const char* mode, const char* audioDriver = nullptr) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run");
    std::string self = "/proc/self/exe";
    std::string variable = std::string(kChildVariable) + "=" + mode;
    std::vector<char*> env;
    std::string driver = audioDriver ? std::string("SDL_AUDIODRIVER=") + audioDriver : "";
    for (char** e = environ; *e; ++e)
        if (!audioDriver || std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.push_back(*e);
    if (audioDriver) env.push_back(driver.data());
    env.push_back(variable.data());
    env.push_back(nullptr);
    char* argv[] = {self.data(), nullptr};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, env.data()) != 0)
            return state.SkipWithError("cannot start the child");
        int status = 0;
        waitpid(pid, &status, 0);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the child failed");
        state.SetIterationTime(seconds);
    }
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_EngineFirstFrame(benchmark::State& state) { startUp(state, "engine"); }
void BM_EngineFirstFrameWithAnAudioDevice(benchmark::State& state) { startUp(state, "engine", "dummy"); }
void BM_BareSdlFirstFrame(benchmark::State& state) { startUp(state, "bare"); }
BENCHMARK(BM_EngineFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_EngineFirstFrameWithAnAudioDevice)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
