/*
 * Holds the Chinese and English story scripts in one shared static and answers script() with the
 * one in use, first running any pending source, which fills them through setScript().
 */
#include "story/loaded_script.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace story {
namespace {

struct Scripts {
    StoryScript chinese;
    std::optional<StoryScript> english;
    std::vector<std::string> englishFaults;  // until first told
    std::function<void()> source;             // until first asked
};

Scripts& scripts() {
    static Scripts loaded;
    return loaded;
}

}  // namespace

const StoryScript& script() {
    Scripts& loaded = scripts();
    // Emptied before it runs: the source calls setScript(), which assigns to this same field, and
    // a nested script() call must not start it again.
    if (loaded.source) std::exchange(loaded.source, nullptr)();
    if (game_text::current() != game_text::Language::En || !loaded.english) return loaded.chinese;
    for (const std::string& fault : loaded.englishFaults) eng::log::warning("%s", fault.c_str());
    loaded.englishFaults.clear();
    return *loaded.english;
}

void setScript(StoryScript loaded) { setScript(game_text::Language::Zh, std::move(loaded)); }

void setScriptSource(std::function<void()> source) { scripts().source = std::move(source); }

void setScript(game_text::Language language, StoryScript loaded, std::vector<std::string> faults) {
    // Cancels a pending source, which would otherwise overwrite this script at the first script()
    // call.
    scripts().source = nullptr;
    if (language == game_text::Language::Zh) {
        scripts().chinese = std::move(loaded);
        return;
    }
    scripts().english = std::move(loaded);
    scripts().englishFaults = std::move(faults);
}

}  // namespace story
