// Test fixture for the room and the overlays it opens: a clean engine on the virtual clock, a fresh
// memory store, a recording host, and helpers to start a room scene and press its buttons.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/core/ref.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/render/texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "room/view_catalogue.h"

// Notes the notifications it listens to, in the order they are posted.
class PostRecorder : public eng::Ref {
public:
    void listen(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            eng::NotificationCenter::instance().addObserver(this, name, [this, name] { posts.push_back(name); });
    }
    std::vector<std::string> posts;
};

class RoomFixture : public testing::Test {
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
        eng::setHost(nullptr);
        eng::setSaveStore(eng::openMemoryStore());
    }

    eng::SaveStore& store() { return eng::saveStore(); }

    // Runs a new room scene as the only scene and lets one frame pass; the room reads the store as a
    // loaded game does.
    Escape1GameScene* startRoom() {
        eng::Scene* scene = Escape1GameScene::scene();
        eng::Director::instance().runWithScene(scene);
        platform.runFrame();
        return roomOf(scene);
    }
    static Escape1GameScene* roomOf(eng::Scene* scene) {
        return dynamic_cast<Escape1GameScene*>(scene->getChildByTag(Escape1GameScene::kRoomLayerTag));
    }

    // Taps the centre of a scripted-play button of `screen`.
    void press(ScriptedScreen& screen, const std::string& name) {
        for (auto& [buttonName, button] : screen.scriptButtons()) {
            if (buttonName != name) continue;
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(button->isVisibleInTree()) << "the button \"" << name << "\" is hidden";
            platform.tap(button->worldBoundingBox().center());
            return;
        }
        FAIL() << "no button \"" << name << "\"";
    }

    static std::string pictureOf(eng::Node* node) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->texture() ? sprite->texture()->name() : std::string();
    }

    // Names of the room's visible buttons, as scripted play lists them.
    static std::vector<std::string> visibleButtons(const Escape1GameScene& room) {
        nlohmann::json state;
        room.describe(state);
        return state["buttons"].get<std::vector<std::string>>();
    }

    // Tags of the room's view nodes (24 and up) that are visible.
    static std::set<int> visibleNodeTags(const Escape1GameScene& room) {
        std::set<int> tags;
        for (const auto& child : room.children())
            if (child->tag() >= kFirstNodeTag && child->isVisible()) tags.insert(child->tag());
        return tags;
    }

    static std::set<int> nodeTagsOf(std::string_view background) {
        std::set<int> tags;
        const room::View* view = room::findView(background);
        if (!view) return tags;
        for (const room::NodeRow& row : room::viewNodes(*view)) tags.insert(row.tag);
        return tags;
    }

    // Exactly the nodes of `background` are shown at z 5; every other node made so far is hidden at z 3.
    static void expectOnlyNodesOf(const Escape1GameScene& room, std::string_view background) {
        const std::set<int> own = nodeTagsOf(background);
        for (const auto& child : room.children()) {
            if (child->tag() < kFirstNodeTag) continue;
            const bool mine = own.count(child->tag()) > 0;
            EXPECT_EQ(child->isVisible(), mine) << "node " << child->tag() << " on " << background;
            EXPECT_EQ(child->zOrder(), mine ? room::kNodeZShown : room::kNodeZHidden)
                << "node " << child->tag() << " on " << background;
        }
        for (int tag : own) EXPECT_NE(room.getChildByTag(tag), nullptr) << "node " << tag << " of " << background;
    }

    static constexpr int kFirstNodeTag = 24;

    eng::HeadlessPlatform platform;
    eng::RecordingHost host;
    eng::LogLevel logLevel = eng::LogLevel::Info;
    PostRecorder recorder;
};
