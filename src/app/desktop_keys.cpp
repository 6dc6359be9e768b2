/*
 * Closes the front overlay by activating its own "close" button, so a key press runs the same code
 * as a tap.
 */
#include "app/desktop_keys.h"

#include "app/game_state.h"
#include "app/scripted_screen.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"

bool ScriptedScreen::closeByKey() {
    for (const auto& [name, node] : scriptButtons()) {
        auto* item = dynamic_cast<eng::MenuItem*>(node);
        // The cast gives null for a null node as well, so an entry without a button is passed
        // over.
        if (name != "close" || !item || !item->isEnabled() || !item->isVisibleInTree()) continue;
        item->activate();
        return true;
    }
    return false;
}

namespace desktop_keys {

bool closeFrontOverlay() {
    if (eng::Director::instance().isTransitioning()) return false;
    ScriptedScreen* front = game_state::frontScreen();
    if (!front || !front->isOverlay()) return false;
    return front->closeByKey();
}

std::string escape() { return closeFrontOverlay() ? "close" : ""; }

}  // namespace desktop_keys
