/*
 * Works out where an arrow leads by looking the current view up in one of two constant tables.
 * arrowStep hands Back to backStep and the other arrows to sideStep; both find their row through
 * rowFrom, which first swaps a view for the one it is listed under. The chosen target then passes
 * through resolve, which turns the wall 4 placeholder into a real background according to the
 * save. Back rows can also depend on a condition, answered by ReaderFacts from the caller's flags
 * and entry wall. No game state is kept or changed here, so the caller must carry out the step,
 * including clearing the entry wall.
 */
#include "room/arrow_table.h"

#include <algorithm>
#include <string>

namespace room {
namespace {

// Gives the last field of a back row a readable name; rows that omit it get false.
constexpr bool kClearsEntryWall = true;

// Constant tables, in functions so that no other file's start-up code finds them empty.
std::span<const SideRow> sideRows() {
    // Left and right must stay mirror images: right runs bg3-1, bg3-2, bg3-3, wall 4 and back to
    // bg3-1, and left runs the other way. Wall 4 is listed only as "bg3-4a.png", so "bg3-4b.png"
    // depends on sameViewAs to find this row. The table also defines what isWall accepts, so
    // adding a row makes its views walls.
    static const SideRow kRows[] = {
        {{"bg3-1.png"}, kWallFour, "bg3-2.png"},
        {{"bg3-2.png"}, "bg3-1.png", "bg3-3.png"},
        {{"bg3-3.png"}, "bg3-2.png", kWallFour},
        {{"bg3-4a.png"}, "bg3-3.png", "bg3-1.png"},
    };
    return kRows;
}

// Every view the back arrow leads out of; every other view has no back target.
std::span<const BackRow> backRows() {
    // The first row listing a view wins, so a view belongs in one row only. Where the condition is
    // not always(), both targets matter: "bg3-1-7a-3b-1a.png" goes back to "bg3-1-7a-3b.png" until
    // item3_3 is obtained and to "bg3-1-7a-3c.png" afterwards. The "bg3-4-7" views return to
    // "bg3-2.png" if they were entered from there and to wall 4 otherwise, and clear the entry
    // wall in both cases.
    static const BackRow kRows[] = {
        {{"bg3-1-1a-1a.png", "bg3-1-1a-1b.png", "bg3-1-1a-1c.png", "bg3-1-1a-2a.png", "bg3-1-1a-2b.png", "bg3-1-1a-2c.png"}, always(), "bg3-1-1a.png", {}},
        {{"bg3-1-1a.png", "bg3-1-2a.png", "bg3-1-3a.png", "bg3-1-4a.png", "bg3-1-5a.png", "bg3-1-6a.png", "bg3-1-6b.png", "bg3-1-6c.png", "bg3-1-7a.png", "bg3-1-7b.png", "bg3-1-8a.png", "bg3-1-8e.png", "bg3-1-8f.png", "bg3-1-8h.png"}, always(), "bg3-1.png", {}},
        {{"bg3-1-2a-1a.png", "bg3-1-2a-1b.png", "bg3-1-2a-1c.png", "bg3-1-2a-1d.png", "bg3-1-2a-2a.png"}, always(), "bg3-1-2a.png", {}},
        {{"bg3-1-2a-2a-1a.png", "bg3-1-2a-2a-2a.png"}, always(), "bg3-1-2a-2a.png", {}},
        {{"bg3-1-3a-1a.png", "bg3-1-3a-1b.png", "bg3-1-3a-1c.png", "bg3-1-3a-2a.png", "bg3-1-3a-2b.png"}, always(), "bg3-1-3a.png", {}},
        {{"bg3-1-4a-1a.png", "bg3-1-4a-1b.png", "bg3-1-4a-1c.png", "bg3-1-4a-2a.png"}, always(), "bg3-1-4a.png", {}},
        {{"bg3-1-4a-2a-1a.png"}, always(), "bg3-1-4a-2a.png", {}},
        {{"bg3-1-7a-1a.png", "bg3-1-7a-2a.png", "bg3-1-7a-3a.png", "bg3-1-7a-3b.png", "bg3-1-7a-3c.png", "bg3-1-7a-4a.png"}, always(), "bg3-1-7a.png", {}},
        {{"bg3-1-7a-3b-1a.png", "bg3-1-7a-3b-1i.png", "bg3-1-7a-3b-1j.png"}, when(notObtained("item3_3")), "bg3-1-7a-3b.png", "bg3-1-7a-3c.png"},
        {{"bg3-3-1a-1a.png", "bg3-3-1a-1b.png", "bg3-3-1a-1c.png", "bg3-3-1a-2a.png", "bg3-3-1a-2b.png"}, always(), "bg3-3-1a.png", {}},
        {{"bg3-3-1a.png", "bg3-3-2a.png", "bg3-3-3a.png", "bg3-3-4a.png", "bg3-3-5a.png", "bg3-3-5b.png", "bg3-3-5c.png", "bg3-3-6a.png", "bg3-3-6b.png", "bg3-3-6c.png", "bg3-3-6d.png", "bg3-3-7a.png", "bg3-3-7b.png", "bg3-3-7c.png", "bg3-3-7d.png", "bg3-3-7e.png", "bg3-3-8a.png"}, always(), "bg3-3.png", {}},
        {{"bg3-3-2a-1a.png", "bg3-3-2a-1b.png", "bg3-3-2a-1c.png", "bg3-3-2a-1d.png", "bg3-3-2a-2a.png", "bg3-3-2a-3a.png", "bg3-3-2a-3c.png"}, always(), "bg3-3-2a.png", {}},
        {{"bg3-3-2a-2a-1a.png"}, always(), "bg3-3-2a-2a.png", {}},
        {{"bg3-3-2a-3a-1a.png"}, always(), "bg3-3-2a-3a.png", {}},
        {{"bg3-3-3a-1a.png", "bg3-3-3a-1b.png", "bg3-3-3a-1c.png", "bg3-3-3a-2a.png", "bg3-3-3a-2b.png"}, always(), "bg3-3-3a.png", {}},
        {{"bg3-3-4a-1a.png", "bg3-3-4a-1b.png", "bg3-3-4a-1c.png", "bg3-3-4a-2a.png"}, always(), "bg3-3-4a.png", {}},
        {{"bg3-3-4a-2a-1a.png"}, always(), "bg3-3-4a-2a.png", {}},
        {{"bg3-3-6a-1a.png"}, always(), "bg3-3-6a.png", {}},
        {{"bg3-3-8a-1a.png", "bg3-3-8a-1b.png", "bg3-3-8a-2a.png", "bg3-3-8a-2c.png"}, always(), "bg3-3-8a.png", {}},
        {{"bg3-4-1a-1a.png", "bg3-4-1a-1b.png", "bg3-4-1a-1c.png", "bg3-4-1a-2a.png", "bg3-4-1a-2b.png"}, always(), "bg3-4-1a.png", {}},
        {{"bg3-4-1a.png", "bg3-4-2a.png", "bg3-4-5a.png", "bg3-4-5b.png", "bg3-4-5d.png", "bg3-4-5e.png", "bg3-4-6b.png"}, always(), kWallFour, {}},
        {{"bg3-4-2a-1a.png", "bg3-4-2a-1b.png", "bg3-4-2a-1c.png", "bg3-4-2a-2a.png"}, always(), "bg3-4-2a.png", {}},
        {{"bg3-4-2a-2a-1a.png", "bg3-4-2a-2a-1b.png", "bg3-4-2a-2a-1c.png"}, always(), "bg3-4-2a-2a.png", {}},
        {{"bg3-4-3a-1a.png", "bg3-4-3a-1b.png", "bg3-4-3a-1c.png", "bg3-4-3a-2a.png", "bg3-4-3a-2b.png", "bg3-4-3a-2c.png"}, always(), "bg3-4-3a.png", {}},
        {{"bg3-4-3a.png", "bg3-4-4a.png", "bg3-4-6a.png"}, when(flag("event327a")), "bg3-4a.png", "bg3-5d.png"},
        {{"bg3-4-4a-1a.png", "bg3-4-4a-1b.png", "bg3-4-4a-1c.png", "bg3-4-4a-2a.png"}, always(), "bg3-4-4a.png", {}},
        {{"bg3-4-4a-2a-1a.png", "bg3-4-4a-2a-1b.png", "bg3-4-4a-2a-1c.png"}, always(), "bg3-4-4a-2a.png", {}},
        {{"bg3-4-5a-1a.png"}, when(notObtained("item3_17"), flagFalse("event310b")), "bg3-4-5a.png", "bg3-4-5b.png"},
        {{"bg3-4-7a.png", "bg3-4-7b.png", "bg3-4-7g.png", "bg3-4-7h.png", "bg3-4-7i.png", "bg3-4-7n.png"}, when(entryWallIs("bg3-2.png")), "bg3-2.png", kWallFour, kClearsEntryWall},
        {{"bg3-5-1a-1a.png"}, always(), "bg3-5-1a.png", {}},
        {{"bg3-5-1a.png", "bg3-5-1d.png", "bg3-5-2a.png", "bg3-5-2b.png"}, always(), "bg3-5d.png", {}},
        {{"bg3-5d.png"}, always(), "bg3-4b.png", {}},
    };
    return kRows;
}

// Compares the full text, so a misspelt name in a table raises no error; the view merely has no
// row.
bool lists(std::span<const std::string_view> from, std::string_view view) {
    return std::ranges::find(from, view) != from.end();
}

// Serves both tables, as each row type has a `from` list. The pointer leads into a static table
// and stays valid; null means that the arrow has no target from this view.
template <typename Row>
const Row* rowFrom(std::span<const Row> table, std::string_view view) {
    // Must come before the search, because the tables list a view under one name only:
    // "bg3-4b.png" is looked up as "bg3-4a.png".
    const std::string_view listed = sameViewAs(view);
    auto it = std::ranges::find_if(table, [&](const Row& row) { return lists(row.from, listed); });
    return it == table.end() ? nullptr : &*it;
}

// Replaces only the placeholder and returns other targets as they are. Without it, the text "wall
// 4" would reach the room as if it were a background.
std::string_view resolve(std::string_view target, const FlagReader& flags) {
    return target == kWallFour ? wallFour(flags) : target;
}

// What the back table's conditions read: the save's flags through `flags`, the entry wall as given.
class ReaderFacts : public RoomFacts {
public:
    // Neither the flags nor the entry wall text is copied, so an object must not outlive the call
    // to backStep that made it.
    ReaderFacts(const FlagReader& flags, std::string_view entryWall) : flags_(flags), entryWall_(entryWall) {}
    bool flag(std::string_view key) const override { return readFlag(flags_, key); }
    // Fixed answer, as is allPiecesPlaced: a back row testing either would get the same result
    // whatever the game's state.
    std::string selectedItem() const override { return {}; }
    bool allPiecesPlaced() const override { return false; }
    std::string_view closeUpEntryWall() const override { return entryWall_; }

private:
    const FlagReader& flags_;
    std::string_view entryWall_;
};

// Treats whatever is not Left as Right, so Back must be filtered out beforehand, as arrowStep
// does. A close-up has no side row and gets the empty step of kind None.
ArrowStep sideStep(Arrow arrow, std::string_view current, const FlagReader& flags) {
    const SideRow* row = rowFrom(sideRows(), current);
    if (!row) return {};
    return {resolve(arrow == Arrow::Left ? row->left : row->right, flags), StepKind::Side, false};
}

// Chooses the target by the row's condition, then derives the kind of step from that target. The
// clear flag comes from the row and does not depend on which target was taken.
ArrowStep backStep(std::string_view current, const FlagReader& flags, std::string_view closeUpEntryWall) {
    const BackRow* row = rowFrom(backRows(), current);
    if (!row) return {};
    const std::string_view target =
        resolve(holds(row->when, ReaderFacts(flags, closeUpEntryWall)) ? row->then : row->otherwise, flags);
    // Tests the resolved target, since the placeholder itself is in no side row and would be taken
    // for a close-up. From "bg3-4-1a.png" with event327a false, "wall 4" becomes "bg3-4b.png" and
    // the step is Wall; from "bg3-1-1a-1a.png" the target is "bg3-1-1a.png" and the step is Up.
    return {target, isWall(target) ? StepKind::Wall : StepKind::Up, row->clearsCloseUpEntryWall};
}

}  // namespace

std::span<const SideRow> sideTable() { return sideRows(); }

std::span<const BackRow> backTable() { return backRows(); }

// A view is a wall exactly when it has a side row, so no separate list of walls has to be kept in
// step.
bool isWall(std::string_view background) { return rowFrom(sideRows(), background) != nullptr; }

// Reads the flag on each call, so a step worked out after event327a changes already leads to the
// other background.
std::string_view wallFour(const FlagReader& flags) {
    return readFlag(flags, "event327a") ? "bg3-4a.png" : "bg3-4b.png";
}

ArrowStep arrowStep(Arrow arrow, std::string_view current, const FlagReader& flags,
                    std::string_view closeUpEntryWall) {
    // Only the back arrow uses the entry wall; for Left and Right the argument has no effect.
    if (arrow == Arrow::Back) return backStep(current, flags, closeUpEntryWall);
    return sideStep(arrow, current, flags);
}

}  // namespace room
