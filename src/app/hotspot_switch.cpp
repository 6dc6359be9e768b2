/*
 * Carries one on/off setting to the rooms on the scene stack, writing only where a room differs,
 * so repeated calls with nothing changed do no work.
 */
#include "app/hotspot_switch.h"

#include "app/game_state.h"
#include "engine/director/director.h"
#include "room/escape1_game_scene.h"

void HotspotSwitch::toggle() {
    on_ = !on_;
    apply();
}

void HotspotSwitch::apply() const {
    // Goes over the whole stack, so rooms covered by another scene follow as well.
    for (const auto& scene : eng::Director::instance().sceneStack()) {
        auto* room = dynamic_cast<Escape1GameScene*>(game_state::mainLayer(scene.get()));
        if (room && room->hotspotDebug() != on_) room->setHotspotDebug(on_);
    }
}
