// escape1: the game in a window, or playing a script headless (escape1 --help lists the options).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/desktop_keys.h"
#include "app/game_start.h"
#include "app/game_text.h"
#include "app/game_state.h"
#include "app/hotspot_switch.h"
#include "app/screen_notice.h"
#include "app/scripted_play.h"
#include "app/settings.h"
#include "app/settings_layer.h"
#include "app/sound_setting.h"
#include "app/window_setting.h"
#include "story/story_pacing.h"
#include "engine/audio/audio.h"
#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host.h"
#include "engine/net_curl/curl_http_client.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_text.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"

namespace {

// The desktop's pieces: libcurl, SDL2_image and the files on disk.
game_start::Pieces platformPieces(const command_line::Options& options, eng::TextBackend* text, eng::Host* host) {
    game_start::Pieces pieces;
    pieces.assetDir = options.assets;
    pieces.adServer = options.adServer;
    pieces.text = text;
    pieces.host = host;
    pieces.http = &eng::curlHttpClient();
    pieces.codec = &eng::sdlImageCodec();
    pieces.language = options.lang;
    pieces.locales = {game_text::systemLocale()};
    return pieces;
}

int playScript(const command_line::Options& options) {
    std::string reason;
    std::optional<std::string> text = eng::readWholeFile(options.script, &reason);
    if (!text) {
        std::cerr << options.script << ": cannot be read: " << reason << "\n";
        return scripted_play::kUsageError;
    }
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse(options.script, *text, error);
    if (!script) {
        std::cerr << error << "\n";
        return scripted_play::kUsageError;
    }

    // Opened before the game starts, so that a reader waiting on a pipe learns at once that it is wrong.
    std::ofstream progress;
    if (!options.progress.empty()) {
        progress.open(options.progress, std::ios::trunc);
        if (!progress) {
            std::cerr << "escape1: --progress " << options.progress << " cannot be written: " << std::strerror(errno)
                      << "\n";
            return scripted_play::kUsageError;
        }
    }
    // Headless runs keep the log to what needs attention; ESCAPE1_LOG=debug shows everything.
    if (!std::getenv("ESCAPE1_LOG")) eng::log::setLevel(eng::LogLevel::Warning);
    // Without --save the store is a fresh one in memory: no run leaves anything behind, a killed one neither.
    std::unique_ptr<eng::SaveStore> store = options.save.empty() ? eng::openMemoryStore() : eng::openSaveStore(options.save);
    // A save that the next run is to continue must not quietly live in memory.
    if (!options.save.empty() && store->file().empty()) {
        std::cerr << "escape1: --save " << options.save << " cannot be used (see above)\n";
        return scripted_play::kUsageError;
    }
    // Only a script that takes screenshots pays for recording what each frame draws, and for a real
    // font to draw text with; the frame is rasterised when a `shot` asks for it. Text is measured
    // with the fixed metrics either way, as in every headless run.
    const bool shoots = std::any_of(script->commands.begin(), script->commands.end(),
                                    [](const scripted_play::Command& c) { return c.verb == "shot"; });
    std::optional<eng::OffscreenCanvas> canvas;
    std::optional<eng::SdlText> fonts;
    if (shoots) {
        canvas.emplace();
        fonts.emplace(eng::SdlText::Metrics::Fixed);
    }
    eng::RecordingHost host;
    host.level = options.noApiLevel ? std::nullopt : std::optional<int>(options.apiLevel);
    game_start::Game game(platformPieces(options, fonts ? &*fonts : nullptr, &host));
    game.useStore(std::move(store));
    int status;
    {
        eng::HeadlessPlatform platform;
        platform.setWaitsForHttp(true);
        if (canvas && canvas->isReady()) eng::Director::instance().setRenderer(&*canvas);
        platform.launch(game.app());
        scripted_play::Hooks hooks;
        hooks.shot = [&canvas](const std::string& file, std::string& error) {
            if (!canvas->isReady()) {
                error = canvas->error();
                return false;
            }
            // Before the first frame nothing was drawn yet: draw the screen as it stands.
            if (eng::Director::instance().frameCount() == 0) eng::Director::instance().redraw();
            return canvas->writePng(file, error);
        };
        // Flushed line by line: what a killed run reported is exactly what it had completed.
        if (progress.is_open()) hooks.completed = [&progress](const scripted_play::Command& c) {
            progress << c.line << std::endl;
        };
        status = scripted_play::run(*script, platform, hooks, std::cout, std::cerr);
    }
    game.end();
    return status;
}

// Writes the state to `path` when it changed since the last call, through a temporary file so that
// a reader never sees half of it. "changing" is whether a fade runs, when no touch reaches a scene.
class StateFileWriter {
public:
    explicit StateFileWriter(std::string path) : path_(std::move(path)) {}
    void update() {
        if (path_.empty()) return;
        nlohmann::json state = game_state::snapshot();
        state["changing"] = eng::Director::instance().isTransitioning();
        std::string text = state.dump();
        if (text == last_) return;
        last_ = text;
        std::string temp = path_ + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << text << "\n";
            if (!out) {
                eng::log::warnOnce("state-file", "cannot write the state file " + temp);
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, path_, ec);
        if (ec) eng::log::warnOnce("state-file", "cannot replace the state file " + path_ + ": " + ec.message());
    }

private:
    std::string path_;
    std::string last_;
};

// The save opened on a thread of its own from construction. Without a window there is no game to
// save: a save that the window never took is closed, and what its opening made (a new file, its
// folders) is removed.
class SaveOpening {
public:
    explicit SaveOpening(std::string path) : path_(std::move(path)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        existed_ = fs::exists(fs::symlink_status(path_, ec));
        for (fs::path folder = fs::path(path_).parent_path(); !folder.empty() && !fs::exists(folder, ec);
             folder = folder.parent_path())
            firstMade_ = folder;
        opening_ = std::async(std::launch::async, [path = path_] { return eng::openSaveStore(path, eng::LogRoom::Later); });
    }
    ~SaveOpening() {
        if (!opening_.valid()) return;
        opening_.get().reset();
        if (existed_) return;
        std::error_code ec;
        if (!firstMade_.empty()) std::filesystem::remove_all(firstMade_, ec);
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ec);
    }
    SaveOpening(const SaveOpening&) = delete;
    SaveOpening& operator=(const SaveOpening&) = delete;

