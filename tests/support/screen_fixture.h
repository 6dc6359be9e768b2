// Test fixture for a game screen or overlay on placeholder art: a clean engine on the virtual clock, a
// fresh memory store, a recording host, a log of the notifications a test listens to, and helpers
// to run a scene and press a screen's buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted_screen.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "support/notification_log.h"
#include "support/script_button.h"

class ScreenFixture : public testing::Test {
protected:
    void SetUp() override {
        logLevel = eng::log::level();
        eng::log::setLevel(eng::LogLevel::Warning);  // placeholder art is noted at info level
        eng::setSaveStore(eng::openMemoryStore());
        eng::setHost(&host);
    }
    void TearDown() override {
        eng::log::setLevel(logLevel);
        eng::Director::instance().reset();
        eng::AutoreleasePool::current().drain();
        eng::TextureCache::instance().setPlaceholderRules({});
        eng::setHost(nullptr);
        eng::setSaveStore(eng::openMemoryStore());
    }

    eng::SaveStore& store() { return eng::saveStore(); }

    // Placeholder pictures get these sizes (by file pattern, first match) until the test ends.
    static void usePlaceholderSizes(std::vector<eng::PlaceholderRule> rules) {
        eng::TextureCache::instance().setPlaceholderRules(std::move(rules));
    }

    // Runs `scene` as the only scene and lets one frame pass.
    eng::Scene* run(eng::Scene* scene) {
        eng::Director::instance().runWithScene(scene);
        platform.runFrame();
        return scene;
    }
    // Runs a new scene that holds `layer` at `z` and `tag` (by default where a screen's main layer
    // stands) and lets one frame pass.
    eng::Scene* runWithLayer(eng::Node* layer, int z = 1, int tag = 1) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer, z, tag);
        return run(scene);
    }

    // Taps the centre of a scripted-play button of `screen`, which must be shown and touchable there.
    void press(ScriptedScreen& screen, const std::string& name) {
        eng::Node* button = scriptButton(screen, name);
        ASSERT_NE(button, nullptr) << "no button \"" << name << "\"";
        ASSERT_TRUE(button->isVisibleInTree()) << "the button \"" << name << "\" is hidden";
        const eng::Vec2 centre = button->worldBoundingBox().center();
        ASSERT_TRUE(eng::TouchDispatcher::canReach(button, centre)) << "the button \"" << name << "\" is covered";
        platform.tap(centre);
    }

    // The picture a sprite shows, "" for none (or for a node that is no sprite).
    static std::string pictureOf(eng::Node* node) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->texture() ? sprite->texture()->name() : std::string();
    }

    eng::HeadlessPlatform platform;
    eng::RecordingHost host;
    eng::LogLevel logLevel = eng::LogLevel::Info;
    NotificationLog recorder;
};
