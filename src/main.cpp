// escape1: the game in a window, or playing a script headless (escape1 --help lists the options).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/scripted_play.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/store/save_store.h"

namespace {

// A save store that exists for one run only.
class TemporarySave {
public:
    TemporarySave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "escape1-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) dir_ = buffer.data();
    }
    ~TemporarySave() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // Empty when no temporary folder could be made: the store then lives in memory.
    std::string path() const { return dir_.empty() ? std::string() : dir_ + "/save.db"; }

private:
    std::string dir_;
};

int playScript(const command_line::Options& options) {
    std::optional<std::string> text = eng::readWholeFile(options.script);
    if (!text) {
        std::cerr << options.script << ": cannot be read\n";
        return scripted_play::kUsageError;
    }
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse(options.script, *text, error);
    if (!script) {
        std::cerr << error << "\n";
        return scripted_play::kUsageError;
    }

    // Headless runs keep the log to what needs attention; ESCAPE1_LOG=debug shows everything.
    if (!std::getenv("ESCAPE1_LOG")) eng::log::setLevel(eng::LogLevel::Warning);
    TemporarySave temporary;
    std::string savePath = options.save.empty() ? temporary.path() : options.save;
    int status;
    {
        eng::HeadlessPlatform platform;
        game_setup::useAssets(options.assets.empty() ? game_setup::defaultAssetDir() : options.assets);
        if (savePath.empty()) eng::setSaveStore(eng::openMemoryStore());
        else game_setup::openSave(savePath);
        eng::RecordingHost host;
        host.level = options.noApiLevel ? std::nullopt : std::optional<int>(options.apiLevel);
        eng::setHost(&host);

        AppDelegate app;
        platform.launch(app);
        scripted_play::Hooks hooks;
        status = scripted_play::run(*script, platform, hooks, std::cout, std::cerr);
        eng::httpClient().shutdown();
        eng::setHost(nullptr);
    }
    game_setup::closeSave();
    return status;
}

int playInWindow(const command_line::Options&) {
    std::cerr << "escape1: the desktop window is not part of this build yet; use --headless --script FILE\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<command_line::Options> options = command_line::parse(args, error);
    if (!options) {
        std::cerr << "escape1: " << error << "\n" << command_line::usage();
        return 2;
    }
    if (options->help) {
        std::cout << command_line::usage();
        return 0;
    }
    return options->headless ? playScript(*options) : playInWindow(*options);
}
