// The story script: every text the story shows, loaded once at start from "story/script.jsonl"
// under the assets root and checked against the catalogue (story_catalogue.h).
//
// File format: UTF-8, one JSON object per line; blank lines are skipped. Each record is one of
//   {"host":"page",    "id":304, "step":2, "name":"拓绿", "text":"…"}  a story layer page step
//   {"host":"story",   "id":1,   "step":3, "name":"亚黄", "text":"…"}  a story scene step
//   {"host":"outline", "id":1,   "line":1, "text":"…"}                 a synopsis line, top down
//   {"host":"ending",  "part":"teaser",   "text":"…"}                  the next episode's title
// "name" is the step's speaker and must match the catalogue; it may be left out where the step
// has none. "note" (a string) is free for the writers and ignored. Any other field is an error.
// A message breaks its lines with "[r]" (at most two) or is cut by byte length; either way it must
// fill exactly the lines its catalogue row gives. Every catalogue step, outline line and the teaser
// must be present, each once.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace story {

inline constexpr std::string_view kStoryScriptFile = "story/script.jsonl";
// The English script: the same rows in the same order, with "name" and "text" translated.
inline constexpr std::string_view kEnglishStoryScriptFile = "story/en/script.jsonl";

struct StepText {
    std::string_view speaker;  // "" when the step has none
    std::string_view text;
};

// The texts; empty (every look-up answers "") when the script failed to load. Views returned
// stay valid as long as the script lives.
class StoryScript {
public:
    StepText pageStep(int page, int step) const;               // a story layer step
    StepText storyStep(int story, int step) const;             // a story scene step
    std::span<const std::string> outlinePage(int page) const;  // its lines, top down
    std::string_view endingTeaser() const;
    bool empty() const;

private:
    enum class Host { page, story, outline, ending };
    using Key = std::tuple<Host, int, int>;
    struct Entry {
        std::string speaker;
        std::string text;
    };

    friend class ScriptReader;
    friend StoryScript withTranslation(const StoryScript&, const StoryScript&, std::vector<std::string>&);
    std::map<Key, Entry> steps_;
    std::set<Key> given_;  // every row read, outline lines and the teaser included
    std::map<int, std::vector<std::string>> outline_;
    std::string teaser_;
};

struct StoryScriptLoad {
    StoryScript script;               // empty unless ok()
    std::vector<std::string> errors;  // each "<file>:<line>: what is wrong" or "<file>: what is missing"

    bool ok() const { return errors.empty(); }
    std::string errorText() const;  // the errors, one a line
};

// Reads `assetsRoot`/story/script.jsonl. Never throws: every fault comes back in `errors`.
StoryScriptLoad loadStoryScript(const std::filesystem::path& assetsRoot);
StoryScriptLoad loadStoryScriptFile(const std::filesystem::path& file);

// Checks and keeps `content`; `fileName` names it in the errors.
StoryScriptLoad parseStoryScript(std::string_view content, std::string_view fileName);

// A translation of the script: rows as above, but a step's "name" is the speaker's name in the
// other language (given exactly where the step has a speaker), lines break at spaces and may number
// other than the catalogue's, and rows may be missing. Unlike the original, the sound rows are kept
// when others are faulty: `script` holds them whatever `errors` says.
StoryScriptLoad parseTranslatedStoryScript(std::string_view content, std::string_view fileName);
StoryScriptLoad loadTranslatedStoryScriptFile(const std::filesystem::path& file);

// `original` with each row that `translation` gives replaced by it; every row it lacks is added to
// `missing` ("page 304 step 2", "outline page 1 line 3", "the ending's teaser") and keeps the
// original's text.
StoryScript withTranslation(const StoryScript& original, const StoryScript& translation,
                            std::vector<std::string>& missing);

}  // namespace story
