// What the room's conditions read of a running room: the save store, each key with its own default,
// and the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "room/room_condition.h"
#include "state/save_keys.h"

class SceneFacts : public room::RoomFacts {
public:
    explicit SceneFacts(const Escape1GameScene& scene) : scene_(scene) {}
    bool flag(std::string_view key) const override { return Escape1GameScene::storeFlag(key); }
    std::string selectedItem() const override {
        return eng::saveStore().getString(state::kSelectItem, state::kNoItemSelected);
    }
    bool allPiecesPlaced() const override { return scene_.mechanisms().allPiecesPlaced(); }
    std::string_view closeUpEntryWall() const override { return scene_.closeUpEntryWall(); }

private:
    const Escape1GameScene& scene_;
};
