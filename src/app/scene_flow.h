// The scenes that one screen opens for another, made in one place so that each screen needs only
// the names of where it leads.
#pragma once

#include "engine/scene/scene.h"

namespace scene_flow {

eng::Scene* titleScene();
eng::Scene* splashScene();
eng::Scene* roomScene();
eng::Scene* outlineScene();
// The story scene plays the story that "storyProgress" names (1 the prologue, 2 the closing story).
eng::Scene* storyScene();
eng::Scene* endingScene();

}  // namespace scene_flow
