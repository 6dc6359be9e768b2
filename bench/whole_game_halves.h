// The tests' whole-game script in its two runs on one save, played in this process as the escape1
// program plays a script headless (its save in an SQLite file), for the benchmarks of the whole game.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_start.h"
#include "app/scripted_play.h"
#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/core/file_utils.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/render/text.h"
#include "engine/sdl/sdl_text.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/file_bytes.h"
#include "support/script_halves.h"

namespace whole_game {

namespace fs = std::filesystem;

// A folder of a benchmark's own beside the system's temporary files, removed at the end, with the two
// halves written into it as script files.
class Folder {
public:
    explicit Folder(const std::string& name)
        : dir_(fs::temp_directory_path() / ("escape1-bench-" + name + "-" + std::to_string(::getpid()))) {
        const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
        const ScriptHalves halves = splitAtRestart(readFile(source.string()));
        if (halves.second.empty()) {
            error_ = source.string() + " has no restart line";
            return;
        }
        fs::create_directories(dir_);
        writeFile(halves_[0].string(), halves.first);
        writeFile(halves_[1].string(), halves.second);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Why the halves could not be written; empty when they were.
    const std::string& error() const { return error_; }
    const std::array<fs::path, 2>& halves() const { return halves_; }
    fs::path file(const std::string& name) const { return dir_ / name; }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    std::array<fs::path, 2> halves_{dir_ / "first.script", dir_ / "second.script"};
    std::string error_;
};

// What a benchmark adds to a played half.
struct Extras {
    // Runs once the game has launched, before the script's first frame (to set a renderer or add
    // frame hooks).
    std::function<void()> launched;
    // Stands between the game and the store opened on the save (to count its writes).
    std::function<std::unique_ptr<eng::SaveStore>(std::unique_ptr<eng::SaveStore>)> wrapStore;
};

// Plays one half on `save`; the virtual seconds it took, or nothing with `error`.
inline std::optional<double> playHere(const fs::path& file, const fs::path& save, std::string& error,
                                      const Extras& extras = {}) {
    std::optional<std::string> text = eng::readWholeFile(file.string());
    std::optional<scripted_play::Script> script = text ? scripted_play::parse(file.string(), *text, error) : std::nullopt;
    if (!script) return std::nullopt;
    eng::SdlText fonts(eng::SdlText::Metrics::Fixed);
    eng::RecordingHost host;
    game_start::Pieces pieces;
    pieces.text = &fonts;
    pieces.host = &host;
    pieces.codec = &eng::sdlImageCodec();
    game_start::Game game(pieces);
    std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save.string());
    game.useStore(extras.wrapStore ? extras.wrapStore(std::move(store)) : std::move(store));
    scripted_play::ExitStatus status;
    double played = 0;
    {
        eng::HeadlessPlatform platform;
        platform.launch(game.app());
        if (extras.launched) extras.launched();
        std::ostringstream out, err;
        status = scripted_play::run(*script, platform, {}, out, err);
        played = platform.time();
        if (status != scripted_play::kPassed) error = err.str();
    }
    game.end();
    if (status == scripted_play::kPassed) return played;
    return std::nullopt;
}

}  // namespace whole_game
