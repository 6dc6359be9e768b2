/*
 * Holds what a tap on an enlarged item can do, as two constant tables. A rule matches the selected
 * and enlarged items and a condition, and gives an action; an action that carries an event names a
 * row of the second table, which findItemEvent looks up. New combinations are therefore mostly new
 * rows, and an event's name must be spelled alike in both tables.
 */
#include "inventory/item_combinations.h"

#include <array>

namespace inventory {
namespace {

using room::always;
using room::flag;
using room::filmOutOfLamp;
using room::lampLit;
using room::notObtained;
using room::when;

// Order matters, since one tap can run several rules. The lit-lamp rule stands before the film
// rules so that it is tested before this tap's film goes in; behind them, the fourth film could
// run makeEscapeItemEvent3 twice. The "item3_21b" row is the one with an `otherwise`: it opens
// puzzle 3 while its condition holds and runs makeEscapeItemEvent5a once it does not.
constexpr std::array<CombinationRule, 17> kRules{{
    {"",          "item3_25a",   always(),                             openPuzzle(1), {}},
    {"",          "item3_17",    when(notObtained("item3_12")),        itemEvent("makeEscapeItemEvent1"), {}},
    // A lamp that holds all four films but was never lit (the game was left in the second its lit
    // picture showed) lights on a tap, so that the lit lamp is not lost.
    {"",          "item3_16a",   when(lampLit()),                      itemEvent("makeEscapeItemEvent3"), {}},
    {"item3_3",   "item3_16a",   when(filmOutOfLamp("item3_16aBlue")), setFilm("item3_16aBlue"), {}},
    {"item3_4",   "item3_16a",   when(filmOutOfLamp("item3_16aGreen")), setFilm("item3_16aGreen"), {}},
    {"item3_2",   "item3_16a",   when(filmOutOfLamp("item3_16aRed")),  setFilm("item3_16aRed"), {}},
    {"item3_1",   "item3_16a",   when(filmOutOfLamp("item3_16aYellow")), setFilm("item3_16aYellow"), {}},
    {"",          "item3_16a_2", always(),                             openPuzzle(2), {}},
    {"",          "item3_24",    always(),                             itemEvent("makeEscapeItemEvent9"), {}},
    {"item3_17",  "item3_21a",   always(),                             reselect("item3_21b", "makeEscapeItemEvent4"), {}},
    {"",          "item3_21b",   when(flag("item3_21blocked")),        openPuzzle(3), itemEvent("makeEscapeItemEvent5a")},
    {"item3_23",  "item3_6a",    always(),                             reselect("item3_6b", "makeEscapeItemEvent6"), {}},
    {"item3_15",  "item3_6b",    always(),                             reselect("item3_6c", "makeEscapeItemEvent7"), {}},
    {"item3_5",   "item3_1",     always(),                             whiteFilmOver(1), {}},
    {"item3_5",   "item3_2",     always(),                             whiteFilmOver(2), {}},
    {"item3_5",   "item3_3",     always(),                             whiteFilmOver(3), {}},
    {"item3_5",   "item3_4",     always(),                             whiteFilmOver(4), {}},
}};

// Each film set runs makeEscapeItemEvent3, the one row that needs the lit lamp, so the first three
// films give just the dull sound and the fourth lights it. makeEscapeItemEvent9 has neither sound
// nor follow-up: it only changes the picture and the menu stays open. The array size must match
// the rows, because spare ones would have empty names and answer a search for an empty name.
constexpr std::array<ItemEventRow, 7> kItemEvents{{
    {"makeEscapeItemEvent1",  "se_riddle213.mp3", "item3_17b.png",   "makeEscapeItemEvent1a", "Escape1GameSceneMakeEscapeEvent312", false},
    {"makeEscapeItemEvent3",  "se_riddle305.mp3", "item3_16a_2.png", "makeEscapeItemEvent3a", "Escape1GameSceneMakeEscapeEvent319", true},
    {"makeEscapeItemEvent4",  "se_riddle109.mp3", "item3_21b.png",   "makeEscapeItemEvent4a", "Escape1GameSceneMakeEscapeEvent320", false},
    {"makeEscapeItemEvent5a", "se_riddle112.mp3", "item3_21c.png",   "makeEscapeItemEvent5b", "Escape1GameSceneMakeEscapeEvent321", false},
    {"makeEscapeItemEvent6",  "se_riddle135.mp3", "item3_6b.png",    "makeEscapeItemEvent6a", "Escape1GameSceneMakeEscapeEvent325", false},
    {"makeEscapeItemEvent7",  "se_riddle109.mp3", "item3_6c.png",    "makeEscapeItemEvent7a", "Escape1GameSceneMakeEscapeEvent326", false},
    {"makeEscapeItemEvent9",  "",                 "item3_24b.png",   "",                      "",                                   false},
}};

}  // namespace

std::span<const CombinationRule> combinationRules() { return kRules; }

std::span<const ItemEventRow> itemEvents() { return kItemEvents; }

// Compares the whole name, case included, and gives null when no row has it, so callers must test
// the result before reading the row.
const ItemEventRow* findItemEvent(std::string_view name) {
    for (const ItemEventRow& row : kItemEvents)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace inventory
