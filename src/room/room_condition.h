// The one language of the game's conditions: what a touch rule, an event step, the cabinet's choice
// or an item combination of the item menu tests before it acts. A condition reads the save store
// (each key with its own default), the selected item, the figure's pieces, the wall a shared
// close-up was entered from and the films in the lamp.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace room {

enum class Fact {
    Always,
    FlagTrue,       // the save key reads true (event flags default false, message flags true)
    FlagFalse,
    Obtained,       // the item named by the key has entered the inventory at some time
    NotObtained,
    Selected,       // the item named by the key is in hand ("selectItem")
    AllPieces,      // all five pieces of the figure are in place (in this scene)
    NotAllPieces,
    EntryWallIs,    // the shared close-up was entered from the wall named by the key
    FilmOutOfLamp,  // the film of the save key is not in the lamp (as the item menu knows it)
    LampLit,        // all four films are in the lamp (as the item menu knows it)
};

struct Condition {
    Fact fact = Fact::Always;
    std::string_view key;
};

// Every one of its conditions holds (unused ones are Always).
struct When {
    std::array<Condition, 3> all{};
};

// What conditions read, supplied by the room (or a test).
class RoomFacts {
public:
    virtual ~RoomFacts() = default;
    virtual bool flag(std::string_view key) const = 0;  // with the key's own default
    virtual std::string selectedItem() const = 0;
    virtual bool allPiecesPlaced() const = 0;
    virtual std::string_view closeUpEntryWall() const = 0;
    // The lamp's films, which only the item menu holds: elsewhere none is in the lamp.
    virtual bool filmInLamp(std::string_view saveKey) const { return false; }
    virtual bool lampLit() const { return false; }
};

bool holds(const Condition& condition, const RoomFacts& facts);
bool holds(const When& when, const RoomFacts& facts);

// The default a reader passes for a bool save key: true for the one-time message flags
// ("message304Flag" ...), which stay true until their page has been shown; false for every other.
bool flagDefault(std::string_view key);

constexpr When always() { return {}; }
constexpr When when(Condition a, Condition b = {}, Condition c = {}) { return {{a, b, c}}; }
constexpr Condition flag(std::string_view key) { return {Fact::FlagTrue, key}; }
constexpr Condition flagFalse(std::string_view key) { return {Fact::FlagFalse, key}; }
constexpr Condition obtained(std::string_view item) { return {Fact::Obtained, item}; }
constexpr Condition notObtained(std::string_view item) { return {Fact::NotObtained, item}; }
constexpr Condition selected(std::string_view item) { return {Fact::Selected, item}; }
constexpr Condition allPieces() { return {Fact::AllPieces, {}}; }
constexpr Condition notAllPieces() { return {Fact::NotAllPieces, {}}; }
constexpr Condition entryWallIs(std::string_view wall) { return {Fact::EntryWallIs, wall}; }
constexpr Condition filmOutOfLamp(std::string_view saveKey) { return {Fact::FilmOutOfLamp, saveKey}; }
constexpr Condition lampLit() { return {Fact::LampLit, {}}; }

}  // namespace room
