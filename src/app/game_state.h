// The game's state as scripted play prints and compares it: one JSON object (the fields are listed
// in the scripted-play contract: scene, scenes, overlays, view, wall, touch, buttons, selected,
// inventory, store, bgm, missing, ads, host, story).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scripted_screen.h"

namespace game_state {

nlohmann::json snapshot();
// The state for reading `path` alone: the fields that come from the save store ("selected",
// "inventory", "store") are read only when the path starts with one of them, since reading the
// whole store on every frame of an `until` would cost far more than the frame.
nlohmann::json snapshotFor(const std::string& path);
// The value at a dot path ("store.member", "inventory.0"); nullopt when absent.
std::optional<nlohmann::json> field(const nlohmann::json& state, const std::string& path);

// The screen whose buttons `press` uses: the front-most visible overlay, else the running scene's
// main layer. Null before the first scene runs.
ScriptedScreen* frontScreen();
// The scene's main layer: its first child that is a game screen.
eng::Node* mainLayer(eng::Node* scene);

}  // namespace game_state
