// The item menu's combinations: with one item enlarged and another selected, a tap on the enlarged
// picture runs every rule whose condition holds, in order. Rules and item events are data; the item
// menu reads them with one interpreter (MenuGame2Layer::applyCombinationRules).
#pragma once

#include <span>
#include <string_view>

#include "room/room_condition.h"

namespace inventory {

enum class Verb {
    Nothing,
    OpenPuzzle,  // push close-up puzzle scene `number` (1..4)
    ItemEvent,   // run the item event `event`
    SetFilm,     // set the film `name` into the lamp, drop the selection, then run `event`
    Reselect,    // make `name` the selected item, then run `event`
    WhiteFilm,   // write `number` to "item3_5No" and push puzzle scene 4
};

struct CombinationAction {
    Verb verb = Verb::Nothing;
    std::string_view name;
    std::string_view event;
    int number = 0;
};

constexpr CombinationAction openPuzzle(int scene) { return {Verb::OpenPuzzle, {}, {}, scene}; }
constexpr CombinationAction itemEvent(std::string_view event) { return {Verb::ItemEvent, {}, event, 0}; }
constexpr CombinationAction setFilm(std::string_view saveKey) {
    return {Verb::SetFilm, saveKey, "makeEscapeItemEvent3", 0};
}
constexpr CombinationAction reselect(std::string_view item, std::string_view event) {
    return {Verb::Reselect, item, event, 0};
}
constexpr CombinationAction whiteFilmOver(int film) { return {Verb::WhiteFilm, {}, {}, film}; }

// `when` is what must hold beyond the selected and enlarged items, in the room's language.
struct CombinationRule {
    std::string_view selected;  // item name; empty: whatever is selected (or nothing)
    std::string_view enlarged;  // item name of the item last enlarged
    room::When when;
    CombinationAction then;
    CombinationAction otherwise;  // when the items match but the condition does not hold
};

// The combination rules in the order they are tested: sixteen, and one more before the films: a lamp
// that holds all four films but was never lit (the game was left during the second its lit picture
// showed) lights on a tap, so that it is not lost.
std::span<const CombinationRule> combinationRules();

// An item event shows its result in the enlarged picture and, when it has a follow-up, closes the
// menu one second later and asks the room for its escape event.
struct ItemEventRow {
    std::string_view name;          // "makeEscapeItemEvent1"
    std::string_view sound;         // empty: silent
    std::string_view picture;
    std::string_view followUp;      // the delayed step's name; empty: nothing follows
    std::string_view notification;  // posted by the follow-up after the menu closed
    bool needsLitLamp;              // only with all four films set; otherwise just a dull sound
};

std::span<const ItemEventRow> itemEvents();
const ItemEventRow* findItemEvent(std::string_view name);

inline constexpr std::string_view kLampIncompleteSound = "se_riddle135.mp3";
inline constexpr const char* kWhiteFilmKey = "item3_5No";
inline constexpr int kWhiteFilmPuzzle = 4;

}  // namespace inventory
