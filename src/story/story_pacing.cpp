/*
 * Remembers how far each page or story has been read, as one text of words such as "L301:12":
 * steps up to 12 of L301 are read. wasRead asks such a text, withRead returns it with one mark
 * raised, and keepReadSteps merges marks into the saved text.
 */
#include "story/story_pacing.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/plain_text.h"
#include "engine/store/save_store.h"

namespace story {
namespace {

struct Mark {
    char host = 0;
    int number = 0;
    int step = 0;
};

// "L301:12" -> {L, 301, 12}; false for a word of another form.
bool parse(std::string_view word, Mark& mark) {
    const size_t colon = word.find(':');
    if (word.size() < 4 || colon == std::string_view::npos) return false;
    mark.host = word[0];
    const char* end = word.data() + word.size();
    auto [afterNumber, e1] = std::from_chars(word.data() + 1, word.data() + colon, mark.number);
    auto [afterStep, e2] = std::from_chars(word.data() + colon + 1, end, mark.step);
    // Both numbers must fill their whole part, so "L3x:1" is refused.
    return e1 == std::errc() && e2 == std::errc() && afterNumber == word.data() + colon && afterStep == end;
}

}  // namespace

Pacing& pacing() {
    static Pacing instance;
    return instance;
}

bool wasRead(const std::string& marks, char host, int number, int step) {
    Mark mark;
    // The first mark for this host and number decides.
    for (std::string_view word : eng::textWords(marks))
        if (parse(word, mark) && mark.host == host && mark.number == number) return step <= mark.step;
    return false;
}

std::string withRead(const std::string& marks, char host, int number, int step) {
    // A mark is never lowered: with "L301:12", step 5 changes nothing, while step 14 drops the old
    // word and appends "L301:14".
    if (wasRead(marks, host, number, step)) return marks;
    std::string kept;
    Mark mark;
    for (std::string_view word : eng::textWords(marks))
        if (parse(word, mark) && !(mark.host == host && mark.number == number)) kept.append(word).append(" ");
    return kept + host + std::to_string(number) + ":" + std::to_string(step);
}

void keepReadSteps(const std::string& marks) {
    eng::SaveStore& store = eng::saveStore();
    const std::string before = store.getString(kReadStepsKey, "");
    std::string merged = before;
    Mark mark;
    for (std::string_view word : eng::textWords(marks))
        if (parse(word, mark)) merged = withRead(merged, mark.host, mark.number, mark.step);
    // Writes only when a mark was added or raised.
    if (merged != before) store.setString(kReadStepsKey, merged);
}

}  // namespace story
