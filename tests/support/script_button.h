// Finds a screen's button by the name scripted play gives it.
#pragma once

#include <string>

#include "app/scripted_screen.h"

// The button of `screen` named `name`, null when it has none.
inline eng::Node* scriptButton(ScriptedScreen& screen, const std::string& name) {
    for (auto& [buttonName, button] : screen.scriptButtons())
        if (buttonName == name && button) return button;
    return nullptr;
}
