// Test fixture base for the game run headless on the virtual clock with the shipped assets: a fresh
// memory store, a recording host that answers API level 30, no own-ad server, and the log captured.
// Times are in frames of 1/60 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/game_state.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/store/save_store.h"
#include "host/ad_config.h"
#include "support/log_capture.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_unique<LogCapture>();
        platform_ = std::make_unique<eng::HeadlessPlatform>();
        game_setup::useAssets(game_setup::defaultAssetDir());
        eng::setSaveStore(eng::openMemoryStore());
        eng::setHost(&host_);
        // No test reaches a server that a build may configure; those about own ads name their own.
        ad_config::setServer("");
    }
    void TearDown() override {
        ad_config::resetServer();
        platform_.reset();
        eng::setHost(nullptr);
        eng::setSaveStore(eng::openMemoryStore());
        log_.reset();
    }

    // Audio calls from number `from` on, as "playMusic file loop", "stopMusic", "playEffect file".
    static std::vector<std::string> audioCalls(size_t from = 0) {
        std::vector<std::string> calls;
        const auto& history = eng::Audio::instance().history();
        for (size_t i = from; i < history.size(); ++i) {
            std::string call = history[i].op;
            if (!history[i].file.empty()) call += " " + history[i].file;
            if (history[i].op == "playMusic") call += history[i].loop ? " loop" : " once";
            calls.push_back(call);
        }
        return calls;
    }
    static size_t audioCallCount() { return eng::Audio::instance().history().size(); }

    // The scenes of the stack, bottom to top, each by the class of its main layer (of the scene
    // itself when it has none).
    static std::vector<std::string> stackNames() {
        std::vector<std::string> names;
        for (const auto& scene : eng::Director::instance().sceneStack()) {
            eng::Node* main = game_state::mainLayer(scene.get());
            names.push_back(main ? main->className() : scene->className());
        }
        return names;
    }

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<eng::HeadlessPlatform> platform_;
    eng::RecordingHost host_;
};
