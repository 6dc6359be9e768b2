// The frame time of the room's first view (bg3-2.png, the help pages closed) with the shipped
// pictures, drawn at 854 x 480 by the desktop's renderer (SDL's software renderer on a surface):
// the desktop's figure beside the page's (bench/web/page_bench.js plays the same way there).
//
// Beside it, its anchors: bare SDL copying the view's picture, already scaled to the frame and in the
// surface's own format, onto the same kind of surface (what the frame cannot do with less), and one
// memcpy of the frame's bytes. Run them interleaved:
//   room_frame_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawn_room.h"
#include "engine/core/file_utils.h"
#include "engine/render/image.h"

namespace {

using bench::kHeight;
using bench::kWidth;

void roomFrame(benchmark::State& state) {
    bench::DrawnRoom room;
    std::string error;
    if (!room.start(error)) return state.SkipWithError(error.c_str());
    // The first frame decodes and uploads the pictures; the page's figure, too, is of frames after it.
    room.frame();
    for (auto _ : state) room.frame();
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

void bareSdlFrame(benchmark::State& state) {
    const std::string path = ESCAPE1_SOURCE_DIR "/assets/pictures/bg3-2.png";
    std::optional<std::string> bytes = eng::readWholeFile(path);
    eng::Image image;
    std::string error = path + ": cannot be read";
    if (!bytes || !eng::decodeImage(*bytes, image, error)) return state.SkipWithError(error.c_str());
    Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32, image.width * 4,
                                                       SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!picture || !scaled || SDL_SoftStretchLinear(picture.get(), nullptr, scaled.get(), nullptr) != 0)
        return state.SkipWithError(SDL_GetError());
    Surface inFormat(SDL_ConvertSurfaceFormat(scaled.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, inFormat.get()) : nullptr;
    if (!texture) return state.SkipWithError(SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

void frameMemcpy(benchmark::State& state) {
    std::vector<uint32_t> from(static_cast<size_t>(kWidth) * kHeight, 0xff336699u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(bareSdlFrame)->Name("room/anchor: bare SDL copying the first view's picture, 854 x 480 ARGB8888")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameMemcpy)->Name("room/anchor: one memcpy of an 854 x 480 frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(roomFrame)->Name("room/first view frame, shipped pictures, 854 x 480 software")->Unit(benchmark::kMicrosecond);
