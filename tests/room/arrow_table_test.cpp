#include "src/room/arrow_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/room/view_catalogue.h"

namespace room {
namespace {

using Flags = std::map<std::string, bool>;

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
    return "?";
}

std::string describe(const ArrowStep& step) {
    return std::string(step.target) + " (" + kindName(step.kind) + (step.clearsCloseUpEntryWall ? ", clears)" : ")");
}

TEST(ArrowTable, TheWallRingComesBackBothWays) {
    struct Case {
        Arrow arrow;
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
    for (std::string_view view : {"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4a.png", "bg3-4b.png", "bg3-6a.png",
                                  "bg3-6b.png", "bg3-6c.png", "bg3-1-8b.png", "bg3-1-7a-3b-1b.png", "bg3-4-7c.png",
                                  "bg3-9.png", ""}) {
        for (bool event327a : {true, false}) {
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
            EXPECT_TRUE(step.clearsCloseUpEntryWall);
        }
    }
}

struct Setting {
    Flags flags;
    std::string entryWall;
    const BackBranch* branch;  // the branch these settings should take
};

// Flags and entry walls that make each branch of `row` the one taken.
std::vector<Setting> settingsFor(const BackRow& row) {
    std::string firstKey = row.keys.empty() ? "" : std::string(row.keys.front());
    switch (row.test) {
        case BackTest::Always: return {{{}, "", &row.then}};
        case BackTest::FlagTrue: return {{{{firstKey, true}}, "", &row.then}, {{{firstKey, false}}, "", &row.otherwise}};
        case BackTest::FlagsFalse: {
            std::vector<Setting> settings = {{{}, "", &row.then}};
            for (std::string_view key : row.keys) settings.push_back({{{std::string(key), true}}, "", &row.otherwise});
            return settings;
        }
        case BackTest::EntryWallIs:
            return {{{}, firstKey, &row.then}, {{}, "", &row.otherwise}, {{}, "bg3-4a.png", &row.otherwise}};
    }
    return {};
}

TEST(ArrowTable, EveryBackRowReachesItsTargetsWithTheirBuilders) {
    for (const BackRow& row : backTable()) {
        for (const Setting& base : settingsFor(row)) {
            // Where the setting leaves "event327a" open, wall 4 must follow it both ways.
            std::vector<Flags> variants;
            if (base.flags.contains("event327a")) {
                variants.push_back(base.flags);
            } else {
                for (bool event327a : {true, false}) {
                    Flags flags = base.flags;
                    flags["event327a"] = event327a;
                    variants.push_back(flags);
                }
            }
            for (const Flags& flags : variants) {
                std::string_view expected = base.branch->target;
                if (expected == kWallFour) expected = flags.at("event327a") ? "bg3-4a.png" : "bg3-4b.png";
                for (std::string_view from : row.from) {
                    ArrowStep step = arrowStep(Arrow::Back, from, readerOf(flags), base.entryWall);
                    SCOPED_TRACE(std::string(from) + " got " + describe(step));
                    EXPECT_EQ(step.target, expected);
                    EXPECT_EQ(step.kind, base.branch->kind);
                    EXPECT_EQ(step.clearsCloseUpEntryWall, row.clearsCloseUpEntryWall);
                    const View* target = findView(step.target);
                    ASSERT_NE(target, nullptr) << "no view " << step.target;
                    EXPECT_EQ(target->builder, base.branch->builder);
                }
            }
        }
    }
}

TEST(ArrowTable, BackTableHasEveryRowOnceAndOnlyKnownViews) {
    std::set<std::string_view> from;
    for (const BackRow& row : backTable()) {
        for (std::string_view view : row.from) {
            EXPECT_TRUE(from.insert(view).second) << view << " in two rows";
            EXPECT_NE(findView(view), nullptr) << "unknown view " << view;
            EXPECT_FALSE(isWall(view)) << view;
        }
        if (row.test == BackTest::Always) {
            EXPECT_EQ(row.otherwise.kind, StepKind::None) << row.from.front();
            EXPECT_TRUE(row.keys.empty()) << row.from.front();
        } else {
            EXPECT_NE(row.otherwise.kind, StepKind::None) << row.from.front();
            EXPECT_FALSE(row.keys.empty()) << row.from.front();
        }
        for (const BackBranch* branch : {&row.then, &row.otherwise}) {
            if (branch->kind == StepKind::None) continue;
            bool toWall = branch->target == kWallFour || isWall(branch->target);
            EXPECT_EQ(toWall, branch->kind == StepKind::Wall) << row.from.front() << " to " << branch->target;
            EXPECT_NE(findViewByBuilder(branch->builder), nullptr) << branch->builder;
        }
    }
    EXPECT_EQ(backTable().size(), 32u);
    EXPECT_EQ(from.size(), 148u);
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
    EXPECT_EQ(sideTable().size(), 4u);
    EXPECT_EQ(from, (std::set<std::string_view>{"bg3-1.png", "bg3-2.png", "bg3-3.png", "bg3-4a.png", "bg3-4b.png"}));
}

// A close-up with touch areas that the back arrow cannot leave would shut the player in.
TEST(ArrowTable, EveryCloseUpWithNodesCanBeLeft) {
    for (const View& view : allViews()) {
        if (viewNodes(view).empty() || isWall(view.background)) continue;
        for (bool event327a : {true, false}) {
            ArrowStep step = arrowStep(Arrow::Back, view.background, readerOf({{"event327a", event327a}}), "");
            EXPECT_NE(step.kind, StepKind::None) << view.background;
        }
    }
}

}  // namespace
}  // namespace room
