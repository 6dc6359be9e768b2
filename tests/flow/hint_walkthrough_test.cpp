// The hint's goals held against the whole-game walkthrough: after every command of its two runs,
// the goal the hint names from the save is one that the walkthrough has still to do, and by its
// end every goal is done.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/scripted_play.h"
#include "engine/store/save_store.h"
#include "inventory/hint_goals.h"
#include "support/file_bytes.h"
#include "support/game_session.h"
#include "support/script_halves.h"

namespace {

struct Point {
    int line;
    std::string goal;  // "" once every goal is done
};

TEST(HintWalkthroughTest, TheHintNamesAGoalTheWalkthroughHasStillToDoUntilItsEnd) {
    const std::string file = std::string(ESCAPE1_SOURCE_DIR) + "/tests/flow/scripts/whole_game.script";
    const ScriptHalves halves = splitAtRestart(readFile(file));
    ASSERT_FALSE(halves.second.empty());

    std::vector<Point> points;
    std::map<std::string, int> doneAt;  // goal -> the line after which the save first shows it done
    scripted_play::Hooks hooks;
    hooks.completed = [&](const scripted_play::Command& command) {
        for (const hint_goals::Goal& goal : hint_goals::goals())
            if (!doneAt.count(std::string(goal.key)) && hint_goals::isDone(goal, eng::saveStore()))
                doneAt[std::string(goal.key)] = command.line;
        const hint_goals::Goal* next = hint_goals::nextGoal(eng::saveStore());
        points.push_back({command.line, next ? std::string(next->key) : ""});
    };
    eng::setSaveStore(eng::openMemoryStore());
    for (const std::string* half : {&halves.first, &halves.second}) {
        GameSession session;
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse(file, *half, error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(scripted_play::run(*script, session.platform, hooks, out, err), scripted_play::kPassed) << err.str();
    }
    eng::setSaveStore(eng::openMemoryStore());

    for (const hint_goals::Goal& goal : hint_goals::goals())
        EXPECT_TRUE(doneAt.count(std::string(goal.key))) << goal.key << " is never done by the walkthrough";
    ASSERT_FALSE(points.empty());
    std::vector<std::string> named;  // the goals in the order the hint names them
    for (const Point& point : points) {
        if (point.goal.empty()) {
            EXPECT_TRUE(doneAt.count("storyProgress")) << "line " << point.line << ": no goal before the way out";
            continue;
        }
        auto done = doneAt.find(point.goal);
        ASSERT_NE(done, doneAt.end()) << "line " << point.line << ": " << point.goal;
        EXPECT_GT(done->second, point.line) << "line " << point.line << ": the hint names " << point.goal
                                            << ", done already at line " << done->second;
        if (named.empty() || named.back() != point.goal) named.push_back(point.goal);
    }
    // The hint moves on as the play does, and leads to the way out in the walkthrough's own order.
    ASSERT_GE(named.size(), 4u) << ::testing::PrintToString(named);
    EXPECT_EQ(named.front(), "item3_7") << "the first drawer";
    EXPECT_EQ(std::vector<std::string>(named.end() - 3, named.end()),
              (std::vector<std::string>{"event327a", "event330a", "storyProgress"}))
        << ::testing::PrintToString(named);
    EXPECT_EQ(points.back().goal, "") << "the walkthrough ends outside the room";
}

}  // namespace
