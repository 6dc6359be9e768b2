// The story script the game loaded at start, for the story hosts, the outline and the ending.
#pragma once

#include "story/story_script.h"

namespace story {

// Empty (every text "") until setScript is called.
const StoryScript& script();
// Replaces the script; texts taken from the old one are no longer valid.
void setScript(StoryScript loaded);

}  // namespace story
