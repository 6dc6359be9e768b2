// The touch rules of wall 3 ("bg3-3.png") and its close-ups.
#include "room/touch_rules_rows.h"

namespace room {

using rules::kOpenerSound;

// One message flag can guard several hotspots. Tags 76, 83 and 85 of "bg3-3-2a.png" share
// message304Flag: whichever is tapped first shows page 304 and clears it, and from then on the
// three go straight to their close-ups. Tags 94 and 97 share message316Flag in the same way. The
// message case must stay first in each group, or the page would be passed over in favour of a
// later case that also holds. A hotspot added to such a view needs its own message row if it is to
// wait for the page too.
std::span<const RuleRow> wall3Rules() {
    // The steps of one view change which case another view picks. Using item3_7 on tag 100 of
    // "bg3-3-5a.png" clears event304a; from then on tag 99 of the wall skips its first case and
    // opens "bg3-3-5b.png", or "bg3-3-5c.png" once item3_10 has been obtained. Tag 108 has the
    // same three cases under "bg3-3-7a.png" and "bg3-3-7b.png", because rules are looked up by
    // view and are not inherited, so a change to one set usually belongs in the other. Tag 196
    // exists only in the first, so after the swap it can no longer be hit.
    static const RuleRow kRows[] = {
        {"bg3-3.png", 68, always(), {open("bg3-3-1a.png")}},
        {"", 74, always(), {open("bg3-3-2a.png")}},
        {"", 87, always(), {open("bg3-3-3a.png")}},
        {"", 93, always(), {open("bg3-3-4a.png")}},
        {"", 99, when(flag("event304a")), {open("bg3-3-5a.png")}},
        {"", 99, when(obtained("item3_10")), {open("bg3-3-5c.png")}},
        {"", 99, always(), {open("bg3-3-5b.png")}},
        {"", 101, always(), {open("bg3-3-6a.png")}},
        {"", 107, when(obtained("item3_2")), {open("bg3-3-7b.png")}},
        {"", 107, always(), {open("bg3-3-7a.png")}},
        {"", 121, always(), {open("bg3-3-8a.png")}},

        {"bg3-3-1a.png", 69, when(flag("event315e")), {open("bg3-3-1a-1a.png")}},
        {"", 69, always(), {open("bg3-3-1a-1c.png")}},
        {"", 72, always(), {open("bg3-3-1a-2a.png")}},
        {"bg3-3-1a-1a.png", 70, always(), {lock("event315e")}},
        {"bg3-3-1a-2a.png", 73, always(), {sound(kOpenerSound), open("bg3-3-1a-2b.png")}},

        {"bg3-3-2a.png", 76, when(flag("message304Flag")), {message(304), clear("message304Flag")}},
        {"", 76, when(flag("event315f")), {open("bg3-3-2a-1a.png")}},
        {"", 76, when(obtained("item3_4")), {open("bg3-3-2a-1d.png")}},
        {"", 76, always(), {open("bg3-3-2a-1c.png")}},
        {"", 83, when(flag("message304Flag")), {message(304), clear("message304Flag")}},
        {"", 83, always(), {open("bg3-3-2a-2a.png")}},
        {"", 85, when(flag("message304Flag")), {message(304), clear("message304Flag")}},
        {"", 85, when(obtained("item3_13")), {open("bg3-3-2a-3c.png")}},
        {"", 85, always(), {open("bg3-3-2a-3a.png")}},
        {"bg3-3-2a-1a.png", 80, always(), {lock("event315f")}},
        {"bg3-3-2a-1c.png", 198, always(), {event("makeEscapeEvent315b")}},
        {"bg3-3-2a-2a.png", 84, always(), {open("bg3-3-2a-2a-1a.png")}},
        {"bg3-3-2a-3a.png", 86, always(), {open("bg3-3-2a-3a-1a.png")}},
        {"bg3-3-2a-3a-1a.png", 77, always(), {counter("309", 1)}},
        {"", 78, always(), {counter("309", 2)}},
        {"", 79, always(), {counter("309", 3)}},

        {"bg3-3-3a.png", 88, when(flag("event315g")), {open("bg3-3-3a-1a.png")}},
        {"", 88, always(), {open("bg3-3-3a-1c.png")}},
        {"", 91, always(), {open("bg3-3-3a-2a.png")}},
        {"bg3-3-3a-1a.png", 89, always(), {lock("event315g")}},
        {"bg3-3-3a-2a.png", 92, always(), {sound(kOpenerSound), open("bg3-3-3a-2b.png")}},

        {"bg3-3-4a.png", 94, when(flag("message316Flag")), {message(316), clear("message316Flag")}},
        {"", 94, when(flag("event315h")), {open("bg3-3-4a-1a.png")}},
        {"", 94, always(), {open("bg3-3-4a-1c.png")}},
        {"", 97, when(flag("message316Flag")), {message(316), clear("message316Flag")}},
        {"", 97, always(), {open("bg3-3-4a-2a.png")}},
        {"bg3-3-4a-1a.png", 95, always(), {lock("event315h")}},
        {"bg3-3-4a-2a.png", 98, always(), {open("bg3-3-4a-2a-1a.png")}},

        {"bg3-3-5a.png", 100, when(selected("item3_7")), {sound("se_riddle117.mp3"), removeView(), only(Op::SelectionOff), lose("item3_7"), show("bg3-3-5b.png"), clear("event304a")}},
        {"", 100, always(), {sound("se_riddle105.mp3"), message(305)}},
        {"bg3-3-5b.png", 204, always(), {swapTo("bg3-3-5c.png"), event("makeEscapeEvent304")}},
        {"bg3-3-5c.png", 168, always(), {message(300)}},

        {"bg3-3-6a.png", 102, always(), {open("bg3-3-6a-1a.png")}},
        {"", 182, always(), {sound("se_riddle105.mp3"), message(319)}},
        {"bg3-3-6a-1a.png", 103, always(), {counter("328", 1)}},
        {"", 104, always(), {counter("328", 2)}},
        {"", 105, always(), {counter("328", 3)}},
        {"", 106, always(), {counter("328", 4)}},
        {"bg3-3-6b.png", 199, always(), {sound("se_riddle127.mp3"), logLine("按下"), swapTo("bg3-3-6c.png"), event("makeEscapeEvent328c")}},
        {"bg3-3-6c.png", 171, always(), {message(300)}},
        {"bg3-3-6d.png", 213, always(), {swapTo("bg3-3-6c.png"), event("makeEscapeEvent328e")}},

        {"bg3-3-7a.png", 196, always(), {sound("se_riddle127.mp3"), swapTo("bg3-3-7b.png"), event("makeEscapeEvent322")}},
        {"", 108, when(flag("event306a")), {sound("se_riddle111.mp3"), open("bg3-3-7c.png")}},
        {"", 108, when(obtained("item3_9")), {sound("se_riddle111.mp3"), open("bg3-3-7e.png")}},
        {"", 108, always(), {sound("se_riddle111.mp3"), open("bg3-3-7d.png")}},
        {"bg3-3-7b.png", 108, when(flag("event306a")), {sound("se_riddle111.mp3"), open("bg3-3-7c.png")}},
        {"", 108, when(obtained("item3_9")), {sound("se_riddle111.mp3"), open("bg3-3-7e.png")}},
        {"", 108, always(), {sound("se_riddle111.mp3"), open("bg3-3-7d.png")}},
        {"bg3-3-7c.png", 109, always(), {key(1)}},
        {"", 110, always(), {key(2)}},
        {"", 111, always(), {key(3)}},
        {"", 112, always(), {key(4)}},
        {"", 113, always(), {key(5)}},
        {"", 114, always(), {key(6)}},
        {"", 115, always(), {key(7)}},
        {"", 116, always(), {key(8)}},
        {"", 117, always(), {key(9)}},
        {"", 118, always(), {key(10)}},
        {"", 119, always(), {key(11)}},
        {"", 120, always(), {key(12)}},
        {"bg3-3-7d.png", 203, always(), {sound("se_riddle127.mp3"), swapTo("bg3-3-7e.png"), event("makeEscapeEvent306b")}},
        {"bg3-3-7e.png", 169, always(), {message(300)}},

        {"bg3-3-8a.png", 122, when(obtained("item3_7")), {open("bg3-3-8a-1b.png")}},
        {"", 122, always(), {open("bg3-3-8a-1a.png")}},
        {"", 123, when(obtained("item3_8")), {open("bg3-3-8a-2c.png")}},
        {"", 123, always(), {open("bg3-3-8a-2a.png")}},
        {"bg3-3-8a-1a.png", 201, always(), {gotItem("item3_7", "bg3-3-8a-1b.png")}},
        {"bg3-3-8a-2a.png", 202, always(), {sound("se_riddle302.mp3"), removeView(), add("item3_8"), picture("bg3-3-8a-2b.png"), event("makeEscapeEvent303")}},
        {"", 176, always(), {message(311)}},
        {"bg3-3-8a-2c.png", 176, always(), {message(311)}},
    };
    // Numbered controls follow their tags: tags 109 to 120 give key(1) to key(12), the tag less
    // 108, and tags 103 to 106 give places 1 to 4 of counter "328", the tag less 102. Nothing
    // computes this, so a renumbered tag needs its row changed by hand. In "bg3-3-8a-2a.png" tag
    // 202 stands above 176, so a point inside both takes item3_8 instead of showing message 311.
    // The locks event315e to event315h repeat the flags, views and tags of lockTable() and must
    // change together with it.
    return kRows;
}

}  // namespace room
