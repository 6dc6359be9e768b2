/*
 * Checks which view each arrow leads to from each picture of the room. The tests hand arrowStep an
 * arrow, the current view, a flag reader and the wall a close-up was entered from, then compare
 * the target, the kind of step and the clearing of the entry wall. Some expectations are written
 * out by hand, and a broad sweep of the view catalogue derives them from the picture names through
 * byName. The last tests read the back and side tables and the catalogue directly, so that a row
 * with an unknown view or a close-up with no way back fails even if no listed case uses it.
 */
#include "room/arrow_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "room/view_catalogue.h"

namespace room {
namespace {

using Flags = std::map<std::string, bool>;

// The map is taken by value and copied into the closure, so the reader stays valid after a
// temporary such as readerOf({}) is gone. A key that is not in the map reads as false, so leaving
// a flag out is the same as listing it as false.
FlagReader readerOf(Flags flags) {
    return [flags](const std::string& key) {
        auto it = flags.find(key);
        return it != flags.end() && it->second;
    };
}

const char* kindName(StepKind kind) {
    switch (kind) {
        case StepKind::None: return "none";
        case StepKind::Side: return "side";
        case StepKind::Up: return "up";
        case StepKind::Wall: return "wall";
    }
    // Reached only for a value outside the four kinds; a failure message then shows "?" instead of
    // running off the end of the function.
    return "?";
}

// Text for failure messages, such as "bg3-4a.png (wall, clears)"; a step that leads nowhere has an
// empty target and prints as " (none)".
std::string describe(const ArrowStep& step) {
    return std::string(step.target) + " (" + kindName(step.kind) + (step.clearsCloseUpEntryWall ? ", clears)" : ")");
}

TEST(ArrowTable, TheWallRingComesBackBothWays) {
    struct Case {
        Arrow arrow;
        // The flag is true before event 327 and false after it, so a reader without the key
        // describes the room after the event, with wall 4 shown as bg3-4b.png.
        bool event327a;
        std::vector<std::string_view> path;
    };
    const Case cases[] = {
        {Arrow::Right, true, {"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4a.png", "bg3-1.png"}},
        {Arrow::Right, false, {"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4b.png", "bg3-1.png"}},
        {Arrow::Left, true, {"bg3-1.png", "bg3-4a.png", "bg3-3.png", "bg3-2.png", "bg3-1.png"}},
        {Arrow::Left, false, {"bg3-1.png", "bg3-4b.png", "bg3-3.png", "bg3-2.png", "bg3-1.png"}},
    };
    for (const Case& c : cases) {
        FlagReader flags = readerOf({{"event327a", c.event327a}});
        // Each neighbouring pair in the path is one step, so five pictures give four steps, and
        // the last picture repeats the first to close the ring. The path with the flag false also
        // steps off bg3-4b.png, which the side table does not list under its own name.
        for (size_t i = 0; i + 1 < c.path.size(); ++i) {
            ArrowStep step = arrowStep(c.arrow, c.path[i], flags, "");
            SCOPED_TRACE(std::string(c.arrow == Arrow::Left ? "left" : "right") + " from " + std::string(c.path[i]) +
                         (c.event327a ? " before" : " after") + " event 327, got " + describe(step));
            EXPECT_EQ(step.target, c.path[i + 1]);
            EXPECT_EQ(step.kind, StepKind::Side);
            EXPECT_FALSE(step.clearsCloseUpEntryWall);
        }
    }
}

TEST(ArrowTable, SideArrowsLeadNowhereFromCloseUps) {
    for (std::string_view view : {"bg3-1-1a.png", "bg3-4-7a.png", "bg3-5d.png", "bg3-6a.png", "bg3-9.png", ""}) {
        for (Arrow arrow : {Arrow::Left, Arrow::Right}) {
            ArrowStep step = arrowStep(arrow, view, readerOf({}), "");
            EXPECT_EQ(step.kind, StepKind::None) << view << " got " << describe(step);
            EXPECT_TRUE(step.target.empty()) << view;
        }
    }
}

TEST(ArrowTable, ViewsWithoutABackTargetStay) {
    // Walls, pictures shown by events and the empty name are mixed here. bg3-4-7c.png shares its
    // prefix with the close-ups that return to their entry wall, yet it must stay put.
    for (std::string_view view : {"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4a.png", "bg3-4b.png", "bg3-6a.png",
                                  "bg3-6b.png", "bg3-6c.png", "bg3-1-8b.png", "bg3-1-7a-3b-1b.png", "bg3-4-7c.png",
                                  "bg3-9.png", ""}) {
        for (bool event327a : {true, false}) {
            // An entry wall is passed on purpose: having one remembered must neither give these
            // views a way back nor be cleared by the press.
            ArrowStep step = arrowStep(Arrow::Back, view, readerOf({{"event327a", event327a}}), "bg3-2.png");
            EXPECT_EQ(step.kind, StepKind::None) << view << " got " << describe(step);
            EXPECT_TRUE(step.target.empty()) << view;
            EXPECT_FALSE(step.clearsCloseUpEntryWall) << view;
        }
    }
}

TEST(ArrowTable, ConditionalRowsLeadWhereTheirConditionSays) {
    struct Case {
        std::string_view from;
        Flags flags;
        std::string_view entryWall;
        std::string_view target;
        StepKind kind;
        bool clears;
    };
    // Either item3_17 or event310b alone is enough to lead from bg3-4-5a-1a.png to bg3-4-5b.png.
    // bg3-5d.png goes to bg3-4b.png even with event327a true, so it does not follow the flag as
    // the other ways to wall 4 do.
    const Case cases[] = {
        {"bg3-1-7a-3b-1a.png", {}, "", "bg3-1-7a-3b.png", StepKind::Up, false},
        {"bg3-1-7a-3b-1a.png", {{"item3_3", true}}, "", "bg3-1-7a-3c.png", StepKind::Up, false},
        {"bg3-1-7a-3b-1aoff.png", {{"item3_3", true}}, "", "bg3-1-7a-3c.png", StepKind::Up, false},
        {"bg3-4-1a.png", {{"event327a", true}}, "", "bg3-4a.png", StepKind::Wall, false},
        {"bg3-4-5a.png", {{"event327a", false}}, "", "bg3-4b.png", StepKind::Wall, false},
        {"bg3-4-3a.png", {{"event327a", true}}, "", "bg3-4a.png", StepKind::Wall, false},
        {"bg3-4-6a.png", {{"event327a", false}}, "", "bg3-5d.png", StepKind::Up, false},
        {"bg3-4-5a-1a.png", {}, "", "bg3-4-5a.png", StepKind::Up, false},
        {"bg3-4-5a-1a.png", {{"item3_17", true}}, "", "bg3-4-5b.png", StepKind::Up, false},
        {"bg3-4-5a-1a.png", {{"event310b", true}}, "", "bg3-4-5b.png", StepKind::Up, false},
        {"bg3-4-5a-1a.png", {{"item3_17", true}, {"event310b", true}}, "", "bg3-4-5b.png", StepKind::Up, false},
        {"bg3-5d.png", {{"event327a", true}}, "", "bg3-4b.png", StepKind::Wall, false},
        {"bg3-5-2a.png", {}, "", "bg3-5d.png", StepKind::Up, false},
    };
    for (const Case& c : cases) {
        ArrowStep step = arrowStep(Arrow::Back, c.from, readerOf(c.flags), c.entryWall);
        SCOPED_TRACE(std::string(c.from) + " got " + describe(step));
        EXPECT_EQ(step.target, c.target);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.clearsCloseUpEntryWall, c.clears);
    }
}

// The close-up opened from both wall 2 and wall 4 goes back to the wall it was opened from.
TEST(ArrowTable, TheSharedCloseUpReturnsToItsEntryWallAndClearsIt) {
    struct Case {
        std::string_view entryWall;
        bool event327a;
        std::string_view target;
    };
    // With no entry wall the step falls back to wall 4, in the picture that event327a selects; a
    // remembered bg3-2.png wins whatever the flag says.
    const Case cases[] = {
        {"bg3-2.png", true, "bg3-2.png"},
        {"bg3-2.png", false, "bg3-2.png"},
        {"", true, "bg3-4a.png"},
        {"", false, "bg3-4b.png"},
        {"bg3-4a.png", true, "bg3-4a.png"},
    };
    for (std::string_view view :
         {"bg3-4-7a.png", "bg3-4-7b.png", "bg3-4-7g.png", "bg3-4-7h.png", "bg3-4-7i.png", "bg3-4-7n.png"}) {
        for (const Case& c : cases) {
            ArrowStep step = arrowStep(Arrow::Back, view, readerOf({{"event327a", c.event327a}}), c.entryWall);
            SCOPED_TRACE(std::string(view) + " entered from '" + std::string(c.entryWall) + "' got " + describe(step));
            EXPECT_EQ(step.target, c.target);
            EXPECT_EQ(step.kind, StepKind::Wall);
            // Clearing is expected even when the entry wall was already empty.
            EXPECT_TRUE(step.clearsCloseUpEntryWall);
        }
    }
}

// Where the back arrow leads by the names alone: a close-up steps back to the name without its
// last segment ("bg3-1-2a-2a-1a.png" to "bg3-1-2a-2a.png"), a first close-up to its wall. The
// exceptions are listed: wall 4's two pictures, the opening behind it, the shared cabinet, the
// figure's drawer, the counter behind the box, and the pictures that only events show.
std::string byName(const std::string& view, const Flags& flags, const std::string& entryWall) {
    // The map is const and at() throws on a missing key, so count() is asked first; a missing key
    // is false, as in readerOf.
    auto flag = [&](const char* key) { return flags.count(key) && flags.at(key); };
    const std::string wall4 = flag("event327a") ? "bg3-4a.png" : "bg3-4b.png";
    // Must come before the general rule, which would cut "bg3-4-7a.png" to "bg3-4.png" and so lose
    // the entry wall.
    if (view.starts_with("bg3-4-7")) return entryWall == "bg3-2.png" ? "bg3-2.png" : wall4;
    if (view == "bg3-5d.png") return "bg3-4b.png";
    if (view.starts_with("bg3-1-7a-3b-1")) return flag("item3_3") ? "bg3-1-7a-3c.png" : "bg3-1-7a-3b.png";
    if (view == "bg3-4-5a-1a.png") return flag("item3_17") || flag("event310b") ? "bg3-4-5b.png" : "bg3-4-5a.png";
    // With event327a true these three fall through to the general rule and reach wall 4 as
    // bg3-4a.png.
    if ((view == "bg3-4-3a.png" || view == "bg3-4-4a.png" || view == "bg3-4-6a.png") && !flag("event327a"))
        return "bg3-5d.png";
    // The cut takes the extension away with the last segment, so it is put back: "bg3-1-7a-3b.png"
    // becomes "bg3-1-7a.png".
    std::string parent = view.substr(0, view.rfind('-')) + ".png";
    // The cut can give names without a picture letter: "bg3-4-5a.png" gives "bg3-4.png", which
    // becomes the current wall 4, and "bg3-5-2a.png" gives "bg3-5.png", which becomes bg3-5d.png.
    if (parent == "bg3-4.png") return wall4;
    if (parent == "bg3-5.png") return "bg3-5d.png";
    return parent;
}

// Pictures that events show on their way and that the back arrow never leaves.
const std::set<std::string> kEventFrames = {
    "bg3-1-7a-3b-1b.png", "bg3-1-7a-3b-1c.png", "bg3-1-7a-3b-1d.png", "bg3-1-7a-3b-1e.png", "bg3-1-7a-3b-1f.png",
    "bg3-1-7a-3b-1g.png", "bg3-1-7a-3b-1h.png", "bg3-1-8b.png", "bg3-1-8c.png", "bg3-1-8d.png", "bg3-1-8g1.png",
    "bg3-1-8g2.png", "bg3-1-8g3.png", "bg3-3-2a-3b.png", "bg3-3-8a-2b.png", "bg3-4-7c.png", "bg3-4-7d.png",
    "bg3-4-7e.png", "bg3-4-7f.png", "bg3-4-7h1.png", "bg3-4-7h2.png", "bg3-4-7h3.png", "bg3-4-7j.png",
    "bg3-4-7k.png", "bg3-4-7l.png", "bg3-4-7m.png", "bg3-5a.png", "bg3-5b.png", "bg3-5c.png", "bg3-5-1b.png",
    "bg3-5-1c.png", "bg3-6a.png", "bg3-6b.png", "bg3-6c.png",
};

TEST(ArrowTable, TheBackArrowLeadsWhereTheNamesSayWithTheListedExceptions) {
    const std::vector<Flags> settings = {
        {}, {{"event327a", true}}, {{"item3_3", true}}, {{"item3_17", true}, {"event327a", true}}, {{"event310b", true}},
    };
    int checked = 0;
    for (const View& view : allViews()) {
        const std::string name(view.background);
        // The back arrow does nothing on a wall, while byName would invent a parent for it.
        if (isWall(name)) continue;
        for (const Flags& flags : settings) {
            for (const std::string entryWall : {"", "bg3-2.png"}) {
                ArrowStep step = arrowStep(Arrow::Back, name, readerOf(flags), entryWall);
                SCOPED_TRACE(name + " got " + describe(step));
                // Has to precede the name rule: several of these pictures start with "bg3-4-7",
                // for which byName and the clearing check below would expect a step.
                if (kEventFrames.count(name)) {
                    EXPECT_EQ(step.kind, StepKind::None);
                    continue;
                }
                const std::string expected = byName(name, flags, entryWall);
                EXPECT_EQ(step.target, expected);
                EXPECT_EQ(step.kind, isWall(expected) ? StepKind::Wall : StepKind::Up);
                EXPECT_EQ(step.clearsCloseUpEntryWall, name.starts_with("bg3-4-7"));
                ++checked;
            }
        }
    }
    // Each view that is not skipped is checked 10 times (5 flag settings by 2 entry walls), so at
    // least 101 views must get here. An empty or shrunken catalogue therefore cannot pass
    // unnoticed.
    EXPECT_GT(checked, 1000);
}

TEST(ArrowTable, BackTableHasEveryRowOnceAndOnlyKnownViews) {
    std::set<std::string_view> from;
    for (const BackRow& row : backTable()) {
        for (std::string_view view : row.from) {
            EXPECT_TRUE(from.insert(view).second) << view << " in two rows";
            EXPECT_NE(findView(view), nullptr) << "unknown view " << view;
            // A picture that counts as the same view as another must be listed under that other
            // name only.
            EXPECT_EQ(sameViewAs(view), view) << view << " is listed under the view it is the same as";
            EXPECT_FALSE(isWall(view)) << view;
        }
        // all_of is true for an empty list, so a row without conditions counts as unconditional
        // too. Such a row must have no second target, and a row whose conditions can fail must
        // have one.
        const bool always = std::ranges::all_of(row.when.all, [](const Condition& c) { return c.fact == Fact::Always; });
        EXPECT_EQ(row.otherwise.empty(), always) << *row.from.begin();
        for (std::string_view target : {row.then, row.otherwise}) {
            if (target.empty()) continue;
            // kWallFour is accepted before the lookup because it stands for wall 4 in whichever
            // picture is current.
            EXPECT_TRUE(target == kWallFour || findView(target)) << *row.from.begin() << " to " << target;
        }
    }
}

TEST(ArrowTable, SideTableHoldsTheFourWalls) {
    std::set<std::string_view> from;
    for (const SideRow& row : sideTable()) {
        for (std::string_view view : row.from) {
            EXPECT_TRUE(from.insert(view).second) << view;
            EXPECT_NE(findView(view), nullptr) << view;
        }
        for (std::string_view target : {row.left, row.right}) {
            EXPECT_TRUE(target == kWallFour || isWall(target)) << target;
        }
    }
    // Wall 4 after event 327 is the same view as wall 4 before it.
    EXPECT_EQ(from, (std::set<std::string_view>{"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4a.png"}));
    EXPECT_TRUE(isWall("bg3-4b.png"));
    // A close-up's name begins like its wall's, so a test by prefix alone would wrongly take this
    // one for wall 4.
    EXPECT_FALSE(isWall("bg3-4-7a.png"));
    EXPECT_FALSE(isWall("bg3-9.png"));
}

// A close-up with touch areas that the back arrow cannot leave would shut the player in.
TEST(ArrowTable, EveryCloseUpWithNodesCanBeLeft) {
    for (const View& view : allViews()) {
        // Views without nodes are passed over, which leaves out pictures that offer nothing to
        // touch; walls are left by the side arrows instead.
        if (viewNodes(view).empty() || isWall(view.background)) continue;
        for (bool event327a : {true, false}) {
            // The empty entry wall is the hardest case for the shared close-ups, which must then
            // still find a way back through the event flag.
            ArrowStep step = arrowStep(Arrow::Back, view.background, readerOf({{"event327a", event327a}}), "");
            EXPECT_NE(step.kind, StepKind::None) << view.background;
        }
    }
}

}  // namespace
}  // namespace room
