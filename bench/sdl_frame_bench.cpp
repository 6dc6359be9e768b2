// The frame time of a room-like scene drawn by the engine with the software renderer at 854 x 480,
// against a bare SDL program drawing the same textures at the same places in the same run.
//
// The scene: a full 854 x 480 background, five menu buttons, twenty hotspots (empty sprites with a
// texture rectangle, opacity 0), the selected-item frame and three item pictures; placeholder art.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using namespace eng;

constexpr int kWidth = 854, kHeight = 480;

// On a shared machine the fastest repetition is the one least disturbed.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

Scene* roomLikeScene() {
    TextureCache::instance().setPlaceholderRules({{"bg*.png", Size(854, 480)},
                                                  {"menubutton*.png", Size(90, 90)},
                                                  {"arrow_*.png", Size(60, 80)},
                                                  {"item_frame*.png", Size(220, 220)},
                                                  {"item*.png", Size(200, 200)}});
    Scene* scene = Scene::create();
    Layer* room = Layer::create();
    scene->addChild(room);
    Sprite* background = Sprite::create("bg3-1.png");
    background->setPosition(427, 240);
    room->addChild(background, 4, 2);
    const char* buttons[] = {"menubutton1.png", "menubutton2.png", "arrow_left.png", "arrow_right.png", "arrow_bottom.png"};
    const Vec2 places[] = {{0.06f, 0.9f}, {0.94f, 0.9f}, {0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 0.08f}};
    for (int i = 0; i < 5; ++i) {
        MenuItemImage* item = MenuItemImage::create(buttons[i], "", nullptr);
        item->setPosition(places[i].x * kWidth, places[i].y * kHeight);
        room->addChild(Menu::create({item}), 6, 3 + i);
    }
    for (int i = 0; i < 20; ++i) {
        Sprite* hotspot = Sprite::create();
        hotspot->setTextureRect(Rect(0, 0, 0.1f * kWidth, 0.1f * kHeight));
        hotspot->setPosition((0.1f + 0.04f * i) * kWidth, (0.2f + 0.03f * i) * kHeight);
        hotspot->setOpacity(0);
        room->addChild(hotspot, 5, 100 + i);
    }
    Sprite* frame = Sprite::create("item_frame2.png");
    frame->setPosition(0.89f * kWidth, 0.9f * kHeight);
    frame->setScale(0.4f);
    room->addChild(frame, 8, 16);
    for (int i = 0; i < 3; ++i) {
        Sprite* picture = Sprite::create("item3_" + std::to_string(7 + i) + ".png");
        picture->setPosition((0.3f + 0.2f * i) * kWidth, 0.5f * kHeight);
        picture->setScale(0.6f);
        room->addChild(picture, 5);
    }
    return scene;
}

struct Output {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
};

void BM_EngineRoomFrame(benchmark::State& state) {
    resetEngine();
    Output out;
    std::string error;
    auto renderer = SdlRenderer::createForSurface(out.surface.get(), error);
    if (!renderer) return state.SkipWithError(error.c_str());
    Director& d = Director::instance();
    d.setRenderer(renderer.get());
    d.runWithScene(roomLikeScene());
    d.mainLoop(d.frameInterval());  // uploads the textures
    for (auto _ : state) d.mainLoop(d.frameInterval());
    resetEngine();
}
BENCHMARK(BM_EngineRoomFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// What a hand-written SDL program would do: the same textures, copied to fixed rectangles.
void BM_BareSdlRoomFrame(benchmark::State& state) {
    resetEngine();
    Scene* scene = roomLikeScene();
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(Director::instance().frameInterval());
    Output out;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out.surface.get());
    if (!r) return state.SkipWithError(SDL_GetError());
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect dst;
    };
    std::vector<Copy> copies;
    scene->findDescendant([&](Node* n) {
        auto* sprite = dynamic_cast<Sprite*>(n);
        if (!sprite || !sprite->texture() || !sprite->isVisibleInTree() || sprite->opacity() == 0) return false;
        const Image& px = sprite->texture()->pixels();
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        SDL_UpdateTexture(t, nullptr, px.rgba.data(), px.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(state.range(0)));
        Rect box = sprite->worldBoundingBox();
        copies.push_back({t, SDL_Rect{int(box.minX()), int(kHeight - box.maxY()), int(box.size.width), int(box.size.height)}});
        return false;
    });
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) SDL_RenderCopy(r, c.texture, nullptr, &c.dst);
        SDL_RenderFlush(r);
    }
    state.counters["textures"] = static_cast<double>(copies.size());
    SDL_DestroyRenderer(r);
    resetEngine();
}
// 1: smooth scaling, as the engine draws; 0: SDL's default, nearest pixel.
BENCHMARK(BM_BareSdlRoomFrame)->Arg(SDL_ScaleModeLinear)->Arg(SDL_ScaleModeNearest)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
