// The room's seven puzzles that keep a state of their own between taps: four digit counters, the
// twelve-key code, the dial and the figure. Their state lives here under its own names, starts at 0
// with every room scene and is never saved; the room feeds the presses and carries out what a
// success starts. The functions here only decide.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"

namespace room {

struct Mechanisms {
    std::array<int, 3> event309Digits{};
    std::array<int, 4> event328Digits{};
    std::array<int, 4> event313Digits{};
    std::array<int, 3> event330Digits{};
    int event306Pressed = 0;  // the last key pressed, 1..12; 0 after a comparison
    int event306Stage = 0;    // keys of the code matched plus one (1..5); 0 idle
    int event306Presses = 0;  // presses since the keys were last cleared
    int event307Pressed = 0;  // the dial control last tapped, 1..4; 0 after a comparison
    int event307Stage = 0;    // position in the control sequence, 1..7; 0 idle
    bool event316ArmPlaced = false;
    bool event316EarPlaced = false;
    bool event316EyePlaced = false;
    bool event316FootPlaced = false;
    bool event316NeckPlaced = false;

    bool allPiecesPlaced() const;
};

// Digit counters: a press steps the button's digit round its ring; all digits are compared with the
// solution after every press.
struct CounterRow {
    std::string_view event;           // "309": its check step is "makeEscapeEvent309"
    std::string_view solved;          // the escape-event step a success runs
    std::string_view view;
    std::array<int, 4> tags;          // button k has tags[k - 1]; 0 past the last button
    int ring;                         // digits 0 .. ring - 1
    int pictureSet;                   // "riddle" + set + "button" + k + "count" + digit + ".png"
    std::array<int, 4> solution;
    std::span<int> (*digits)(Mechanisms& state);  // its digits in the mechanisms' state
};

std::span<const CounterRow> counterTable();
const CounterRow* findCounter(std::string_view event);
int buttonCount(const CounterRow& counter);
// Steps button `k` (1-based) and returns its new digit.
int pressCounter(Mechanisms& state, const CounterRow& counter, int k);
bool counterSolved(Mechanisms& state, const CounterRow& counter);
// The picture a button shows for a digit other than 0.
std::string counterPicture(const CounterRow& counter, int k, int digit);

// The twelve-key code.
inline constexpr int kFirstKeyTag = 109, kLastKeyTag = 120;  // key K has tag 108 + K
inline constexpr std::array<int, 5> kKeyCode = {2, 7, 9, 8, 3};
inline constexpr int kKeysShownAtMost = 5;                   // presses after which the keys clear
inline constexpr float kKeyCompareDelay = 0.3f;
inline constexpr std::string_view kKeyCodeSolved = "makeEscapeEvent306a solved";  // the step a success runs

enum class KeyResult { Advanced, Completed, Missed };
struct KeyCompare {
    KeyResult result;
    bool clearKeys;  // the keys shown go dark again
};
// A key press: the latest key, counted, and the code started at stage 1.
void pressKey(Mechanisms& state, int key);
// The comparison 0.3 s after a press, with the latest key.
KeyCompare compareKey(Mechanisms& state);

// The dial: eight pictures 45 degrees apart; its four controls turn with it.
inline constexpr std::array<std::string_view, 8> kDialPictures = {
    "bg3-1-7a-3a.png", "bg3-1-7a-3a45.png", "bg3-1-7a-3a90.png", "bg3-1-7a-3a135.png",
    "bg3-1-7a-3a180.png", "bg3-1-7a-3a225.png", "bg3-1-7a-3a270.png", "bg3-1-7a-3a315.png",
};
inline constexpr std::array<int, 4> kDialControlTags = {56, 57, 58, 59};
inline constexpr std::array<int, 7> kDialSequence = {3, 2, 1, 3, 4, 4, 2};
inline constexpr std::string_view kDialSolved = "makeEscapeEvent307Check solved";  // the step a success runs

// The index of the dial picture `view` (0 for 0 degrees); -1 when it is none.
int dialIndex(std::string_view view);
// The picture after a turn: left is 45 degrees less, right 45 more.
int dialTurn(int index, bool left);
// Where control `tag` sits on dial picture `index`, as fractions of the window.
eng::Vec2 dialControlPlace(int index, int tag);

enum class DialResult { Advanced, Completed, Reset, Unchanged };
// The check after a turn that left the dial on picture `index`.
DialResult checkDial(Mechanisms& state, int index);

// The figure's five pieces.
struct PieceRow {
    std::string_view place;
    int tag;
    std::string_view picture;
    std::string_view item;
    std::string_view saveFlag;
    bool Mechanisms::*placed;
};
std::span<const PieceRow> pieceTable();
const PieceRow* findPiece(std::string_view saveFlag);

}  // namespace room
