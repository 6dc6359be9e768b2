/*
 * Decides which view each arrow leads to from the current one, without changing any state itself.
 * arrowStep() sends the back arrow to the back table and the side arrows to the ring of walls.
 * Both paths find the row that lists the current view, take a target from it and turn the
 * placeholder for wall 4 into a real background. The back path also tests the row's condition
 * against the save flags and the entry wall passed in. A view that no row lists yields an empty
 * step, which callers must expect.
 */
#include "src/room/arrow_table.h"

#include <algorithm>
#include <string>

namespace room {
namespace {

// Target and builder are kept as views, not copies, so pass string literals: text from a temporary
// string would dangle in the static table.
constexpr BackBranch up(std::string_view target, std::string_view builder) {
    return {target, StepKind::Up, builder};
}

constexpr BackBranch wall(std::string_view target, std::string_view builder) {
    return {target, StepKind::Wall, builder};
}

// Names the last initialiser of a BackRow at the place of use; rows that leave it out keep the
// default, false.
constexpr bool kClearsEntryWall = true;

// Tables built on first use, so that no other file's start-up code finds them empty.
const std::vector<SideRow>& sideRows() {
    // Both pictures of wall 4 share one row, so the ring closes whichever is showing. Example:
    // right from "bg3-3.png" gives kWallFour, which resolve() turns into "bg3-4a.png" while
    // "event327a" is true; right again gives "bg3-1.png", and left from there gives kWallFour once
    // more.
    static const std::vector<SideRow> kRows = {
        {{"bg3-1.png"}, kWallFour, "bg3-2.png"},
        {{"bg3-2.png"}, "bg3-1.png", "bg3-3.png"},
        {{"bg3-3.png"}, "bg3-2.png", kWallFour},
        {{"bg3-4a.png", "bg3-4b.png"}, "bg3-3.png", "bg3-1.png"},
    };
    return kRows;
}

// Every view the back arrow leads out of; every other view has no back target.
const std::vector<BackRow>& backRows() {
    // A row with always() leaves its second branch empty; a conditional row needs both, or the
    // failing case would lead nowhere. Example: from "bg3-4-3a.png" the back arrow goes out to
    // "bg3-4a.png" while "event327a" is true. Once it is false it goes up to "bg3-5d.png", and
    // from there a second press goes out to "bg3-4b.png".
    static const std::vector<BackRow> kRows = {
        {{"bg3-1-1a-1a.png", "bg3-1-1a-1b.png", "bg3-1-1a-1c.png", "bg3-1-1a-2a.png", "bg3-1-1a-2b.png", "bg3-1-1a-2c.png"}, always(), up("bg3-1-1a.png", "makeRiddleBg3_1_1a"), {}},
        {{"bg3-1-1a.png", "bg3-1-2a.png", "bg3-1-3a.png", "bg3-1-4a.png", "bg3-1-5a.png", "bg3-1-6a.png", "bg3-1-6b.png", "bg3-1-6c.png", "bg3-1-7a.png", "bg3-1-7b.png", "bg3-1-8a.png", "bg3-1-8e.png", "bg3-1-8f.png", "bg3-1-8h.png"}, always(), wall("bg3-1.png", "makeRiddleBg3_1"), {}},
        {{"bg3-1-2a-1a.png", "bg3-1-2a-1b.png", "bg3-1-2a-1c.png", "bg3-1-2a-1d.png", "bg3-1-2a-2a.png"}, always(), up("bg3-1-2a.png", "makeRiddleBg3_1_2a"), {}},
        {{"bg3-1-2a-2a-1a.png", "bg3-1-2a-2a-2a.png"}, always(), up("bg3-1-2a-2a.png", "makeRiddleBg3_1_2a_2a"), {}},
        {{"bg3-1-3a-1a.png", "bg3-1-3a-1b.png", "bg3-1-3a-1c.png", "bg3-1-3a-2a.png", "bg3-1-3a-2b.png"}, always(), up("bg3-1-3a.png", "makeRiddleBg3_1_3a"), {}},
        {{"bg3-1-4a-1a.png", "bg3-1-4a-1b.png", "bg3-1-4a-1c.png", "bg3-1-4a-2a.png"}, always(), up("bg3-1-4a.png", "makeRiddleBg3_1_4a"), {}},
        {{"bg3-1-4a-2a-1a.png"}, always(), up("bg3-1-4a-2a.png", "makeRiddleBg3_1_4a_2a"), {}},
        {{"bg3-1-7a-1a.png", "bg3-1-7a-2a.png", "bg3-1-7a-3a.png", "bg3-1-7a-3a135.png", "bg3-1-7a-3a180.png", "bg3-1-7a-3a225.png", "bg3-1-7a-3a270.png", "bg3-1-7a-3a315.png", "bg3-1-7a-3a45.png", "bg3-1-7a-3a90.png", "bg3-1-7a-3b.png", "bg3-1-7a-3c.png", "bg3-1-7a-4a.png"}, always(), up("bg3-1-7a.png", "makeRiddleBg3_1_7a"), {}},
        {{"bg3-1-7a-3b-1a.png", "bg3-1-7a-3b-1aoff.png", "bg3-1-7a-3b-1i.png", "bg3-1-7a-3b-1j.png"}, when(notObtained("item3_3")), up("bg3-1-7a-3b.png", "makeRiddleBg3_1_7a_3b"), up("bg3-1-7a-3c.png", "makeRiddleBg3_1_7a_3c")},
        {{"bg3-3-1a-1a.png", "bg3-3-1a-1b.png", "bg3-3-1a-1c.png", "bg3-3-1a-2a.png", "bg3-3-1a-2b.png"}, always(), up("bg3-3-1a.png", "makeRiddleBg3_3_1a"), {}},
        {{"bg3-3-1a.png", "bg3-3-2a.png", "bg3-3-3a.png", "bg3-3-4a.png", "bg3-3-5a.png", "bg3-3-5b.png", "bg3-3-5c.png", "bg3-3-6a.png", "bg3-3-6b.png", "bg3-3-6c.png", "bg3-3-6d.png", "bg3-3-7a.png", "bg3-3-7b.png", "bg3-3-7c.png", "bg3-3-7d.png", "bg3-3-7e.png", "bg3-3-8a.png"}, always(), wall("bg3-3.png", "makeRiddleBg3_3"), {}},
        {{"bg3-3-2a-1a.png", "bg3-3-2a-1b.png", "bg3-3-2a-1c.png", "bg3-3-2a-1d.png", "bg3-3-2a-2a.png", "bg3-3-2a-3a.png", "bg3-3-2a-3c.png"}, always(), up("bg3-3-2a.png", "makeRiddleBg3_3_2a"), {}},
        {{"bg3-3-2a-2a-1a.png"}, always(), up("bg3-3-2a-2a.png", "makeRiddleBg3_3_2a_2a"), {}},
        {{"bg3-3-2a-3a-1a.png"}, always(), up("bg3-3-2a-3a.png", "makeRiddleBg3_3_2a_3a"), {}},
        {{"bg3-3-3a-1a.png", "bg3-3-3a-1b.png", "bg3-3-3a-1c.png", "bg3-3-3a-2a.png", "bg3-3-3a-2b.png"}, always(), up("bg3-3-3a.png", "makeRiddleBg3_3_3a"), {}},
        {{"bg3-3-4a-1a.png", "bg3-3-4a-1b.png", "bg3-3-4a-1c.png", "bg3-3-4a-2a.png"}, always(), up("bg3-3-4a.png", "makeRiddleBg3_3_4a"), {}},
        {{"bg3-3-4a-2a-1a.png"}, always(), up("bg3-3-4a-2a.png", "makeRiddleBg3_3_4a_2a"), {}},
        {{"bg3-3-6a-1a.png"}, always(), up("bg3-3-6a.png", "makeRiddleBg3_3_6a"), {}},
        {{"bg3-3-8a-1a.png", "bg3-3-8a-1b.png", "bg3-3-8a-2a.png", "bg3-3-8a-2c.png"}, always(), up("bg3-3-8a.png", "makeRiddleBg3_3_8a"), {}},
        {{"bg3-4-1a-1a.png", "bg3-4-1a-1b.png", "bg3-4-1a-1c.png", "bg3-4-1a-2a.png", "bg3-4-1a-2b.png"}, always(), up("bg3-4-1a.png", "makeRiddleBg3_4_1a"), {}},
        {{"bg3-4-1a.png", "bg3-4-2a.png", "bg3-4-5a.png", "bg3-4-5b.png", "bg3-4-5d.png", "bg3-4-5e.png", "bg3-4-6b.png"}, always(), wall(kWallFour, "makeRiddleBg3_4a"), {}},
        {{"bg3-4-2a-1a.png", "bg3-4-2a-1b.png", "bg3-4-2a-1c.png", "bg3-4-2a-2a.png"}, always(), up("bg3-4-2a.png", "makeRiddleBg3_4_2a"), {}},
        {{"bg3-4-2a-2a-1a.png", "bg3-4-2a-2a-1b.png", "bg3-4-2a-2a-1c.png"}, always(), up("bg3-4-2a-2a.png", "makeRiddleBg3_4_2a_2a"), {}},
        {{"bg3-4-3a-1a.png", "bg3-4-3a-1b.png", "bg3-4-3a-1c.png", "bg3-4-3a-2a.png", "bg3-4-3a-2b.png", "bg3-4-3a-2c.png"}, always(), up("bg3-4-3a.png", "makeRiddleBg3_4_3a"), {}},
        {{"bg3-4-3a.png", "bg3-4-4a.png", "bg3-4-6a.png"}, when(flag("event327a")), wall("bg3-4a.png", "makeRiddleBg3_4a"), up("bg3-5d.png", "makeRiddleBg3_5d")},
        {{"bg3-4-4a-1a.png", "bg3-4-4a-1b.png", "bg3-4-4a-1c.png", "bg3-4-4a-2a.png"}, always(), up("bg3-4-4a.png", "makeRiddleBg3_4_4a"), {}},
        {{"bg3-4-4a-2a-1a.png", "bg3-4-4a-2a-1b.png", "bg3-4-4a-2a-1c.png"}, always(), up("bg3-4-4a-2a.png", "makeRiddleBg3_4_4a_2a"), {}},
        {{"bg3-4-5a-1a.png"}, when(notObtained("item3_17"), flagFalse("event310b")), up("bg3-4-5a.png", "makeRiddleBg3_4_5a"), up("bg3-4-5b.png", "makeRiddleBg3_4_5b")},
        {{"bg3-4-7a.png", "bg3-4-7b.png", "bg3-4-7g.png", "bg3-4-7h.png", "bg3-4-7i.png", "bg3-4-7n.png"}, when(entryWallIs("bg3-2.png")), wall("bg3-2.png", "makeRiddleBg3_2"), wall(kWallFour, "makeRiddleBg3_4a"), kClearsEntryWall},
        {{"bg3-5-1a-1a.png"}, always(), up("bg3-5-1a.png", "makeRiddleBg3_5_1a"), {}},
        {{"bg3-5-1a.png", "bg3-5-1d.png", "bg3-5-2a.png", "bg3-5-2b.png"}, always(), up("bg3-5d.png", "makeRiddleBg3_5d"), {}},
        {{"bg3-5d.png"}, always(), wall("bg3-4b.png", "makeRiddleBg3_4a"), {}},
    };
    return kRows;
}

// Whole names are compared, so each picture of a close-up needs its own entry: "bg3-1-7a-3a.png"
// does not cover "bg3-1-7a-3a45.png".
bool lists(const std::vector<std::string_view>& from, std::string_view view) {
    return std::ranges::find(from, view) != from.end();
}

// The first matching row wins, so a view listed in two rows would only ever use the earlier one.
// The pointer leads into `table`, which therefore has to outlive it; the static tables do.
template <typename Row>
const Row* rowFrom(const std::vector<Row>& table, std::string_view view) {
    auto it = std::ranges::find_if(table, [&](const Row& row) { return lists(row.from, view); });
    return it == table.end() ? nullptr : &*it;
}

// Both arrow paths pass their target through here; otherwise the text "wall 4" would reach the
// caller as if it were a background's name.
std::string_view resolve(std::string_view target, const FlagReader& flags) {
    return target == kWallFour ? wallFour(flags) : target;
}

// What the back table's conditions read: the save's flags through `flags`, the entry wall as given.
class ReaderFacts : public RoomFacts {
public:
    // Keeps a reference and a view, not copies, so an object must not outlive the arguments it was
    // built from. backStep() uses it only as a temporary during one condition check.
    ReaderFacts(const FlagReader& flags, std::string_view entryWall) : flags_(flags), entryWall_(entryWall) {}
    bool flag(std::string_view key) const override { return readFlag(flags_, key); }
    // Fixed answer, like allPiecesPlaced() below: arrowStep() is given neither the selection nor
    // the pieces. A back row whose condition depends on either would be judged as if nothing were
    // selected and pieces were missing.
    std::string selectedItem() const override { return {}; }
    bool allPiecesPlaced() const override { return false; }
    std::string_view closeUpEntryWall() const override { return entryWall_; }

private:
    const FlagReader& flags_;
    std::string_view entryWall_;
};

// Only Left is tested and anything else reads the right-hand column, so arrowStep() must divert
// Back before calling this.
ArrowStep sideStep(Arrow arrow, std::string_view current, const FlagReader& flags) {
    const SideRow* row = rowFrom(sideRows(), current);
    if (!row) return {};
    return {resolve(arrow == Arrow::Left ? row->left : row->right, flags), StepKind::Side, false};
}

ArrowStep backStep(std::string_view current, const FlagReader& flags, std::string_view closeUpEntryWall) {
    const BackRow* row = rowFrom(backRows(), current);
    if (!row) return {};
    // The chosen branch is a reference into the static table, not into the temporary facts, so it
    // is still valid on the next line.
    const BackBranch& branch = holds(row->when, ReaderFacts(flags, closeUpEntryWall)) ? row->then : row->otherwise;
    // The clearing mark belongs to the row, not the branch: from "bg3-4-7a.png" it is set whether
    // the entry wall sent the player to "bg3-2.png" or to wall 4. The branch's builder is not part
    // of the step and is reached through backTable().
    return {resolve(branch.target, flags), branch.kind, row->clearsCloseUpEntryWall};
}

}  // namespace

// The span views a static vector that is never changed after it is built, so callers may keep it.
std::span<const SideRow> sideTable() { return sideRows(); }

std::span<const BackRow> backTable() { return backRows(); }

// Having a row in the side table is what makes a view a wall. The placeholder kWallFour is not
// listed there and gives false, so resolve it first.
bool isWall(std::string_view background) { return rowFrom(sideRows(), background) != nullptr; }

std::string_view wallFour(const FlagReader& flags) {
    // The flag is read on each call, so the answer follows a change of "event327a" at once.
    return readFlag(flags, "event327a") ? "bg3-4a.png" : "bg3-4b.png";
}

ArrowStep arrowStep(Arrow arrow, std::string_view current, const FlagReader& flags,
                    std::string_view closeUpEntryWall) {
    if (arrow == Arrow::Back) return backStep(current, flags, closeUpEntryWall);
    return sideStep(arrow, current, flags);
}

}  // namespace room
