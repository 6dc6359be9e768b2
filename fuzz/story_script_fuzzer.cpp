// The story script file (assets/story/script.jsonl) as a modder or a damaged copy may leave it: the
// reader must report every fault by line and never keep a half-checked script.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "story/story_catalogue.h"
#include "story/story_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const story::StoryScriptLoad load = story::parseStoryScript(content, "script.jsonl");
    if (!load.ok()) {
        fuzz_check::require(load.script.empty(), "a script with errors is kept");
        for (const std::string& error : load.errors)
            fuzz_check::require(error.starts_with("script.jsonl"), "an error does not name the file");
        return 0;
    }
    // A script that loads has every text the story hosts ask for.
    for (const story::PageStep& row : story::pageSteps()) (void)load.script.pageStep(row.page, row.step);
    for (const story::StoryStep& row : story::storySteps()) (void)load.script.storyStep(row.story, row.step);
    for (const story::OutlinePage& page : story::outlinePages())
        fuzz_check::require(static_cast<int>(load.script.outlinePage(page.page).size()) == page.lines,
                            "an outline page lacks lines");
    return 0;
}
