// The room's goals in an order that plays the game through, for the hints: each keyed by the save key
// that its solution writes (the item it gives, the flag it clears), with the goals that must be done
// before it can be started. The hint's texts are "hint.KEY.goal" (what the goal is) and "hint.KEY.1"
// to "hint.KEY.3" (where to look, what it needs, the answer).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/store/save_store.h"

namespace hint_goals {

// How the store shows a goal done.
enum class Done {
    Obtained,  // the item's flag is true
    Cleared,   // the flag is false
    LeftRoom,  // "storyProgress" is 2: the player went out
};

struct Goal {
    std::string_view key;
    Done done;
    std::array<std::string_view, 6> needs;  // keys of earlier goals; empty ones are unused
};

inline constexpr int kSteps = 3;

std::span<const Goal> goals();
const Goal* findGoal(std::string_view key);

bool isDone(const Goal& goal, const eng::SaveStore& store);
// Every goal it needs is done.
bool canStart(const Goal& goal, const eng::SaveStore& store);
// The first goal not yet done that can be started now; null when every goal is done.
const Goal* nextGoal(const eng::SaveStore& store);

}  // namespace hint_goals
