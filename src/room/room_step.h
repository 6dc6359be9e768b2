// The small vocabulary of what the room does: every touch rule, escape-event step and mechanism
// success is a list of these steps, carried out in order by the room (Escape1GameScene::runStep).
#pragma once

#include <initializer_list>
#include <string_view>

#include "room/room_condition.h"

namespace room {

enum class Op {
    Nothing,
    Sound,         // play effect `name` once
    // Open: remover of the current view; back arrow in place of the side arrows; its builder; picture
    // `name`. The builder runs before the picture changes, as on every way into a view (the arrows
    // do the same), so that currentBackground changes last; nothing a builder does reads the picture.
    Open,
    SwapTo,        // remover of the current view; picture `name`; its builder (arrows unchanged)
    Remove,        // remover of the current view
    RemoveOf,      // remover of view `name`
    Show,          // picture `name` (the current view from now on) and its builder
    ShowEither,    // Show `name` when `choice` holds, else Show `other`
    Picture,       // picture `name` as the current view, no builder
    Build,         // builder of view `name`
    ArrowsToCloseUp,  // side arrows off, back arrow on, not a wall view
    Lose,          // item `name` leaves the inventory (its obtained flag stays)
    Add,           // item `name` enters the inventory
    Give,          // Add, the got-item layer, and the item's got-item notification
    Change,        // held item `name` becomes its successor
    Message,       // story page `number`
    Clear,         // save flag `name` = false
    Set,           // save flag `name` = true
    SelectionOff,  // the selection frame hides; nothing is in hand
    ButtonsOff,    // menu buttons, arrows and icon advertisement hidden
    TouchOff,
    TouchOn,
    LockOut,       // SelectionOff, ButtonsOff, TouchOff
    GiveBack,      // TouchOn, then Returning
    Returning,     // menu buttons, arrows and icon advertisement back
    ItemFrame,     // shows the got-item layer (made at its first use)
    ItemPicture,   // the got-item notification of item `name`, which puts its picture up
    Event,         // runs the escape-event step `name` now
    StopMusic,     // stops the background music and releases it
    MusicOnce,     // background music `name`, not looped
    MusicLoop,     // background music `name`, looped
    Log,           // debug log line `name`
    EventStepZero,   // eventStep = 0
    EventStepStart,  // eventStep = 1 if it is 0
    EntryWall,     // closeUpEntryWall = `name`
    OpenCabinet,   // Open the shared cabinet close-up that the cabinet rule chooses
    Lock,          // the lock of event flag `name` (the lock table says what opens and refuses)
    GotItem,       // remover; Add `name`; ItemFrame; its notification; Show `other`
    Counter,       // button `number` of the counter of event `name` ("309")
    Key,           // key `number` (1..12) of the key code
    DialLeft,      // control `number` (1..4) turns the dial left (makeEscapeEvent307Left)
    DialRight,     // control `number` (1..4) turns the dial right (makeEscapeEvent307Right)
    DialEntry,     // the dial's controls at the unturned places; the sequence starts again
    Piece,         // the figure's piece of save flag `name` is placed with its item
    WayOut,        // leaves the room for the closing story
};

struct Step {
    Op op = Op::Nothing;
    std::string_view name;
    std::string_view other;
    int number = 0;
    When guard;   // the step runs only when this holds
    When choice;  // ShowEither: `name` when this holds, else `other`
};

// A row's list of steps, as written in its table. The tables are constants, aggregate-initialised
// (a constructor would leave the list dangling), so a list lasts as long as the program and the
// browser's download carries no code that builds it.
using Steps = std::initializer_list<Step>;

constexpr Step step(Op op, std::string_view name = {}, int number = 0) {
    Step s;
    s.op = op;
    s.name = name;
    s.number = number;
    return s;
}
constexpr Step sound(std::string_view file) { return step(Op::Sound, file); }
constexpr Step open(std::string_view view) { return step(Op::Open, view); }
constexpr Step swapTo(std::string_view view) { return step(Op::SwapTo, view); }
constexpr Step removeView() { return step(Op::Remove); }
constexpr Step removeOf(std::string_view view) { return step(Op::RemoveOf, view); }
constexpr Step show(std::string_view view) { return step(Op::Show, view); }
constexpr Step showEither(When choice, std::string_view view, std::string_view otherwise) {
    Step s = step(Op::ShowEither, view);
    s.other = otherwise;
    s.choice = choice;
    return s;
}
// `s`, run only when `guard` holds.
constexpr Step guarded(When guard, Step s) {
    s.guard = guard;
    return s;
}
constexpr Step picture(std::string_view view) { return step(Op::Picture, view); }
constexpr Step build(std::string_view view) { return step(Op::Build, view); }
constexpr Step lose(std::string_view item) { return step(Op::Lose, item); }
constexpr Step add(std::string_view item) { return step(Op::Add, item); }
constexpr Step give(std::string_view item) { return step(Op::Give, item); }
constexpr Step change(std::string_view item) { return step(Op::Change, item); }
constexpr Step message(int page) { return step(Op::Message, {}, page); }
constexpr Step clear(std::string_view key) { return step(Op::Clear, key); }
constexpr Step set(std::string_view key) { return step(Op::Set, key); }
constexpr Step itemPicture(std::string_view item) { return step(Op::ItemPicture, item); }
constexpr Step event(std::string_view name) { return step(Op::Event, name); }
constexpr Step musicOnce(std::string_view file) { return step(Op::MusicOnce, file); }
constexpr Step musicLoop(std::string_view file) { return step(Op::MusicLoop, file); }
constexpr Step logLine(std::string_view text) { return step(Op::Log, text); }
constexpr Step entryWall(std::string_view wall) { return step(Op::EntryWall, wall); }
constexpr Step lock(std::string_view eventFlag) { return step(Op::Lock, eventFlag); }
constexpr Step gotItem(std::string_view item, std::string_view then) {
    Step s = step(Op::GotItem, item);
    s.other = then;
    return s;
}
constexpr Step counter(std::string_view eventNumber, int button) { return step(Op::Counter, eventNumber, button); }
constexpr Step key(int number) { return step(Op::Key, {}, number); }
constexpr Step dialLeft(int control) { return step(Op::DialLeft, {}, control); }
constexpr Step dialRight(int control) { return step(Op::DialRight, {}, control); }
constexpr Step piece(std::string_view saveFlag) { return step(Op::Piece, saveFlag); }
constexpr Step only(Op op) { return step(op); }

}  // namespace room
