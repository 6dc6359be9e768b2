/*
 * Works out which goal the hint should speak of by comparing a fixed table with the save. Nothing
 * is remembered between calls, so the answer follows the store as it is at that moment. nextGoal
 * walks the rows in order and asks isDone and canStart about each; canStart in turn looks up the
 * needed rows with findGoal.
 */
#include "inventory/hint_goals.h"


namespace hint_goals {
namespace {

using enum Done;

// Clues count as needs: the chest's dials wait for the card that gives them, the small chest's
// pieces for the lamp's pages.
constexpr Goal kGoals[] = {
    {"item3_7", Obtained, {}},
    {"item3_8", Obtained, {}},
    {"item3_10", Obtained, {"item3_7"}},
    {"item3_13", Obtained, {}},
    {"item3_2", Obtained, {}},
    {"item3_9", Obtained, {}},
    {"item3_1", Obtained, {}},
    {"item3_25a", Obtained, {}},
    {"item3_6a", Obtained, {}},
    {"item3_24", Obtained, {"item3_25a"}},
    {"item3_18", Obtained, {"item3_24"}},
    {"item3_17", Obtained, {"item3_13"}},
    {"item3_12", Obtained, {"item3_17"}},
    {"item3_16a", Obtained, {"item3_17"}},
    {"item3_4", Obtained, {"item3_18"}},
    {"item3_11", Obtained, {"item3_18"}},
    {"event307a", Cleared, {}},
    {"item3_3", Obtained, {"event307a"}},
    {"item3_19", Obtained, {"event307a", "item3_8", "item3_12", "item3_9", "item3_10", "item3_11"}},
    {"item3_20", Obtained, {"item3_19"}},
    {"item3_21a", Obtained, {"item3_20"}},
    {"item3_21b", Obtained, {"item3_21a", "item3_12"}},
    {"item3_16a_2", Obtained, {"item3_16a", "item3_1", "item3_2", "item3_3", "item3_4"}},
    {"item3_21blocked", Cleared, {"item3_21b", "item3_16a_2"}},
    {"item3_22", Obtained, {"item3_21blocked"}},
    {"item3_23", Obtained, {"item3_22"}},
    {"item3_6b", Obtained, {"item3_6a", "item3_23"}},
    {"item3_6c", Obtained, {"item3_6b", "item3_9"}},
    {"event327a", Cleared, {"item3_6c"}},
    {"event330a", Cleared, {"event327a"}},
    {"storyProgress", LeftRoom, {"event330a"}},
};

constexpr int kLeftRoomProgress = 2;

}  // namespace

std::span<const Goal> goals() { return kGoals; }

// The result points into the constant table, so callers may keep it for as long as the program
// runs.
const Goal* findGoal(std::string_view key) {
    for (const Goal& goal : kGoals)
        if (goal.key == key) return &goal;
    return nullptr;
}

bool isDone(const Goal& goal, const eng::SaveStore& store) {
    const std::string key(goal.key);
    switch (goal.done) {
        case Obtained: return store.getBool(key, false);
        // The default is true here, unlike for Obtained: a flag that was never written counts as
        // not yet cleared.
        case Cleared: return !store.getBool(key, true);
        case LeftRoom: return store.getInt(key, 0) == kLeftRoomProgress;
    }
    return false;
}

bool canStart(const Goal& goal, const eng::SaveStore& store) {
    for (std::string_view need : goal.needs) {
        if (need.empty()) continue;
        const Goal* before = findGoal(need);
        // Looks one level deep, at the needs themselves and not at their own needs. A need that no
        // row carries as its key does not hold the goal back.
        if (before && !isDone(*before, store)) return false;
    }
    return true;
}

// Needs name only rows further up, so the first row not done can always start: a new save gives
// "item3_7", and with that obtained "item3_8". A row moved above one of its needs would be passed
// over until that need is done.
const Goal* nextGoal(const eng::SaveStore& store) {
    for (const Goal& goal : kGoals)
        if (!isDone(goal, store) && canStart(goal, store)) return &goal;
    return nullptr;
}

}  // namespace hint_goals
