#include "story/story_pacing.h"

#include <charconv>
#include <sstream>
#include <string>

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
    return e1 == std::errc() && e2 == std::errc() && afterNumber == word.data() + colon && afterStep == end;
}

// Marks not yet written, for the store they belong to: a step's mark waits for the end of its story,
// so that a story of forty steps is one write, not forty.
struct Pending {
    const eng::SaveStore* store = nullptr;
    std::string marks;
};

Pending& pending() {
    static Pending instance;
    return instance;
}

std::string currentMarks() {
    const Pending& p = pending();
    if (p.store == &eng::saveStore()) return p.marks;
    return eng::saveStore().getString(kReadStepsKey, "");
}

}  // namespace

Pacing& pacing() {
    static Pacing instance;
    return instance;
}

bool wasRead(char host, int number, int step) {
    std::istringstream words(currentMarks());
    Mark mark;
    for (std::string word; words >> word;)
        if (parse(word, mark) && mark.host == host && mark.number == number) return step <= mark.step;
    return false;
}

void markRead(char host, int number, int step) {
    if (wasRead(host, number, step)) return;
    std::istringstream words(currentMarks());
    std::string kept;
    Mark mark;
    for (std::string word; words >> word;)
        if (parse(word, mark) && !(mark.host == host && mark.number == number)) kept += word + " ";
    kept += host + std::to_string(number) + ":" + std::to_string(step);
    pending() = {&eng::saveStore(), kept};
}

void writeReadSteps() {
    Pending& p = pending();
    if (p.store == &eng::saveStore()) eng::saveStore().setString(kReadStepsKey, p.marks);
    p = {};
}

}  // namespace story
