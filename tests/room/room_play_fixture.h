// Test fixture for playing the room: a loaded new game (every key at its new-game value, the opening
// over), helpers to go to a view, hold an item and tap a hotspot as a player would.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "room/room_fixture.h"
#include "state/game_service.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"

class RoomPlayFixture : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // The shipped sizes, so that the pictures that are touched (keys, pieces) do not overlap.
        std::string error;
        ASSERT_TRUE(eng::TextureCache::instance().loadPlaceholderTable(
            std::string(ESCAPE1_SOURCE_DIR) + "/assets/placeholder_sizes.tsv", error))
            << error;
        InitUserService::create()->UserFirstInit();
        store().setInt(state::kStoryProgress, 0);
        room = startRoom();
        ASSERT_NE(room, nullptr);
    }

    // Shows `view` as the arrows and rules would have reached it: a close-up with the back arrow,
    // a wall with the side arrows.
    void goTo(const std::string& view) {
        room->removeViewOf(room->currentBackground());
        room->buildViewOf(view);
        room->changeBackGround1(view);
    }
    void goToCloseUp(const std::string& view) { room->openCloseUp(view); }

    void hold(const std::string& item) {
        GameService::create()->addItemService(item);
        store().setString(state::kSelectItem, item);
    }

    // A tap inside the hotspot `tag` (its bounding box in the room) where no visible room button
    // covers it, and outside the view's other hotspots where it can be: the centre when it is free,
    // else the first free point of a grid over the box.
    void tapTag(int tag) {
        eng::Node* hotspot = room->getChildByTag(tag);
        ASSERT_NE(hotspot, nullptr) << "no node " << tag;
        const eng::Rect box = hotspot->boundingBox();
        std::vector<eng::Vec2> points = {box.center()};
        for (int i = 1; i < 6; ++i)
            for (int j = 1; j < 6; ++j)
                points.emplace_back(box.minX() + box.size.width * i / 6, box.minY() + box.size.height * j / 6);
        for (bool avoidOthers : {true, false}) {
            for (eng::Vec2 point : points) {
                if (coveredByButton(point) || (avoidOthers && insideOtherHotspot(tag, point))) continue;
                platform.tap(point);
                return;
            }
        }
        FAIL() << "every point of hotspot " << tag << " is under a button";
    }
    bool insideOtherHotspot(int tag, eng::Vec2 point) const {
        const room::View* view = room::findView(room->currentBackground());
        if (!view) return false;
        for (const room::NodeRow& row : room::viewNodes(*view)) {
            eng::Node* other = room->getChildByTag(row.tag);
            if (row.tag != tag && other && other->boundingBox().containsPoint(point)) return true;
        }
        return false;
    }
    bool coveredByButton(eng::Vec2 point) const {
        for (const auto& [name, button] : room->scriptButtons())
            if (button && button->isVisibleInTree() && button->worldBoundingBox().containsPoint(point)) return true;
        return false;
    }
    // Closes the story layer that a page opened, as its last tap would.
    void closeStory() { room->removeChildByTag(Escape1GameScene::kNovelLayerTag); }

    void waitSeconds(double seconds) { platform.runSeconds(seconds); }

    bool flag(const std::string& key, bool fallback = false) { return store().getBool(key, fallback); }
    static std::vector<std::string> held() { return state::heldItems(); }

    static int effectsPlayed(const std::string& effect) {
        int n = 0;
        for (const eng::AudioCall& call : eng::Audio::instance().history())
            if (call.op == "playEffect" && call.file == effect) ++n;
        return n;
    }

    // The overlays that the room shows now, by class name.
    std::vector<std::string> overlays() const {
        std::vector<std::string> names;
        for (const auto& child : room->children())
            if (auto* screen = dynamic_cast<ScriptedScreen*>(child.get()); screen && child->isVisible())
                names.emplace_back(child->className());
        return names;
    }

    Escape1GameScene* room = nullptr;
};
