// The touch rules of wall 1 ("bg3-1.png") and its close-ups, then of wall 2.
#include "room/touch_rules_rows.h"

namespace room {

using rules::kOpenerSound;

// The first row must name its view, since addRows() has no earlier one to continue. A row with ""
// belongs to the nearest named view above it, so a row inserted at the edge of a group, or a named
// row moved away, changes which view its neighbours serve. Tags need to be distinct only within a
// view: 60 and 184 appear under both "bg3-1-7a-3b.png" and "bg3-1-7a-3c.png", and each view keeps
// its own cases for them. Hotspots are tested in the order written, so where two overlap the upper
// one gets the first chance.
std::span<const RuleRow> wall1Rules() {
    // Order decides between cases that hold together. On tag 67 of "bg3-1.png", with event317a
    // false and item3_23 not obtained, item3_20 and event323a together open "bg3-1-8a.png";
    // item3_20 alone opens "bg3-1-8h.png". Swapping those two rows would make the pair
    // unreachable. On tag 180 of "bg3-1-8a.png" the Op::Nothing row is a real hit that ends the
    // search: without it, a tap with item3_23 obtained and event317a and event310b both false, and
    // neither item3_19 nor item3_22 selected, would fall to the last case and show message 326.
    static const RuleRow kRows[] = {
        {"bg3-1.png", 24, always(), {open("bg3-1-1a.png")}},
        {"", 29, always(), {open("bg3-1-2a.png")}},
        {"", 37, always(), {open("bg3-1-3a.png")}},
        {"", 43, always(), {open("bg3-1-4a.png")}},
        {"", 49, always(), {open("bg3-1-5a.png")}},
        {"", 50, when(flag("event318a")), {open("bg3-1-6a.png")}},
        {"", 50, when(obtained("item3_21a")), {open("bg3-1-6c.png")}},
        {"", 50, always(), {open("bg3-1-6b.png")}},
        {"", 52, when(flag("event327a")), {open("bg3-1-7a.png")}},
        {"", 52, always(), {open("bg3-1-7b.png")}},
        {"", 67, when(flag("event317a")), {open("bg3-1-8a.png")}},
        {"", 67, when(obtained("item3_23")), {open("bg3-1-8a.png")}},
        {"", 67, when(obtained("item3_20"), flag("event323a")), {open("bg3-1-8a.png")}},
        {"", 67, when(obtained("item3_20")), {open("bg3-1-8h.png")}},
        {"", 67, when(flag("event323a")), {open("bg3-1-8e.png")}},
        {"", 67, always(), {open("bg3-1-8a.png")}},

        {"bg3-1-1a.png", 25, when(flag("message306Flag")), {message(306), clear("message306Flag")}},
        {"", 25, when(flag("event315a")), {open("bg3-1-1a-1a.png")}},
        {"", 25, always(), {open("bg3-1-1a-1c.png")}},
        {"", 27, when(flag("message306Flag")), {message(306), clear("message306Flag")}},
        {"", 27, when(obtained("item3_1")), {open("bg3-1-1a-2c.png")}},
        {"", 27, always(), {open("bg3-1-1a-2a.png")}},
        {"bg3-1-1a-1a.png", 26, always(), {lock("event315a")}},
        {"bg3-1-1a-2a.png", 28, always(), {sound(kOpenerSound), open("bg3-1-1a-2b.png")}},
        {"bg3-1-1a-2b.png", 195, always(), {gotItem("item3_1", "bg3-1-1a-2c.png")}},

        {"bg3-1-2a.png", 30, when(flag("message307Flag")), {message(307), clear("message307Flag")}},
        {"", 30, when(flag("event315b")), {open("bg3-1-2a-1a.png")}},
        {"", 30, when(obtained("item3_11")), {open("bg3-1-2a-1d.png")}},
        {"", 30, always(), {open("bg3-1-2a-1c.png")}},
        {"", 31, when(flag("message307Flag")), {message(307), clear("message307Flag")}},
        {"", 31, always(), {open("bg3-1-2a-2a.png")}},
        {"bg3-1-2a-1a.png", 34, always(), {lock("event315b")}},
        {"bg3-1-2a-1c.png", 205, always(), {event("makeEscapeEvent315")}},
        {"bg3-1-2a-2a.png", 32, always(), {open("bg3-1-2a-2a-1a.png")}},
        {"", 33, always(), {open("bg3-1-2a-2a-2a.png")}},
        {"bg3-1-2a-2a-2a.png", 174, always(), {message(308)}},

        {"bg3-1-3a.png", 38, when(flag("event315c")), {open("bg3-1-3a-1a.png")}},
        {"", 38, always(), {open("bg3-1-3a-1c.png")}},
        {"", 41, always(), {open("bg3-1-3a-2a.png")}},
        {"bg3-1-3a-1a.png", 39, always(), {lock("event315c")}},
        {"bg3-1-3a-2a.png", 42, always(), {sound(kOpenerSound), open("bg3-1-3a-2b.png")}},

        {"bg3-1-4a.png", 44, when(flag("event315d")), {open("bg3-1-4a-1a.png")}},
        {"", 44, always(), {open("bg3-1-4a-1c.png")}},
        {"", 47, always(), {open("bg3-1-4a-2a.png")}},
        {"bg3-1-4a-1a.png", 45, always(), {lock("event315d")}},
        {"bg3-1-4a-2a.png", 48, always(), {open("bg3-1-4a-2a-1a.png")}},

        {"bg3-1-5a.png", 175, when(flag("message309Flag")), {sound("se_riddle105.mp3"), message(309), clear("message309Flag")}},
        {"", 175, always(), {sound("se_riddle105.mp3"), message(305)}},

        {"bg3-1-6a.png", 51, when(selected("item3_20")), {sound("se_riddle117.mp3"), removeView(), only(Op::SelectionOff), lose("item3_20"), clear("event318a"), show("bg3-1-6b.png")}},
        {"", 51, always(), {sound("se_riddle105.mp3"), message(305)}},
        {"bg3-1-6b.png", 211, always(), {removeView(), event("makeEscapeEvent318")}},

        {"bg3-1-7a.png", 53, always(), {open("bg3-1-7a-1a.png")}},
        {"", 54, always(), {open("bg3-1-7a-2a.png")}},
        {"", 55, when(flag("event307a")), {open("bg3-1-7a-3a.png"), only(Op::DialEntry)}},
        {"", 55, when(obtained("item3_3")), {open("bg3-1-7a-3c.png")}},
        {"", 55, always(), {open("bg3-1-7a-3b.png")}},
        {"", 66, always(), {open("bg3-1-7a-4a.png")}},
        {"bg3-1-7a-1a.png", 177, always(), {message(312)}},
        // The bulb is used up when the opening has formed (event 327's last step), so that a game
        // left in the middle of the event still holds it.
        {"bg3-1-7a-2a.png", 179, when(selected("item3_6c")), {sound("se_riddle111.mp3"), removeView(), picture("bg3-1-7b.png"), event("makeEscapeEvent327")}},
        {"", 179, when(selected("item3_6a")), {message(329)}},
        {"", 179, always(), {message(313)}},

        {"bg3-1-7a-3a.png", 56, always(), {dialLeft(1)}},
        {"", 57, always(), {dialLeft(3)}},
        {"", 58, always(), {dialRight(2)}},
        {"", 59, always(), {dialRight(4)}},

        {"bg3-1-7a-3b.png", 60, when(flag("event316a")), {open("bg3-1-7a-3b-1a.png")}},
        {"", 60, when(obtained("item3_19")), {open("bg3-1-7a-3b-1j.png")}},
        {"", 60, always(), {open("bg3-1-7a-3b-1i.png")}},
        {"", 197, always(), {sound("se_riddle127.mp3"), swapTo("bg3-1-7a-3c.png"), event("makeEscapeEvent308")}},
        {"", 184, always(), {message(322)}},

        {"bg3-1-7a-3b-1a.png", 61, when(selected("item3_8")), {piece("event316Arm")}},
        {"", 61, always(), {event("makeEscapeEvent316")}},
        {"", 62, when(selected("item3_12")), {piece("event316Ear")}},
        {"", 62, when(allPieces()), {only(Op::EventStepZero), event("makeEscapeEvent316a")}},
        {"", 62, always(), {event("makeEscapeEvent316")}},
        {"", 63, when(selected("item3_9")), {piece("event316Eye")}},
        {"", 63, always(), {event("makeEscapeEvent316")}},
        {"", 64, when(selected("item3_10")), {piece("event316Foot")}},
        {"", 64, always(), {event("makeEscapeEvent316")}},
        {"", 65, when(selected("item3_11")), {piece("event316Neck")}},
        {"", 65, always(), {event("makeEscapeEvent316")}},
        {"", 183, always(), {event("makeEscapeEvent316")}},
        {"bg3-1-7a-3b-1i.png", 209, always(), {gotItem("item3_19", "bg3-1-7a-3b-1j.png")}},

        {"bg3-1-7a-3c.png", 60, when(flag("event316a")), {open("bg3-1-7a-3b-1aoff.png")}},
        {"", 60, when(obtained("item3_19")), {open("bg3-1-7a-3b-1j.png")}},
        {"", 60, always(), {open("bg3-1-7a-3b-1i.png")}},
        {"", 184, always(), {message(322)}},
        {"bg3-1-7a-4a.png", 178, always(), {message(312)}},

        // The key and the plate are used up when their events end, so that a game left in the middle
        // of one still holds them.
        {"bg3-1-8a.png", 180, when(selected("item3_19")), {only(Op::SelectionOff), only(Op::EventStepZero), event("makeEscapeEvent317")}},
        {"", 180, when(selected("item3_22")), {removeView(), only(Op::EventStepZero), event("makeEscapeEvent323")}},
        {"", 180, when(flagFalse("event317a"), obtained("item3_23")), {only(Op::Nothing)}},
        {"", 180, when(flag("event310b")), {message(314)}},
        {"", 180, when(flag("event317a"), obtained("item3_23")), {message(314)}},
        {"", 180, when(flag("event317a")), {message(338)}},
        {"", 180, always(), {message(326)}},
        {"bg3-1-8e.png", 210, always(), {gotItem("item3_20", "bg3-1-8f.png")}},
        {"bg3-1-8h.png", 212, always(), {removeView(), event("makeEscapeEvent323d"), show("bg3-1-8a.png")}},

        {"bg3-2.png", 158, always(), {entryWall("bg3-2.png"), only(Op::OpenCabinet)}},
    };
    // The span only points at the array, and the index keeps the address of each row, so kRows has
    // to be static; a local array would leave both dangling. The lock rows for event315a to
    // event315d must match lockTable() in flag, view and tag. Their parent hotspots test the flag
    // first: tag 30 opens "bg3-1-2a-1a.png" while event315b is true, then "bg3-1-2a-1d.png" if
    // item3_11 has been obtained, otherwise "bg3-1-2a-1c.png". The final row, for wall 2, names
    // the entry wall before Op::OpenCabinet, because the cabinet close-up is shared with wall 4.
    return kRows;
}

}  // namespace room
