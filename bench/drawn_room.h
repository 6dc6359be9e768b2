// The game played headless to the room's first view (the help pages closed, bench/scripts/
// to_the_room.script), then drawn with the shipped pictures at 854 x 480 by the desktop's renderer
// (SDL's software renderer on a surface): what the room benchmarks draw.
#pragma once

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

namespace bench {

inline constexpr int kWidth = 854, kHeight = 480;

class DrawnRoom {
public:
    DrawnRoom() : text_(eng::SdlText::Metrics::Fixed), game_(pieces()) {}
    ~DrawnRoom() { eng::Director::instance().setRenderer(nullptr); }

    // False with `error` when the game does not reach the room or nothing can be drawn.
    bool start(std::string& error) {
        eng::log::setLevel(eng::LogLevel::Warning);
        // A fresh store each run: a benchmark runs more than once, and a second new game would ask first.
        game_.useStore(eng::openMemoryStore());
        platform_.launch(game_.app());
        const char* const path = ESCAPE1_SOURCE_DIR "/bench/scripts/to_the_room.script";
        error = std::string(path) + ": cannot be read";
        std::optional<std::string> played = eng::readWholeFile(path);
        std::optional<scripted_play::Script> script = played ? scripted_play::parse(path, *played, error) : std::nullopt;
        std::ostringstream out, err;
        if (!script || scripted_play::run(*script, platform_, {}, out, err) != scripted_play::kPassed) {
            error += err.str();
            return false;
        }
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_ = surface_ ? eng::SdlRenderer::createForSurface(surface_.get(), error) : nullptr;
        if (!renderer_) return false;
        eng::Director::instance().setRenderer(renderer_.get());
        return true;
    }
    void frame() {
        eng::Director& director = eng::Director::instance();
        director.mainLoop(director.frameInterval());
    }

private:
    game_start::Pieces pieces() {
        game_start::Pieces made;
        made.text = &text_;
        return made;
    }

    eng::SdlText text_;
    game_start::Game game_;
    eng::HeadlessPlatform platform_;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

}  // namespace bench
