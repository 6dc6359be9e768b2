// Monkey play: the whole game played from launch by a player who acts at random from a seed, in
// process through the scripted-play interpreter. Every action is a script command, so a failing
// seed gives the script that replays it with `escape1 --headless --script FILE`, and the same seed
// plays the same commands again.
//
// The player taps the hotspots of the room's current view, the buttons of the front screen, the
// got-item picture and the stories far more often than anywhere else, waits, presses the back key
// and sends the game to the background and back. Now and then it makes a few legal moves: the taps
// and presses that the whole-game walkthrough (tests/flow/scripts/whole_game.script) makes in the
// situation the player is in (the view, the front screen, the item in hand), in their order.
//
// A seed begins at one of a few points of the walkthrough (launch, the scissors, half-way, the
// harmonica, the last counter), the walkthrough's own commands played up to there first, so that
// the late game is played at random too; they are part of the run's script.
//
// After every action it checks that the player is not locked out (a soft lock):
//   touch    the room is in front (no overlay, no fade, no scene over it) with its touch off and no
//            call of its own pending that could give it back; or with its touch off for longer than
//            kTouchOffLimit of virtual time; or a press of a side arrow on a wall that leaves the
//            room on that wall.
//   overlay  an overlay (item menu, got-item picture, sub menu, help pages, title popup) or a
//            close-up puzzle scene that has stayed in front for kStayLimit actions is left the way a
//            player leaves it (its `close` or `no` button, a tap on the got-item frame): it must be
//            gone from the front at once.
//   story    a story (over the room or the story scene) unchanged for kStoryStayLimit actions is
//            tapped at the centre, kStoryProbeTaps times 0.4 s apart: a tap must change its page,
//            step, lines or arrow, or close it.
// A failed command (the game threw, a press the screen refused) is a fault as well. A crash or a
// sanitizer report prints the script played up to the action that caused it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace monkey {

inline constexpr double kTouchOffLimit = 60;
inline constexpr int kStayLimit = 30;
inline constexpr int kStoryStayLimit = 10;
inline constexpr int kStoryProbeTaps = 5;

// How far a run got into the game.
struct Depth {
    std::set<std::string> views;      // room views shown
    std::set<std::string> items;      // items that were in the inventory at some time
    std::set<std::string> flags;      // bool save keys that took a value other than their first
    std::set<std::string> boolKeys;   // every bool save key seen
    std::set<std::string> scenes;     // main layers of the scenes that ran
    std::set<int> pages;              // story pages shown over the room
    bool wayOut = false;              // the closing story began: the player left the room
    bool ending = false;              // the ending ran
    size_t deepestStack = 0;          // most scenes on the stack at once
};

struct Run {
    uint64_t seed = 0;
    int startLine = 1;   // the walkthrough's line where the random play began (its play before it first)
    std::string fault;   // empty when every check held; else what failed
    std::string script;  // the commands played, one a line
    double virtualSeconds = 0;  // of random play, after the walkthrough's part
    int actions = 0;
    int guided = 0;      // of them, legal moves taken from the walkthrough
    Depth depth;
    std::map<std::string, int> warnings;  // the game's distinct warnings and errors, with their counts
    std::string finalState;               // the state (one line of JSON) when the run stopped
};

// Plays seed `seed` from launch: the walkthrough up to the seed's start, then `virtualSeconds` of
// the game's clock at random (time in the background does not count), or until a check fails. The game runs as the headless binary runs a script
// without --save: a fresh store in memory, the shipped assets, API level 30, no own-ad server.
// `meddle`, when given, runs after every action before the checks: the checks' own tests break
// the game with it.
Run play(uint64_t seed, double virtualSeconds, const std::function<void()>& meddle = {});

// Why the walkthrough that the legal moves come from did not play to its end; empty when it did.
std::string guideProblem();

// A header for the script of a run (comment lines) and one line of its depth, for messages.
std::string scriptHeader(const Run& run);
std::string describeDepth(const Run& run);

}  // namespace monkey
