// The frame time of the room's first view (bg3-2.png, the help pages closed) with the shipped
// pictures, drawn at 854 x 480 by the desktop's renderer (SDL's software renderer on a surface):
// the desktop's figure beside the page's (bench/web/page_bench.js plays the same way there).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_start.h"
#include "app/scripted_play.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_text.h"
#include "engine/store/save_store.h"

namespace {

constexpr int kWidth = 854, kHeight = 480;

// Played in the page too, so that both figures are of the same screen.
const char* const kToTheRoom = ESCAPE1_SOURCE_DIR "/bench/scripts/to_the_room.script";

void roomFrame(benchmark::State& state) {
    eng::log::setLevel(eng::LogLevel::Warning);
    eng::SdlText text(eng::SdlText::Metrics::Fixed);
    game_start::Pieces pieces;
    pieces.text = &text;
    game_start::Game game(pieces);
    // A fresh store each run: the benchmark runs this more than once, and a second new game would ask first.
    game.useStore(eng::openMemoryStore());
    eng::HeadlessPlatform platform;
    platform.launch(game.app());
    std::string error = std::string(kToTheRoom) + ": cannot be read";
    std::optional<std::string> played = eng::readWholeFile(kToTheRoom);
    std::optional<scripted_play::Script> script = played ? scripted_play::parse(kToTheRoom, *played, error) : std::nullopt;
    std::ostringstream out, err;
    if (!script || scripted_play::run(*script, platform, {}, out, err) != scripted_play::kPassed)
        return state.SkipWithError((error + err.str()).c_str());

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    auto renderer = eng::SdlRenderer::createForSurface(surface.get(), error);
    if (!renderer) return state.SkipWithError(error.c_str());
    eng::Director& director = eng::Director::instance();
    director.setRenderer(renderer.get());
    // The first frame decodes and uploads the pictures; the page's figure, too, is of frames after it.
    director.mainLoop(director.frameInterval());
    for (auto _ : state) director.mainLoop(director.frameInterval());
    director.setRenderer(nullptr);
}

}  // namespace

BENCHMARK(roomFrame)->Name("room/first view frame, shipped pictures, 854 x 480 software")->Unit(benchmark::kMicrosecond);
