// The room's touch rules as data: one row per view, tag and case, in the order they are tested.
// A row's view "" continues the view of the row above; consecutive rows of one tag are the cases
// of that hotspot, tried in order; the first whose condition holds runs its steps. A hotspot none
// of whose cases holds is a miss (this is how a guard works), and the next hotspot is tested.
//
// Looked up by the view's background through an index, never by scanning the tables.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "room/room_condition.h"
#include "room/room_step.h"

namespace room {

struct RuleRow {
    std::string_view view;
    int tag = 0;
    When when;
    Steps steps;
};

// A view's hotspot with its cases, in table order.
struct TagRule {
    int tag = 0;
    std::vector<const RuleRow*> cases;
};

// The lock pattern: twelve close-ups that open with the key "item3_18".
struct LockRow {
    std::string_view eventFlag;
    std::string_view parentView;
    int parentTag;
    std::string_view lockView;
    int lockTag;
    std::string_view opened;
    std::string_view refused;
};

inline constexpr std::string_view kLockKey = "item3_18";

std::span<const RuleRow> wall1Rules();  // wall 1 and its close-ups, then wall 2
std::span<const RuleRow> wall3Rules();
std::span<const RuleRow> wall4Rules();  // wall 4, the shared cabinet, the opening behind wall 4
std::span<const LockRow> lockTable();
const LockRow* findLock(std::string_view eventFlag);

// The hotspots of `view` with their cases (a background that is the same as another view has that
// view's); empty for a view without touch rules.
std::span<const TagRule> rulesOf(std::string_view view);
// Every view that has rules of its own, in table order.
std::vector<std::string_view> viewsWithRules();

// The shared close-up that wall 2's and wall 4's cabinet hotspots open.
std::string_view cabinetView(const RoomFacts& facts);
// Every close-up the cabinet rule can choose, once each.
std::vector<std::string_view> cabinetViews();

// The case a tap runs: the first hotspot of `view` that `contains` the point and has a case that
// holds, and that case. Null for a miss.
using HitTest = std::function<bool(int tag)>;
const RuleRow* ruleHit(std::string_view view, const HitTest& contains, const RoomFacts& facts);

}  // namespace room
