// Test fixture for the room: a screen fixture with helpers to start a room scene and read its views.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/menu.h"
#include "room/escape1_game_scene.h"
#include "room/view_catalogue.h"
#include "support/screen_fixture.h"

class RoomFixture : public ScreenFixture {
protected:
    // Runs a new room scene as the only scene and lets one frame pass; the room reads the store as a
    // loaded game does.
    Escape1GameScene* startRoom() { return roomOf(run(Escape1GameScene::scene())); }
    static Escape1GameScene* roomOf(eng::Scene* scene) {
        return dynamic_cast<Escape1GameScene*>(scene->getChildByTag(Escape1GameScene::kRoomLayerTag));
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
};
