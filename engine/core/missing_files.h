// The asset files the game asked for that were not there, kept so that they can be named once (a
// summary at the end of a windowed run, the `missing` field of scripted play) instead of a line each.
#pragma once

#include <string>
#include <vector>

namespace eng::missing_files {

enum class Kind { Picture, Sound };

// Records `file` as asked for and not found. Nothing is logged: a game without its art would
// otherwise print a line for every picture it shows.
void note(Kind kind, const std::string& file);
// The files of `kind` noted since the last clear(), sorted, each once.
std::vector<std::string> list(Kind kind);
void clear();

// "missing pictures (2, drawn as placeholders): a.png b.png" and the same for sounds, one line per
// kind that has any; empty when nothing is missing.
std::vector<std::string> summary();

}  // namespace eng::missing_files
