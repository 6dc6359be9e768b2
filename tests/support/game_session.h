// The game as main.cpp sets up a headless run without --save, launched in this process; the store is
// the caller's, so that a second session can continue the first one's save.
#pragma once

#include "app/app_delegate.h"
#include "app/game_setup.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "host/ad_config.h"

class GameSession {
public:
    GameSession() {
        platform.setWaitsForHttp(true);
        ad_config::setServer("");
        game_setup::useAssets(game_setup::defaultAssetDir());
        host_.level = 30;
        eng::setHost(&host_);
        platform.launch(app_);
    }
    ~GameSession() {
        eng::httpClient().shutdown();
        eng::setHost(nullptr);
        ad_config::resetServer();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    eng::HeadlessPlatform platform;

private:
    eng::RecordingHost host_;
    AppDelegate app_;
};