    std::unique_ptr<eng::SaveStore> take() { return opening_.get(); }

private:
    std::string path_;
    bool existed_ = false;
    std::filesystem::path firstMade_;  // the outermost folder of the path that did not exist
    std::future<std::unique_ptr<eng::SaveStore>> opening_;
};

int playInWindow(const command_line::Options& options) {
    eng::DesktopHost desktopHost(options.apiLevel);
    eng::RecordingHost hostWithoutMethods;
    hostWithoutMethods.level = std::nullopt;
    // The window draws text with its own backend, which it sets once it is open.
    game_start::Game game(platformPieces(options, nullptr, options.noApiLevel ? static_cast<eng::Host*>(&hostWithoutMethods) : &desktopHost));

    StateFileWriter stateFile(options.stateFile);
    HotspotSwitch hotspots(options.hotspots);
    eng::SdlPlatformOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.recordFile = options.record;
    window.fullScreenAds = options.fullScreenAds;
    window.onToggleHotspots = [&hotspots] { hotspots.toggle(); };
    window.screenshotDir = command_line::screenshotFolder();
    eng::SdlPlatform* running = nullptr;
    // The first frame waits for no disk: the save is opened (and checked) on a thread of its own while
    // the window and renderer are made, and its log's room is written once the first frame is shown.
    // The sound's and the window's settings come with it. Without a display it is not opened at all.
    std::optional<SaveOpening> save;
    window.onVideoStarted = [&options, &save] {
        save.emplace(options.save.empty() ? command_line::defaultSavePath() : options.save);
    };
    window.onOpen = [&options, &save, &game, &running] {
        game.useStore(save->take());
        eng::SaveStore& store = eng::saveStore();
        eng::Audio::instance().setVolume(sound_setting::load(store));
        if (auto place = window_setting::load(store); place && !options.sizeGiven)
            running->setWindowPlace({place->x, place->y, place->width, place->height});
        if (window_setting::fullscreen(store)) running->setFullscreen(true);
    };
    // The keys change the settings' music and effects volume; the mute stays the desktop's own.
    window.onVolumeChanged = [](const eng::Volume& v) {
        eng::SaveStore& store = eng::saveStore();
        sound_setting::save(store, v);
        settings::Settings kept = settings::load(store);
        kept.musicVolume = v.music;
        kept.effectsVolume = v.effects;
        settings::save(store, kept);
        screen_notice::show(screen_notice::volumeText(v));
    };
    window.onFullscreenChanged = [](bool full) { window_setting::setFullscreen(eng::saveStore(), full); };
    window.onEscape = desktop_keys::escape;
    // ESCAPE1_EXIT_AFTER_FIRST_FRAME: the process ends once its first frame is shown (the start-up
    // benchmark, bench/sdl_startup_bench.cpp), before the work that waits for that frame; every write
    // before it is already durable, and the save's room is reserved by the next start.
    const bool exitAfterFirstFrame = std::getenv("ESCAPE1_EXIT_AFTER_FIRST_FRAME") != nullptr;
    window.onFrame = [&, shown = false]() mutable {
        if (!shown && exitAfterFirstFrame) std::_Exit(0);
        hotspots.apply();
        stateFile.update();
        if (!shown) eng::saveStore().reserveRoom();
        shown = true;
    };
    window.onQuit = [&game, &running] {
        // A window that never opened has no place to keep.
        const eng::WindowPlace place = running->windowPlace();
        if (place.width > 0) window_setting::save(eng::saveStore(), {place.x, place.y, place.width, place.height});
        game.end();
    };
    eng::SdlPlatform platform(window);
    running = &platform;
    SettingsLayer::fullscreen() = {[&platform](bool full) { platform.setFullscreen(full); },
                                   [&platform] { return platform.isFullscreen(); }};
    story::pacing().skipHeld = [] { return eng::SdlPlatform::isSkipKeyHeld(); };
    const int status = platform.run(game.app());
    SettingsLayer::fullscreen() = {};
    story::pacing().skipHeld = nullptr;
    if (status == eng::SdlPlatform::kNoDisplay)
        std::cerr << "escape1: " << platform.error()
                  << "; to play without a screen: escape1 --headless --script FILE (docs/scripted-play.md)\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<command_line::Options> options = command_line::parse(args, error);
    if (!options) {
        std::cerr << "escape1: " << error << "\nescape1 --help lists the options.\n";
        return 2;
    }
    if (options->help) {
        std::cout << command_line::usage();
        return 0;
    }
    if (options->version) {
        std::cout << command_line::versionLine() << "\n";
        return 0;
    }
    if (options->assets.empty()) {
        asset_location::Found found = asset_location::findForThisBinary();
        if (!found.dir) {
            std::cerr << "escape1: " << asset_location::notFoundMessage(found) << "\n";
            return 2;
        }
        options->assets = *found.dir;
    }
    return options->headless ? playScript(*options) : playInWindow(*options);
}
