// The touch rules of wall 4 ("bg3-4a.png", and "bg3-4b.png" once the opening has formed), the
// cabinet close-ups shared with wall 2, and the opening behind wall 4 with the way out.
#include "room/touch_rules_rows.h"

namespace room {

using rules::kOpenerSound;

// Rows for one tag run from the narrowest condition down to always(), so they are meant to be read
// from the top with the first fitting row taken; an always() row moved up would hide those below
// it. Tag 148 shows this: with item3_17 obtained it opens "bg3-4-5b.png" whatever event310b holds;
// without the item, event310b false opens "bg3-4-5a.png" and event310b true falls through to
// "bg3-4-5b.png". A tag can also run out of rows: 149 on "bg3-4-5a.png" has none that fits once
// event313a is false.
std::span<const RuleRow> wall4Rules() {
    // A message flag is cleared in the row that tests it, so the message comes once and the next
    // tap reaches the rows below. Tags 125 and 128 share message318Flag, so whichever is tapped
    // first uses it up for both; 143 and 146 do the same with message315Flag. While event327a is
    // false, tags 136, 142 and 154 lead to "bg3-5d.png", where 165, 166 and 167 open the same
    // three close-ups that those tags open directly once it is true. A target changed in one place
    // must be changed in the other too.
    static const RuleRow kRows[] = {
        {"bg3-4a.png", 124, always(), {open("bg3-4-1a.png")}},
        {"", 130, always(), {open("bg3-4-2a.png")}},
        {"", 136, when(flag("event327a")), {open("bg3-4-3a.png")}},
        {"", 136, always(), {open("bg3-5d.png")}},
        {"", 142, when(flag("event327a")), {open("bg3-4-4a.png")}},
        {"", 142, always(), {open("bg3-5d.png")}},
        // The wooden box can be taken only once it has fallen (event 310), and only once.
        {"", 148, when(obtained("item3_17")), {open("bg3-4-5b.png")}},
        {"", 148, when(flagFalse("event310b")), {open("bg3-4-5a.png")}},
        {"", 148, always(), {open("bg3-4-5b.png")}},
        {"", 154, when(flag("event327a")), {open("bg3-4-6a.png")}},
        {"", 154, always(), {open("bg3-5d.png")}},
        {"", 156, always(), {only(Op::OpenCabinet)}},

        {"bg3-4-1a.png", 125, when(flag("message318Flag")), {message(318), clear("message318Flag")}},
        {"", 125, when(flag("event315i")), {open("bg3-4-1a-1a.png")}},
        {"", 125, always(), {open("bg3-4-1a-1c.png")}},
        {"", 128, when(flag("message318Flag")), {message(318), clear("message318Flag")}},
        {"", 128, always(), {open("bg3-4-1a-2a.png")}},
        {"bg3-4-1a-1a.png", 126, always(), {lock("event315i")}},
        {"bg3-4-1a-2a.png", 129, always(), {sound(kOpenerSound), open("bg3-4-1a-2b.png")}},

        {"bg3-4-2a.png", 131, when(flag("event315j")), {open("bg3-4-2a-1a.png")}},
        {"", 131, always(), {open("bg3-4-2a-1c.png")}},
        {"", 134, always(), {open("bg3-4-2a-2a.png")}},
        {"bg3-4-2a-1a.png", 132, always(), {lock("event315j")}},
        {"bg3-4-2a-2a.png", 135, when(flag("event310b"), obtained("item3_25a")), {open("bg3-4-2a-2a-1b.png")}},
        {"", 135, when(flag("event310b")), {open("bg3-4-2a-2a-1a.png")}},
        // The picture book stays to be taken after the box has fallen: it holds the only clue to the
        // counter behind the picture frame, so a player who let the box fall first must still find it.
        {"", 135, when(notObtained("item3_25a")), {open("bg3-4-2a-2a-1a.png")}},
        {"", 135, when(flag("event324aIsOpen")), {open("bg3-4-2a-2a-1c.png")}},
        {"", 135, always(), {open("bg3-4-2a-2a-1b.png")}},
        {"bg3-4-2a-2a-1a.png", 214, always(), {sound("se_riddle111.mp3"), open("bg3-4-2a-2a-1b.png"), event("makeEscapeEvent305")}},

        {"bg3-4-3a.png", 137, when(flag("event315k")), {open("bg3-4-3a-1a.png")}},
        {"", 137, always(), {open("bg3-4-3a-1c.png")}},
        {"", 140, when(obtained("item3_6a")), {open("bg3-4-3a-2c.png")}},
        {"", 140, always(), {open("bg3-4-3a-2a.png")}},
        {"bg3-4-3a-1a.png", 138, always(), {lock("event315k")}},
        {"bg3-4-3a-2a.png", 141, always(), {sound(kOpenerSound), open("bg3-4-3a-2b.png")}},
        {"bg3-4-3a-2b.png", 200, always(), {gotItem("item3_6a", "bg3-4-3a-2c.png")}},

        {"bg3-4-4a.png", 143, when(flag("message315Flag")), {message(315), clear("message315Flag")}},
        {"", 143, when(flag("event315l")), {open("bg3-4-4a-1a.png")}},
        {"", 143, always(), {open("bg3-4-4a-1c.png")}},
        {"", 146, when(flag("message315Flag")), {message(315), clear("message315Flag")}},
        {"", 146, always(), {open("bg3-4-4a-2a.png")}},
        {"bg3-4-4a-1a.png", 144, always(), {lock("event315l")}},
        {"bg3-4-4a-2a.png", 147, when(flag("event310b")), {open("bg3-4-4a-2a-1a.png")}},
        {"", 147, when(flag("event327a")), {open("bg3-4-4a-2a-1a.png")}},
        {"", 147, when(flag("event324aIsOpen")), {open("bg3-4-4a-2a-1b.png")}},
        {"", 147, always(), {open("bg3-4-4a-2a-1c.png")}},
        {"bg3-4-4a-2a-1b.png", 193, always(), {message(337)}},
        {"bg3-4-4a-2a-1c.png", 191, always(), {message(336)}},

        {"bg3-4-5a.png", 149, when(flag("event313a")), {open("bg3-4-5a-1a.png")}},
        {"", 181, when(obtained("item3_18")), {open("bg3-4-5e.png")}},
        {"", 181, when(flagFalse("event313a")), {open("bg3-4-5d.png")}},
        {"", 181, always(), {sound("se_riddle105.mp3"), message(317)}},
        {"", 207, always(), {swapTo("bg3-4-5b.png"), sound("se_riddle111.mp3"), event("makeEscapeEvent310a")}},
        {"bg3-4-5b.png", 149, when(flag("event313a")), {open("bg3-4-5a-1a.png")}},
        {"", 181, when(obtained("item3_18")), {sound("se_riddle117.mp3"), open("bg3-4-5e.png")}},
        {"", 181, when(flagFalse("event313a")), {sound("se_riddle117.mp3"), open("bg3-4-5d.png")}},
        {"", 181, always(), {sound("se_riddle105.mp3"), message(317)}},
        {"bg3-4-5a-1a.png", 150, always(), {counter("313", 1)}},
        {"", 151, always(), {counter("313", 2)}},
        {"", 152, always(), {counter("313", 3)}},
        {"", 153, always(), {counter("313", 4)}},
        {"bg3-4-5d.png", 208, always(), {event("makeEscapeEvent314")}},
        {"bg3-4-5e.png", 170, always(), {message(300)}},
        {"bg3-4-6a.png", 155, always(), {sound("se_riddle117.mp3"), open("bg3-4-6b.png")}},
        {"bg3-4-6b.png", 189, always(), {sound("se_riddle105.mp3"), message(333)}},

        {"bg3-4-7a.png", 172, always(), {message(302)}},
        {"", 173, when(selected("item3_13")), {sound("se_riddle128.mp3"), removeView(), only(Op::SelectionOff), lose("item3_13"), show("bg3-4-7b.png"), clear("event310a")}},
        {"", 173, always(), {message(303)}},
        {"bg3-4-7b.png", 172, always(), {message(302)}},
        {"", 157, always(), {removeView(), event("makeEscapeEvent310")}},
        {"bg3-4-7g.png", 185, when(flag("message323Flag")), {message(323), clear("message323Flag")}},
        {"", 185, always(), {message(324)}},
        {"", 206, always(), {sound("se_riddle111.mp3"), removeView(), event("makeEscapeEvent311")}},
        {"bg3-4-7h.png", 185, when(flag("message323Flag")), {message(323), clear("message323Flag")}},
        {"", 185, always(), {message(324)}},
        {"bg3-4-7i.png", 173, always(), {removeView(), event("makeEscapeEvent324")}},
        {"bg3-4-7n.png", 173, always(), {removeView(), event("makeEscapeEvent324a")}},

        {"bg3-5d.png", 159, when(flag("event330a")), {open("bg3-5-1a.png")}},
        {"", 159, always(), {open("bg3-5-1d.png")}},
        {"", 164, when(flag("event324aIsOpen")), {open("bg3-5-2a.png")}},
        {"", 164, always(), {open("bg3-5-2b.png")}},
        {"", 165, always(), {open("bg3-4-3a.png")}},
        {"", 166, always(), {open("bg3-4-4a.png")}},
        {"", 167, always(), {open("bg3-4-6a.png")}},
        {"bg3-5-1a.png", 160, always(), {open("bg3-5-1a-1a.png")}},
        {"", 186, always(), {sound("se_riddle124.mp3"), message(330), only(Op::Returning)}},
        {"bg3-5-1a-1a.png", 161, always(), {counter("330", 1)}},
        {"", 162, always(), {counter("330", 2)}},
        {"", 163, always(), {counter("330", 3)}},
        {"", 187, always(), {message(331), only(Op::Returning)}},
        {"bg3-5-1d.png", 215, always(), {only(Op::WayOut)}},
        {"bg3-5-2a.png", 192, always(), {message(337)}},
        {"bg3-5-2b.png", 190, always(), {message(335)}},
    };
    // The array is a local static, built on the first call and kept until the program ends, so the
    // span stays valid after the return. Its length comes from the array, so a new row needs no
    // count changed. A row must stand with the rows of its own view, since a tag alone does not
    // pick a rule: 173 has different actions under "bg3-4-7a.png", "bg3-4-7i.png" and
    // "bg3-4-7n.png", and 181 plays se_riddle117.mp3 on its way to "bg3-4-5e.png" from
    // "bg3-4-5b.png" but not from "bg3-4-5a.png".
    return kRows;
}

}  // namespace room
