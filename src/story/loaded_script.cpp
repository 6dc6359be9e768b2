#include "story/loaded_script.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace story {
namespace {

struct Scripts {
    StoryScript chinese;
    std::optional<StoryScript> english;
    std::vector<std::string> englishFaults;  // until first told
};

Scripts& scripts() {
    static Scripts loaded;
    return loaded;
}

}  // namespace

const StoryScript& script() {
    Scripts& loaded = scripts();
    if (game_text::current() != game_text::Language::En || !loaded.english) return loaded.chinese;
    for (const std::string& fault : loaded.englishFaults) eng::log::warning("%s", fault.c_str());
    loaded.englishFaults.clear();
    return *loaded.english;
}

void setScript(StoryScript loaded) { setScript(game_text::Language::Zh, std::move(loaded)); }

void setScript(game_text::Language language, StoryScript loaded, std::vector<std::string> faults) {
    if (language == game_text::Language::Zh) {
        scripts().chinese = std::move(loaded);
        return;
    }
    scripts().english = std::move(loaded);
    scripts().englishFaults = std::move(faults);
}

}  // namespace story
