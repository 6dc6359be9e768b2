// What a game screen shows to scripted play and other tools: its named buttons and its part of the
// state. Screens and overlays derive from it beside their engine layer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

class ScriptedScreen {
public:
    virtual ~ScriptedScreen() = default;
    // Buttons by their scripted-play names (hidden ones may be listed: press checks visibility).
    virtual std::vector<std::pair<std::string, eng::Node*>> scriptButtons() { return {}; }
    // Overlays are listed in the state's "overlays" while visible.
    virtual bool isOverlay() const { return false; }
    // The desktop's Escape on this overlay: closes it as its own way out would; false when it has none.
    virtual bool closeByKey();
    // Adds this screen's fields to the state object ("view", "story", ...).
    virtual void describe(nlohmann::json& state) const {}
};
