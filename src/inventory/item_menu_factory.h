// Makes the item menu that the room's item-menu button opens. The room adds it as its child; the menu
// posts "Escape1GameSceneReturning" and removes itself when it closes.
#pragma once

#include "engine/scene/scene.h"

namespace inventory {

eng::Layer* createItemMenu();

}  // namespace inventory
