/*
 * Answers conditions from the facts the caller supplies and keeps no state, so an answer is good
 * only until the facts change. A When passes its entries in order to the single-condition test and
 * stops at the first that fails.
 */
#include "room/room_condition.h"

#include <algorithm>

namespace room {

// Both ends must match: "message304Flag" gives true, "event309Flag" false.
bool flagDefault(std::string_view key) { return key.starts_with("message") && key.ends_with("Flag"); }

bool holds(const Condition& condition, const RoomFacts& facts) {
    switch (condition.fact) {
        case Fact::Always: return true;
        case Fact::FlagTrue:
        case Fact::Obtained: return facts.flag(condition.key);
        case Fact::FlagFalse:
        case Fact::NotObtained: return !facts.flag(condition.key);
        case Fact::Selected: return facts.selectedItem() == condition.key;
        case Fact::AllPieces: return facts.allPiecesPlaced();
        case Fact::NotAllPieces: return !facts.allPiecesPlaced();
        case Fact::EntryWallIs: return facts.closeUpEntryWall() == condition.key;
        case Fact::FilmOutOfLamp: return !facts.filmInLamp(condition.key);
        case Fact::LampLit: return facts.lampLit();
    }
    // A Fact without a case above ends here and counts as not holding.
    return false;
}

bool holds(const When& when, const RoomFacts& facts) {
    return std::ranges::all_of(when.all, [&](const Condition& c) { return holds(c, facts); });
}

}  // namespace room
