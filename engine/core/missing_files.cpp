/*
 * Names of missing files are collected in one sorted set per kind, where duplicates vanish, and
 * turned into one line of text per kind on request. A single mutex guards the sets, and the table
 * of kinds supplies both their number and the wording.
 */
#include "engine/core/missing_files.h"

#include <iterator>
#include <mutex>
#include <set>


namespace eng::missing_files {
namespace {

// One row per kind, in the enum's order.
struct KindRow {
    Kind kind;
    const char* many;     // in the summary
    const char* instead;  // what the game does in its place
};

constexpr KindRow kKinds[] = {
    {Kind::Picture, "pictures", "drawn as placeholders"},
    {Kind::Sound, "sounds", "played as silence"},
};
// The enum's value indexes both this table and the sets in files(), so a new kind needs a row in
// the same position. Adding a row stops the build here until the check is brought up to date.
static_assert(kKinds[static_cast<size_t>(Kind::Sound)].kind == Kind::Sound && std::size(kKinds) == 2);


std::mutex& mutex() {
    static std::mutex m;
    return m;
}

// Returns a reference into shared data; callers hold the mutex for as long as they use it.
std::set<std::string>& files(Kind kind) {
    static std::set<std::string> sets[std::size(kKinds)];
    return sets[static_cast<size_t>(kind)];
}

}  // namespace

void note(Kind kind, const std::string& file) {
    std::lock_guard lock(mutex());
    files(kind).insert(file);
}

std::vector<std::string> list(Kind kind) {
    std::lock_guard lock(mutex());
    return std::vector<std::string>(files(kind).begin(), files(kind).end());
}

void clear() {
    std::lock_guard lock(mutex());
    for (const KindRow& kind : kKinds) files(kind.kind).clear();
}

std::vector<std::string> summary() {
    std::vector<std::string> lines;
    for (const KindRow& kind : kKinds) {
        // list() takes the mutex itself and returns a copy, so summary() must not hold the lock
        // here.
        std::vector<std::string> names = list(kind.kind);
        if (names.empty()) continue;
        std::string line =
            std::string("missing ") + kind.many + " (" + std::to_string(names.size()) + ", " + kind.instead + "):";
        for (const std::string& name : names) line += " " + name;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace eng::missing_files
