/*
 * Looks one tap ahead without running anything: nextViews gathers the targets of the arrows and of
 * the hotspot cases that hold now, viewsOf follows their steps to the views they would put up, and
 * nextPictures adds the node pictures of those views. Guards are judged as things stand, so a
 * change that an earlier step of the same list would make is not seen. Nothing is kept between
 * calls.
 */
#include "room/next_views.h"

#include <algorithm>

#include "room/arrow_table.h"
#include "room/escape_events.h"
#include "room/view_catalogue.h"
#include "room/touch_rules.h"

namespace room {

namespace {

// How many escape events a tap's steps are followed through: they run one another after delays.
constexpr int kEventDepth = 4;

// The views a step leads to as things stand: "" where it leads to none.
void viewsOf(const Step& step, const RoomFacts& facts, std::vector<std::string_view>& out, int depth = 0) {
    if (!holds(step.guard, facts)) return;
    switch (step.op) {
        case Op::Event:
            // Depth grows by one for each link of the chain and for each nested event, and its
            // bound also ends a chain that loops: A at depth 0 leads through B and C to D at 3,
            // and a fifth event is left out.
            for (const EventStep* event = findEventStep(step.name); event && depth < kEventDepth;
                 event = findEventStep(event->next), ++depth) {
                for (const Step& inner : event->steps) viewsOf(inner, facts, out, depth + 1);
                if (event->next.empty()) break;
            }
            return;
        case Op::Open:
        case Op::SwapTo:
        case Op::Show:
        case Op::Picture: out.push_back(step.name); return;
        case Op::ShowEither: out.push_back(holds(step.choice, facts) ? step.name : step.other); return;
        case Op::GotItem: out.push_back(step.other); return;
        case Op::OpenCabinet: out.push_back(cabinetView(facts)); return;
        case Op::Lock:
            // The same choice as showLock makes at the tap, so the two must change together.
            if (const LockRow* lock = findLock(step.name))
                out.push_back(facts.selectedItem() == kLockKey ? lock->opened : lock->refused);
            return;
        default: return;
    }
}

}  // namespace

std::vector<std::string> nextViews(std::string_view current, const RoomFacts& facts) {
    const FlagReader flags = [&facts](const std::string& key) { return facts.flag(key); };
    std::vector<std::string_view> found;
    for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Back})
        found.push_back(arrowStep(arrow, current, flags, facts.closeUpEntryWall()).target);
    for (const TagRule& rule : rulesOf(current)) {
        for (const RuleRow* row : rule.cases) {
            if (!holds(row->when, facts)) continue;
            for (const Step& step : row->steps) viewsOf(step, facts, found);
            break;  // the first case that holds is the one a tap runs
        }
    }
    std::vector<std::string> views;
    for (std::string_view view : found) {
        // A Picture step may name a file that is no view of the catalogue, and an arrow or step
        // may have no target; both drop out here.
        if (view.empty() || view == current || !findView(view)) continue;
        if (std::find(views.begin(), views.end(), view) == views.end()) views.emplace_back(view);
    }
    return views;
}

std::vector<std::string> nextPictures(std::string_view current, const RoomFacts& facts) {
    std::vector<std::string> pictures = nextViews(current, facts);
    // Counted before node pictures are appended, so the loop reads view names only: with 3 views
    // it stops after index 2 while the list grows behind them.
    const size_t views = pictures.size();
    for (size_t i = 0; i < views; ++i) {
        const View* view = findView(pictures[i]);
        for (const NodeRow& node : view ? viewNodes(*view) : std::span<const NodeRow>()) {
            if (node.kind != NodeKind::Picture || node.picture.empty()) continue;
            if (std::find(pictures.begin(), pictures.end(), node.picture) == pictures.end()) pictures.emplace_back(node.picture);
        }
    }
    return pictures;
}

}  // namespace room
