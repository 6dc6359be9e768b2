/*
 * Holds the one script in a function-local static, built empty on first use and overwritten in
 * place by setScript().
 */
#include "story/loaded_script.h"

#include <utility>

namespace story {
namespace {

StoryScript& current() {
    static StoryScript loaded;
    return loaded;
}

}  // namespace

const StoryScript& script() { return current(); }

void setScript(StoryScript loaded) { current() = std::move(loaded); }

}  // namespace story
