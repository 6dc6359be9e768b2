/*
 * Works out which pictures can follow a view by walking the tables without running the game. The
 * steps of the view's touch rules go through one collector, which adds the pictures they name and
 * follows the events they start into further steps and animations. The arrow tables are read last,
 * into the same list. Conditions are not evaluated, so the result holds the pictures of each
 * possible outcome, not those of the current state.
 */
#include "room/view_links.h"

#include <algorithm>
#include <span>
#include <string>

#include "room/arrow_table.h"
#include "room/escape_events.h"
#include "room/mechanisms.h"
#include "room/touch_rules.h"
#include "room/view_catalogue.h"

namespace room {
namespace {

// Collects pictures once each, following each event once.
class Links {
public:
    std::vector<std::string_view> pictures;

    void add(std::string_view picture) {
        if (picture.empty()) return;
        // The wall's shared name is no picture itself, so it is replaced by the two real ones and
        // never enters the list.
        if (picture == kWallFour) {
            add("bg3-4a.png");
            add("bg3-4b.png");
            return;
        }
        if (std::ranges::find(pictures, picture) == pictures.end()) pictures.push_back(picture);
    }

    void steps(std::span<const Step> list) {
        for (const Step& s : list) step(s);
    }

    void event(std::string_view name) {
        if (name.empty() || std::ranges::find(events_, name) != events_.end()) return;
        // Recorded before its steps are followed: if event A leads to B and B back to A, the
        // second A returns at once instead of recursing without end.
        events_.push_back(name);
        if (const EventStep* row = findEventStep(name)) {
            steps(row->steps);
            event(row->next);
        }
        // Not an alternative to the lookup above: a name found in both tables has both followed.
        if (const Animation* animation = findAnimationByStart(name)) {
            steps(animation->startSteps);
            for (const AnimationFrame& frame : animation->frames) add(frame.picture);
            steps(animation->lastSteps);
            add(animation->view);
        }
    }

private:
    void step(const Step& s) {
        switch (s.op) {
            case Op::Open:
            case Op::SwapTo:
            case Op::Show:
            case Op::Picture: add(s.name); return;
            case Op::ShowEither:
                add(s.name);
                add(s.other);
                return;
            // The picture of this step is in `other`; `name` is not used as one.
            case Op::GotItem: add(s.other); return;
            case Op::OpenCabinet:
                for (std::string_view v : cabinetViews()) add(v);
                return;
            case Op::Lock:
                if (const LockRow* lock = findLock(s.name)) {
                    add(lock->opened);
                    add(lock->refused);
                }
                return;
            case Op::Event: event(s.name); return;
            case Op::Counter:
                if (const CounterRow* counter = findCounter(s.name)) event(counter->solved);
                return;
            case Op::Key: event(kKeyCodeSolved); return;
            case Op::DialLeft:
            case Op::DialRight:
                for (std::string_view picture : kDialPictures) add(picture);
                event(kDialSolved);
                return;
            // Other steps add nothing. A new Op that shows a picture needs its own case, since
            // this default also keeps the compiler from reporting it as unhandled.
            default: return;
        }
    }

    std::vector<std::string_view> events_;
};

}  // namespace

std::vector<std::string_view> picturesLedTo(std::string_view view) {
    if (!findView(view)) return {};
    Links links;
    for (const TagRule& rule : rulesOf(view))
        for (const RuleRow* row : rule.cases) links.steps(row->steps);
    // The arrows are looked up under the name sameViewAs gives, while the touch rules above were
    // asked for with the view's own name.
    const std::string_view listed = sameViewAs(view);
    for (const SideRow& row : sideTable()) {
        if (std::ranges::find(row.from, listed) == row.from.end()) continue;
        links.add(row.left);
        links.add(row.right);
    }
    for (const BackRow& row : backTable()) {
        if (std::ranges::find(row.from, listed) == row.from.end()) continue;
        links.add(row.then);
        links.add(row.otherwise);
    }
    return links.pictures;
}

}  // namespace room
