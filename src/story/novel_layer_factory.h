// Makes the in-game story layer that the room opens for the page named by "messageProgress". The
// room adds it as its child; the layer removes itself when the page closes. Null when the number
// names no page: nothing opens, and adding null adds nothing.
#pragma once

#include "engine/scene/scene.h"

namespace story {

eng::Layer* createNovelLayer();

}  // namespace story
