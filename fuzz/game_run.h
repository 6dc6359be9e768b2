// The game launched headless for one fuzz input, as scripted play launches it: the shipped assets,
// a fresh memory store, a recording host and no own-ad server, the log off. The engine is reset
// when the run ends, so that inputs do not reach one another.
#pragma once

#include <memory>

#include "app/app_delegate.h"
#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/store/save_store.h"
#include "host/ad_config.h"

namespace fuzz_game {

// Once per fuzzer: the assets and what they load (story script, font map, placeholder table).
inline void setUp() {
    eng::log::setLevel(eng::LogLevel::Off);
    game_setup::useAssets(game_setup::defaultAssetDir());
    ad_config::setServer("");
}

class Run {
public:
    explicit Run(std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore()) {
        eng::setSaveStore(std::move(store));
        eng::setHost(&host_);
    }
    ~Run() {
        platform_.reset();
        eng::setHost(nullptr);
        eng::setSaveStore(eng::openMemoryStore());
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // From the splash screens on, as a player starts the game.
    void launch() { platform_->launch(app_); }
    eng::HeadlessPlatform& platform() { return *platform_; }

private:
    eng::RecordingHost host_;
    std::unique_ptr<eng::HeadlessPlatform> platform_ = std::make_unique<eng::HeadlessPlatform>();
    AppDelegate app_;
};

}  // namespace fuzz_game
