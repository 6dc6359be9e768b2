// The arrows on a real room: the wall ring, every row of the back table, and the close-up that
// walls 2 and 4 share.
#include <algorithm>
#include <map>

#include "room/arrow_table.h"
#include "room/room_fixture.h"

namespace {

using Buttons = std::vector<std::string>;
// The order counts, for these lists are compared as vectors with what visibleButtons() returns. A
// wall has left and right, a close-up has back instead.
const Buttons kWallButtons = {"submenu", "itemmenu", "left", "right"};
const Buttons kCloseUpButtons = {"submenu", "itemmenu", "back"};

// Counts over the whole audio history, which outlives a room, so a test that plays several cases
// clears the history between them.
int timesPlayed(const std::string& effect) {
    return static_cast<int>(std::ranges::count_if(eng::Audio::instance().history(), [&](const eng::AudioCall& call) {
        return call.op == "playEffect" && call.file == effect;
    }));
}

// Presses the arrows on a real room and checks the view, the picture drawn, the buttons and the
// nodes after each press. The ring and the shared close-up are written out by hand, while the back
// arrow's cases are derived from the back table, so a new row there is played without a change
// here.
class RoomArrowsTest : public RoomFixture {};

TEST_F(RoomArrowsTest, TheWallRingComesBackRoundBothWaysWithWallFourByEvent327) {
    struct Case {
        const char* arrow;
        bool event327a;
        std::vector<std::string> path;
    };
    // Wall 4 has two pictures: 4a while event327a is true, which is before the event, and 4b once
    // it is false. Each path starts from wall 1, where a new room opens, and returns to it in four
    // presses.
    const Case cases[] = {
        {"right", true, {"bg3-2.png", "bg3-3.png", "bg3-4a.png", "bg3-1.png"}},
        {"right", false, {"bg3-2.png", "bg3-3.png", "bg3-4b.png", "bg3-1.png"}},
        {"left", true, {"bg3-4a.png", "bg3-3.png", "bg3-2.png", "bg3-1.png"}},
        {"left", false, {"bg3-4b.png", "bg3-3.png", "bg3-2.png", "bg3-1.png"}},
    };
    for (const Case& c : cases) {
        // Set before the room is made, so the case's value holds from the start.
        store().setBool("event327a", c.event327a);
        Escape1GameScene* room = startRoom();
        for (const std::string& expected : c.path) {
            SCOPED_TRACE(std::string(c.arrow) + (c.event327a ? " before" : " after") + " event 327, to " + expected);
            press(*room, c.arrow);
            EXPECT_EQ(room->currentBackground(), expected);
            EXPECT_EQ(pictureOf(room->getChildByTag(Escape1GameScene::kBackgroundTag)), expected);
            EXPECT_TRUE(room->isWallView());
            EXPECT_EQ(visibleButtons(*room), kWallButtons);
            expectOnlyNodesOf(*room, expected);
        }
        // One sound for each of the four presses; the history is then cleared, or the next case
        // would count eight.
        EXPECT_EQ(timesPlayed("se_button2.mp3"), 4);
        eng::Audio::instance().clearHistory();
    }
}

// One way out of a back row: the flags and entry wall that choose it, and where it must lead.
struct BackCase {
    std::string from;
    std::map<std::string, bool> flags;
    std::string entryWall;
    std::string_view target;
    bool clearsEntryWall;
};

// Turns one row into the cases to play: one with the whole condition met, then one for each part
// with just that part's flag reversed. A row with two flag conditions gives three cases, and a row
// with none gives one, which leads to `then`.
std::vector<BackCase> casesOf(const room::BackRow& row, const std::string& from) {
    std::vector<BackCase> cases;
    auto add = [&](std::map<std::string, bool> flags, std::string entry, std::string_view target) {
        // Whether the entry wall is cleared belongs to the row, so it is the same for both of its
        // targets.
        cases.push_back({from, std::move(flags), std::move(entry), target, row.clearsCloseUpEntryWall});
    };
    // The condition met takes `then`; any one of its parts unmet takes `otherwise`.
    std::map<std::string, bool> met;
    std::string metEntry;
    std::vector<std::pair<std::map<std::string, bool>, std::string>> unmet;
    for (const room::Condition& c : row.when.all) {
        const std::string key(c.key);
        switch (c.fact) {
            case room::Fact::FlagTrue:
            case room::Fact::Obtained:
                // An obtained item is a boolean under its key, like any flag, so both kinds are
                // met and unmet in the same way.
                met[key] = true;
                unmet.push_back({{{key, false}}, ""});
                break;
            case room::Fact::FlagFalse:
            case room::Fact::NotObtained:
                met[key] = false;
                unmet.push_back({{{key, true}}, ""});
                break;
            case room::Fact::EntryWallIs:
                // Met by the wall named in the row and unmet by an empty entry wall; no flag is
                // involved.
                metEntry = key;
                unmet.push_back({{}, ""});
                break;
            default: break;
        }
    }
    add(met, metEntry, row.then);
    for (auto [flags, entry] : unmet) {
        // Starts from a copy of the met flags and overwrites only the part in question, so that
        // this part alone accounts for the other target. The entry wall is empty in these cases.
        std::map<std::string, bool> one = met;
        for (const auto& [key, value] : flags) one[key] = value;
        add(one, entry, row.otherwise);
    }
    return cases;
}

TEST_F(RoomArrowsTest, EveryRowOfTheBackTableLeadsToItsTargetWithItsArrowsAndNodes) {
    Escape1GameScene* room = startRoom();
    int steps = 0;
    for (const room::BackRow& row : room::backTable()) {
        // A row lists backgrounds, but several can stand for the same view, so each view is first
        // reduced by sameViewAs() and then looked up.
        for (const room::View& view : room::allViews()) {
            // A background listed, or the same as a view listed.
            if (std::ranges::find(row.from, room::sameViewAs(view.background)) == row.from.end()) continue;
            for (const BackCase& c : casesOf(row, std::string(view.background))) {
                for (bool event327a : {true, false}) {
                    store().setBool("event327a", event327a);
                    // One room and one store serve all the cases, so each writes the flags it
                    // depends on over those left by the case before.
                    for (const auto& [key, value] : c.flags) store().setBool(key, value);
                    // kWallFour is no background but a mark for "wall 4 as it now is", resolved
                    // here by the flag as the room has to do.
                    const std::string target = c.target == room::kWallFour
                                                   ? (event327a ? "bg3-4a.png" : "bg3-4b.png")
                                                   : std::string(c.target);
                    SCOPED_TRACE("back from " + c.from + " (entry wall \"" + c.entryWall + "\", event327a " +
                                 (event327a ? "true" : "false") + ") to " + target);
                    room->openCloseUp(c.from);
                    // Set by hand, since the close-up was opened directly and not by a tap on a
                    // wall.
                    room->setCloseUpEntryWall(c.entryWall);
                    // Without a back button there would be nothing to press, so the test ends here
                    // instead of going on with misleading failures.
                    ASSERT_EQ(visibleButtons(*room), kCloseUpButtons);

                    press(*room, "back");
                    ++steps;
                    EXPECT_EQ(room->currentBackground(), target);
                    EXPECT_EQ(pictureOf(room->getChildByTag(Escape1GameScene::kBackgroundTag)), target);
                    const bool toWall = room::isWall(target);
                    EXPECT_EQ(room->isWallView(), toWall);
                    EXPECT_EQ(visibleButtons(*room), toWall ? kWallButtons : kCloseUpButtons);
                    // A row that does not clear the entry wall must leave it as it was, for a
                    // later step back may still need it.
                    EXPECT_EQ(room->closeUpEntryWall(), c.clearsEntryWall ? "" : c.entryWall);
                    expectOnlyNodesOf(*room, target);
                }
            }
        }
    }
    // Guards against the loops passing because they found nothing to play, as would happen if the
    // lookup matched no view.
    EXPECT_GT(steps, 300);
}

TEST_F(RoomArrowsTest, TheBackArrowLeadsNowhereFromAViewWithoutABackTarget) {
    Escape1GameScene* room = startRoom();
    for (const room::View& view : room::allViews()) {
        const std::string background(view.background);
        const bool listed = std::ranges::any_of(room::backTable(), [&](const room::BackRow& row) {
            return std::ranges::find(row.from, room::sameViewAs(view.background)) != row.from.end();
        });
        // Walls are left out because they have no back arrow; what remains are close-ups that no
        // row lists.
        if (listed || room::isWall(background)) continue;
        SCOPED_TRACE(background);
        room->openCloseUp(background);
        eng::Audio::instance().clearHistory();
        press(*room, "back");
        // The arrow still answers with its sound, though the view, the buttons and the nodes stay
        // as they are.
        EXPECT_EQ(timesPlayed("se_button2.mp3"), 1);
        EXPECT_EQ(room->currentBackground(), background);
        EXPECT_EQ(visibleButtons(*room), kCloseUpButtons);
        expectOnlyNodesOf(*room, background);
    }
}

TEST_F(RoomArrowsTest, TheCabinetSharedByWallsTwoAndFourStepsBackToTheWallItWasOpenedFrom) {
    store().setBool("event327a", true);
    Escape1GameScene* room = startRoom();
    // Only wall 2 leaves its name as the entry wall. From wall 4 the name stays empty, and the
    // back arrow then takes wall 4 as the way out.
    auto openFromWall = [&](bool fromWallTwo) {
        room->openCloseUp("bg3-4-7a.png");
        if (fromWallTwo) room->setCloseUpEntryWall("bg3-2.png");
    };

    press(*room, "right");  // wall 2
    openFromWall(true);
    press(*room, "back");
    EXPECT_EQ(room->currentBackground(), "bg3-2.png");
    // Cleared by the step back. If it stayed, the next opening from wall 4 would lead to wall 2.
    EXPECT_EQ(room->closeUpEntryWall(), "");
    expectOnlyNodesOf(*room, "bg3-2.png");

    press(*room, "right");
    press(*room, "right");  // wall 4
    ASSERT_EQ(room->currentBackground(), "bg3-4a.png");
    openFromWall(false);
    press(*room, "back");
    EXPECT_EQ(room->currentBackground(), "bg3-4a.png");
    expectOnlyNodesOf(*room, "bg3-4a.png");

    // Once event 327 is done the same close-up returns to the new wall 4.
    store().setBool("event327a", false);
    openFromWall(false);
    press(*room, "back");
    EXPECT_EQ(room->currentBackground(), "bg3-4b.png");
    EXPECT_TRUE(room->isWallView());
    EXPECT_EQ(visibleButtons(*room), kWallButtons);
}

TEST_F(RoomArrowsTest, AStepWithoutATargetChangesNothing) {
    Escape1GameScene* room = startRoom();
    // The steps are called directly, as these views show no such arrow: a wall has no back and a
    // close-up no left. An empty string is the answer for "no target", and the room must not have
    // moved.
    EXPECT_EQ(room->backGroundBottomChangeImgCalc("bg3-1.png"), "");
    EXPECT_EQ(room->backGroundLeftChangeImgCalc("bg3-1-7a.png"), "");
    EXPECT_EQ(room->currentBackground(), "bg3-1.png");
    expectOnlyNodesOf(*room, "bg3-1.png");
    EXPECT_EQ(visibleButtons(*room), kWallButtons);
}

}  // namespace
