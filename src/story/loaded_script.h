// The story script the game loaded at start, for the story hosts, the outline and the ending: one a
// language, the one of the language in use answering.
#pragma once

#include "app/game_text.h"
#include <functional>
#include <string>
#include <vector>

#include "story/story_script.h"

namespace story {

// The script of the language in use; empty (every text "") until setScript is called. An English
// script never set answers with the Chinese one.
const StoryScript& script();
// Replaces the Chinese script; texts taken from the old one are no longer valid.
void setScript(StoryScript loaded);
// Replaces the script of `language`. `faults` (what went wrong loading it) are warned about the first
// time it answers, so that a game played in the other language does not hear of them.
void setScript(game_text::Language language, StoryScript loaded, std::vector<std::string> faults = {});
// `source` sets the scripts (with setScript) when script() is first called; a script set before then
// replaces it.
void setScriptSource(std::function<void()> source);

}  // namespace story
