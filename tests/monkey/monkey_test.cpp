// Monkey play of the whole game (monkey.h): several seeds for an hour of virtual time each, no
// check may fail; a seed plays the same commands every time, and the script it prints replays the
// run in the escape1 binary. The soft locks it found are kept in tests/monkey/scripts, each played
// by the binary to the check that once failed.
//
// ESCAPE1_MONKEY_MINUTES sets the virtual minutes per seed (default 60); ESCAPE1_MONKEY_SEEDS adds
// seeds ("5,6,7") to the fixed ones, for longer hunts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/scripted_play.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "inventory/item_status_layer.h"
#include "monkey/monkey.h"
#include "room/escape1_game_scene.h"
#include "story/escape1_novel_layer.h"
#include "support/game_binary.h"
#include "support/temp_dir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_LSAN 1
#endif
#ifdef MONKEY_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeeds[] = {1, 2, 3, 4, 5};
constexpr double kDefaultMinutes = 60;

double minutesPerSeed() {
    const char* given = std::getenv("ESCAPE1_MONKEY_MINUTES");
    if (!given || !*given) return kDefaultMinutes;
    return std::atof(given);
}

std::vector<uint64_t> seeds() {
    std::vector<uint64_t> all(std::begin(kSeeds), std::end(kSeeds));
    if (const char* more = std::getenv("ESCAPE1_MONKEY_SEEDS")) {
        std::stringstream list(more);
        for (std::string seed; std::getline(list, seed, ',');)
            if (!seed.empty()) all.push_back(std::stoull(seed));
    }
    return all;
}

// The script of a failed run, kept where ctest runs (the build's tests folder), and its path.
fs::path keepScript(const monkey::Run& run) {
    const fs::path file = fs::current_path() / ("monkey-seed-" + std::to_string(run.seed) + ".script");
    writeFile(file.string(), monkey::scriptHeader(run) + run.script);
    return file;
}

// The last `count` lines of `text`, which ends with a newline.
std::string lastLines(const std::string& text, size_t count) {
    size_t at = text.size();
    for (size_t n = 0; n <= count; ++n) {
        if (at == 0) return text;
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 1);
}

class MonkeyPlay : public testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyPlay, AnHourOfRandomPlayLocksNothingAndLeaksNothing) {
    const monkey::Run run = monkey::play(GetParam(), minutesPerSeed() * 60);
    std::cout << monkey::describeDepth(run) << std::endl;
    if (std::getenv("ESCAPE1_MONKEY_KEEP")) {
        keepScript(run);
        for (const std::string& item : run.depth.items) std::cout << item << " ";
        std::cout << "\n";
    }
    for (const auto& [line, count] : run.warnings) std::cout << "  warning x" << count << ": " << line << "\n";
    if (!run.fault.empty()) {
        const fs::path file = keepScript(run);
        FAIL() << run.fault << "\nreplay: escape1 --headless --script " << file.string() << "\nits last lines:\n"
               << lastLines(run.script, 30);
    }
    EXPECT_GE(run.virtualSeconds, minutesPerSeed() * 60);
#ifdef MONKEY_LSAN
    // The game is gone: what it still holds now, nothing holds.
    if (__lsan_do_recoverable_leak_check() != 0)
        ADD_FAILURE() << "leaks after seed " << GetParam() << " (above); its script: " << keepScript(run).string();
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlay, testing::ValuesIn(seeds()),
                         [](const testing::TestParamInfo<uint64_t>& info) { return std::to_string(info.param); });

TEST(MonkeyTest, TheLegalMovesComeFromTheWholeWalkthrough) { EXPECT_EQ(monkey::guideProblem(), ""); }

TEST(MonkeyTest, ASeedPlaysTheSameCommandsEveryTime) {
    const monkey::Run first = monkey::play(7, 120);
    const monkey::Run second = monkey::play(7, 120);
    ASSERT_EQ(first.fault, "");
    EXPECT_GT(first.actions, 50);
    EXPECT_EQ(first.script, second.script);
    EXPECT_EQ(first.finalState, second.finalState);
    EXPECT_NE(first.script, monkey::play(8, 120).script) << "another seed, another game";
}

// The script a run prints is the run: the binary plays it to the same state.
TEST(MonkeyTest, TheScriptOfARunReplaysItInTheBinary) {
    ASSERT_TRUE(escape1Built());
    const monkey::Run run = monkey::play(11, 300);
    ASSERT_EQ(run.fault, "");
    TempDir dir;
    const fs::path file = dir.path() / "monkey.script";
    writeFile(file.string(), monkey::scriptHeader(run) + run.script + "state\n");
    // The monkey plays in the game's own language, whatever the locale.
    ProgramRun replay = runEscape1({"--headless", "--lang", "zh", "--script", file.string()}, dir.path());
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(lastLines(replay.out, 1), run.finalState + "\n");
}

// The checks catch the locks they are for: a game broken on purpose after every action fails the
// check named, with the line of the script where it did.
template <typename Front>
Front* front() {
    return dynamic_cast<Front*>(game_state::frontScreen());
}

struct BrokenGame {
    const char* name;
    std::function<void()> breakIt;
    const char* fault;  // a part of the fault's message
};

TEST(MonkeyTest, EachCheckCatchesTheLockItIsFor) {
    const BrokenGame cases[] = {
        {"the room deaf with nothing pending",
         [] {
             if (auto* room = front<Escape1GameScene>(); room && !eng::Director::instance().isTransitioning()) {
                 room->unscheduleAll();
                 room->setTouchEnabled(false);
             }
         },
         "the room's touch is off on"},
        {"the room deaf with a call pending that never gives it back",
         [] {
             if (auto* room = front<Escape1GameScene>(); room && !eng::Director::instance().isTransitioning()) {
                 room->setTouchEnabled(false);
                 if (!room->isScheduled("never")) room->scheduleOnce("never", [] {}, 1e6f);
             }
         },
         "for 6"},
        {"a room that hears no touch",
         [] {
             const std::vector<std::string> buttons = scripted_play::pressableButtons();
             if (front<Escape1GameScene>() && std::find(buttons.begin(), buttons.end(), "left") != buttons.end())
                 eng::TouchDispatcher::instance().setEnabled(false);
         },
         "left the room on bg3-"},
        {"a got-item picture that no tap closes",
         [] {
             if (auto* picture = front<ItemStatusLayer>()) picture->setTouchEnabled(false);
         },
         "ItemStatusLayer is still in front after its way out"},
        {"a story that no tap advances",
         [] {
             if (auto* story = front<Escape1NovelLayer>()) story->setTouchEnabled(false);
         },
         "did not change after 5 taps"},
    };
    for (const BrokenGame& broken : cases) {
        SCOPED_TRACE(broken.name);
        const monkey::Run run = monkey::play(5, 3600, broken.breakIt);
        eng::TouchDispatcher::instance().setEnabled(true);
        EXPECT_NE(run.fault.find(broken.fault), std::string::npos) << run.fault;
        EXPECT_EQ(run.fault.rfind("monkey.script:", 0), 0u) << run.fault;
    }
}

}  // namespace
