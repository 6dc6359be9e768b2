/*
 * Holds the rules of the room's puzzles: counters, key code, dial and figure. Constant tables
 * describe them, while the changing values live in the Mechanisms object that callers pass in. A
 * press function records input and a separate check compares it with the solution, so the press
 * must come first. The checks report a result and leave pictures and events to the caller.
 */
#include "room/mechanisms.h"

#include <algorithm>
#include <string>

namespace room {
namespace {

// Tag 0 marks an unused fourth button. Solution digits must stay below the ring size, the first
// number after the tags: 309 has ring 4 and solution 0, 1, 2, so from all zeros button 2 needs one
// press and button 3 two.
constexpr CounterRow kCounters[] = {
    {"309", "makeEscapeEvent309 solved", "bg3-3-2a-3a-1a.png", {77, 78, 79, 0}, 4, 2, {0, 1, 2, 0}, [](Mechanisms& m) -> std::span<int> { return m.event309Digits; }},
    {"328", "makeEscapeEvent328 solved", "bg3-3-6a-1a.png", {103, 104, 105, 106}, 10, 5, {2, 1, 3, 1}, [](Mechanisms& m) -> std::span<int> { return m.event328Digits; }},
    {"313", "makeEscapeEvent313 solved", "bg3-4-5a-1a.png", {150, 151, 152, 153}, 15, 3, {12, 14, 14, 13}, [](Mechanisms& m) -> std::span<int> { return m.event313Digits; }},
    {"330", "makeEscapeEvent330 solved", "bg3-5-1a-1a.png", {161, 162, 163, 0}, 10, 6, {0, 1, 7, 0}, [](Mechanisms& m) -> std::span<int> { return m.event330Digits; }},
};

// Two sets of four places: the controls sit on the square at 0, 90, 180 and 270 degrees, on the
// diamond at the angles between.
struct Place {
    float x, y;
};
// kDialLayouts refers to these places by position, so reordering them moves the controls.
constexpr std::array<Place, 4> kSquare = {{{0.3f, 0.9f}, {0.3f, 0.3f}, {0.7f, 0.9f}, {0.7f, 0.3f}}};
constexpr std::array<Place, 4> kDiamond = {{{0.5f, 0.9f}, {0.26f, 0.6f}, {0.74f, 0.6f}, {0.5f, 0.2f}}};

// For each picture, the control at each place, in the order of the places.
constexpr std::array<std::array<int, 4>, 8> kDialLayouts = {{
    {56, 57, 58, 59},  // 0
    {56, 57, 58, 59},  // 45
    {57, 59, 56, 58},  // 90
    {57, 59, 56, 58},  // 135
    {59, 58, 57, 56},  // 180
    {59, 58, 57, 56},  // 225
    {58, 56, 59, 57},  // 270
    {58, 56, 59, 57},  // 315
}};

// A row added here also becomes a condition of allPiecesPlaced.
const PieceRow kPieces[] = {
    {"arm", 61, "bg3-1-7a-3b-1aArm.png", "item3_8", "event316Arm", &Mechanisms::event316ArmPlaced},
    {"ear", 62, "bg3-1-7a-3b-1aEar.png", "item3_12", "event316Ear", &Mechanisms::event316EarPlaced},
    {"eye", 63, "bg3-1-7a-3b-1aEye.png", "item3_9", "event316Eye", &Mechanisms::event316EyePlaced},
    {"foot", 64, "bg3-1-7a-3b-1aFoot.png", "item3_10", "event316Foot", &Mechanisms::event316FootPlaced},
    {"neck", 65, "bg3-1-7a-3b-1aNeck.png", "item3_11", "event316Neck", &Mechanisms::event316NeckPlaced},
};

}  // namespace

bool Mechanisms::allPiecesPlaced() const {
    return std::ranges::all_of(kPieces, [this](const PieceRow& piece) { return this->*piece.placed; });
}

std::span<const CounterRow> counterTable() { return kCounters; }

const CounterRow* findCounter(std::string_view event) {
    auto it = std::ranges::find(kCounters, event, &CounterRow::event);
    return it == std::end(kCounters) ? nullptr : &*it;
}

int buttonCount(const CounterRow& counter) {
    return static_cast<int>(std::ranges::count_if(counter.tags, [](int tag) { return tag != 0; }));
}

// `k` counts from 1. With ring 4 a digit of 3 wraps to 0; an invalid `k` also returns 0, but
// changes nothing.
int pressCounter(Mechanisms& state, const CounterRow& counter, int k) {
    std::span<int> digits = counter.digits(state);
    if (k < 1 || k > static_cast<int>(digits.size())) return 0;
    int& digit = digits[k - 1];
    digit = (digit + 1) % counter.ring;
    return digit;
}

bool counterSolved(Mechanisms& state, const CounterRow& counter) {
    std::span<int> digits = counter.digits(state);
    for (size_t i = 0; i < digits.size(); ++i)
        if (digits[i] != counter.solution[i]) return false;
    return true;
}

// Set 2, button 3, digit 1 gives "riddle2button3count1.png".
std::string counterPicture(const CounterRow& counter, int k, int digit) {
    return "riddle" + std::to_string(counter.pictureSet) + "button" + std::to_string(k) + "count" +
           std::to_string(digit) + ".png";
}

// Only the latest key is kept, though each press is counted.
void pressKey(Mechanisms& state, int key) {
    state.event306Pressed = key;
    ++state.event306Presses;
    if (state.event306Stage == 0) state.event306Stage = 1;
}

// A wrong key keeps the stage already reached; only completing the code returns it to 0.
KeyCompare compareKey(Mechanisms& state) {
    KeyResult result = KeyResult::Missed;
    const int stage = state.event306Stage;
    const bool match = stage >= 1 && stage <= static_cast<int>(kKeyCode.size()) &&
                       state.event306Pressed == kKeyCode[stage - 1];
    state.event306Pressed = 0;
    if (match && stage < static_cast<int>(kKeyCode.size())) {
        ++state.event306Stage;
        result = KeyResult::Advanced;
    } else if (match) {
        state.event306Stage = 0;
        state.event306Presses = 0;
        result = KeyResult::Completed;
    }
    // Missed keys count too, so the shown keys can be cleared while the stage stays.
    const bool clearKeys = state.event306Presses >= kKeysShownAtMost;
    if (clearKeys) state.event306Presses = 0;
    return {result, clearKeys};
}

int dialIndex(std::string_view view) {
    auto it = std::ranges::find(kDialPictures, view);
    return it == kDialPictures.end() ? -1 : static_cast<int>(it - kDialPictures.begin());
}

// Adding `count` keeps a left turn from 0 positive: with eight pictures, (-1 % 8 + 8) % 8 = 7.
int dialTurn(int index, bool left) {
    const int count = static_cast<int>(kDialPictures.size());
    return ((index + (left ? -1 : 1)) % count + count) % count;
}

// Even indexes use the square, odd ones the diamond. Index 3 with tag 56 finds position 2, so
// (0.74, 0.6). An unknown index counts as 0, an unknown tag takes the first place.
eng::Vec2 dialControlPlace(int index, int tag) {
    if (index < 0 || index >= static_cast<int>(kDialLayouts.size())) index = 0;
    const std::array<int, 4>& layout = kDialLayouts[index];
    const std::array<Place, 4>& places = index % 2 == 0 ? kSquare : kDiamond;
    auto it = std::ranges::find(layout, tag);
    const Place& place = places[it == layout.end() ? 0 : static_cast<size_t>(it - layout.begin())];
    return eng::Vec2(place.x, place.y);
}

// The match is tested before the index, so a correct control advances even at index 0.
DialResult checkDial(Mechanisms& state, int index) {
    const int stage = state.event307Stage;
    const bool match = stage >= 1 && stage <= static_cast<int>(kDialSequence.size()) &&
                       state.event307Pressed == kDialSequence[stage - 1];
    if (match && stage < static_cast<int>(kDialSequence.size())) {
        state.event307Pressed = 0;
        ++state.event307Stage;
        return DialResult::Advanced;
    }
    if (match) {
        state.event307Pressed = 0;
        state.event307Stage = 0;
        return DialResult::Completed;
    }
    // Without a match, only the dial's return to index 0 drops the progress; elsewhere the pressed
    // control and stage stay.
    if (index != 0) return DialResult::Unchanged;
    state.event307Pressed = 0;
    state.event307Stage = 0;
    return DialResult::Reset;
}

std::span<const PieceRow> pieceTable() { return kPieces; }

const PieceRow* findPiece(std::string_view saveFlag) {
    auto it = std::ranges::find(kPieces, saveFlag, &PieceRow::saveFlag);
    return it == std::end(kPieces) ? nullptr : &*it;
}

}  // namespace room
