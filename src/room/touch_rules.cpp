/*
 * Turns the walls' rule tables into a lookup from view to hotspots to cases, and picks the case
 * that a tap runs. The index is built on the first lookup and then shared by later ones; it holds
 * pointers and string views into the tables, which therefore must live as long as the program. A
 * tap passes through rulesOf() to ruleHit(), which tests the hotspot first and its conditions
 * second. The lock and cabinet tables are searched directly, without the index.
 */
#include "room/touch_rules.h"

#include <algorithm>
#include <unordered_map>

#include "room/view_catalogue.h"

namespace room {
namespace {

// The flag is true while the lock is closed. For "event315a", tag 25 of "bg3-1-1a.png" leads to
// "bg3-1-1a-1a.png", where tag 26 runs the lock step; once the flag is false, tag 25 leads to the
// opened view. Tags and names here must agree with the wall tables.
constexpr LockRow kLocks[] = {
    {"event315a", "bg3-1-1a.png", 25, "bg3-1-1a-1a.png", 26, "bg3-1-1a-1c.png", "bg3-1-1a-1b.png"},
    {"event315b", "bg3-1-2a.png", 30, "bg3-1-2a-1a.png", 34, "bg3-1-2a-1c.png", "bg3-1-2a-1b.png"},
    {"event315c", "bg3-1-3a.png", 38, "bg3-1-3a-1a.png", 39, "bg3-1-3a-1c.png", "bg3-1-3a-1b.png"},
    {"event315d", "bg3-1-4a.png", 44, "bg3-1-4a-1a.png", 45, "bg3-1-4a-1c.png", "bg3-1-4a-1b.png"},
    {"event315e", "bg3-3-1a.png", 69, "bg3-3-1a-1a.png", 70, "bg3-3-1a-1c.png", "bg3-3-1a-1b.png"},
    {"event315f", "bg3-3-2a.png", 76, "bg3-3-2a-1a.png", 80, "bg3-3-2a-1c.png", "bg3-3-2a-1b.png"},
    {"event315g", "bg3-3-3a.png", 88, "bg3-3-3a-1a.png", 89, "bg3-3-3a-1c.png", "bg3-3-3a-1b.png"},
    {"event315h", "bg3-3-4a.png", 94, "bg3-3-4a-1a.png", 95, "bg3-3-4a-1c.png", "bg3-3-4a-1b.png"},
    {"event315i", "bg3-4-1a.png", 125, "bg3-4-1a-1a.png", 126, "bg3-4-1a-1c.png", "bg3-4-1a-1b.png"},
    {"event315j", "bg3-4-2a.png", 131, "bg3-4-2a-1a.png", 132, "bg3-4-2a-1c.png", "bg3-4-2a-1b.png"},
    {"event315k", "bg3-4-3a.png", 137, "bg3-4-3a-1a.png", 138, "bg3-4-3a-1c.png", "bg3-4-3a-1b.png"},
    {"event315l", "bg3-4-4a.png", 143, "bg3-4-4a-1a.png", 144, "bg3-4-4a-1c.png", "bg3-4-4a-1b.png"},
};

// The cabinet rule: the first row whose condition holds names the close-up.
struct CabinetRow {
    When when;
    std::string_view view;
};

// Narrow conditions stand above wider ones. With event310a false and event310b, event310c and
// event323a true, the second row gives "bg3-4-7b.png"; without event323a the third gives
// "bg3-4-7a.png".
constexpr CabinetRow kCabinet[] = {
    {when(flag("event310a")), "bg3-4-7a.png"},
    {when(flag("event310b"), flag("event310c"), flag("event323a")), "bg3-4-7b.png"},
    {when(flag("event310b")), "bg3-4-7a.png"},
    {when(flag("event323a"), flag("event310c")), "bg3-4-7g.png"},
    {when(flag("event323a")), "bg3-4-7h.png"},
    {when(flag("event324aIsOpen")), "bg3-4-7i.png"},
    {always(), "bg3-4-7n.png"},
};

struct Index {
    std::unordered_map<std::string_view, std::vector<TagRule>> byView;
    std::vector<std::string_view> order;
};

void addRows(Index& index, std::span<const RuleRow> rows) {
    std::string_view view;
    for (const RuleRow& row : rows) {
        if (!row.view.empty() && row.view != view) {
            view = row.view;
            index.order.push_back(view);
        }
        std::vector<TagRule>& tags = index.byView[view];
        // A change of tag or a named view starts a new hotspot, so the three rows of tag 50 in
        // "bg3-1.png" become one TagRule with three cases. Rows of one tag must stay together to
        // remain one hotspot.
        if (tags.empty() || tags.back().tag != row.tag || !row.view.empty()) tags.push_back({row.tag, {}});
        tags.back().cases.push_back(&row);
    }
}

const Index& index() {
    static const Index kIndex = [] {
        Index built;
        for (auto rows : {wall1Rules(), wall3Rules(), wall4Rules()}) addRows(built, rows);
        return built;
    }();
    return kIndex;
}

}  // namespace

std::span<const LockRow> lockTable() { return kLocks; }

const LockRow* findLock(std::string_view eventFlag) {
    auto it = std::ranges::find(kLocks, eventFlag, &LockRow::eventFlag);
    return it == std::end(kLocks) ? nullptr : &*it;
}

std::span<const TagRule> rulesOf(std::string_view view) {
    auto it = index().byView.find(sameViewAs(view));
    if (it == index().byView.end()) return {};
    return it->second;
}

std::vector<std::string_view> viewsWithRules() { return index().order; }

std::string_view cabinetView(const RoomFacts& facts) {
    for (const CabinetRow& row : kCabinet)
        if (holds(row.when, facts)) return row.view;
    return {};
}

// The seven rows give six names, because "bg3-4-7a.png" appears twice.
std::vector<std::string_view> cabinetViews() {
    std::vector<std::string_view> views;
    for (const CabinetRow& row : kCabinet)
        if (std::ranges::find(views, row.view) == views.end()) views.push_back(row.view);
    return views;
}

const RuleRow* ruleHit(std::string_view view, const HitTest& contains, const RoomFacts& facts) {
    for (const TagRule& rule : rulesOf(view)) {
        if (!contains(rule.tag)) continue;
        for (const RuleRow* row : rule.cases)
            if (holds(row->when, facts)) return row;
    }
    return nullptr;
}

}  // namespace room
