// The views without nodes of their own, and the backgrounds that keep another view's nodes.
#include "src/room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

// Their builders and removers do nothing; where an arrow or a touch rule leads into them, only the
// background changes.
constexpr View kWithoutNodes[] = {
    noNodes("bg3-1-1a-1b.png", "makeRiddleBg3_1_1a_1b", "makeNonRiddleBg3_1_1a_1b"),
    noNodes("bg3-1-1a-1c.png", "makeRiddleBg3_1_1a_1c", "makeNonRiddleBg3_1_1a_1c"),
    noNodes("bg3-1-1a-2c.png", "makeRiddleBg3_1_1a_2c", "makeNonRiddleBg3_1_1a_2c"),
    noNodes("bg3-1-2a-1b.png", "makeRiddleBg3_1_2a_1b", "makeNonRiddleBg3_1_2a_1b"),
    noNodes("bg3-1-2a-1d.png", "makeRiddleBg3_1_2a_1d", "makeNonRiddleBg3_1_2a_1d"),
    noNodes("bg3-1-2a-2a-1a.png", "makeRiddleBg3_1_2a_2a_1a", "makeNonRiddleBg3_1_2a_2a_1a"),
    noNodes("bg3-1-3a-1b.png", "makeRiddleBg3_1_3a_1b", "makeNonRiddleBg3_1_3a_1b"),
    noNodes("bg3-1-3a-1c.png", "makeRiddleBg3_1_3a_1c", "makeNonRiddleBg3_1_3a_1c"),
    noNodes("bg3-1-3a-2b.png", "makeRiddleBg3_1_3a_2b", "makeNonRiddleBg3_1_3a_2b"),
    noNodes("bg3-1-4a-1b.png", "makeRiddleBg3_1_4a_1b", "makeNonRiddleBg3_1_4a_1b"),
    noNodes("bg3-1-4a-1c.png", "makeRiddleBg3_1_4a_1c", "makeNonRiddleBg3_1_4a_1c"),
    noNodes("bg3-1-4a-2a-1a.png", "makeRiddleBg3_1_4a_2a_1a", "makeNonRiddleBg3_1_4a_2a_1a"),
    noNodes("bg3-1-6c.png", "makeRiddleBg3_1_6c", "makeNonRiddleBg3_1_6c"),
    noNodes("bg3-1-7a-3b-1b.png", "makeRiddleBg3_1_7a_3b_1b", "makeNonRiddleBg3_1_7a_3b_1b"),
    noNodes("bg3-1-7a-3b-1c.png", "makeRiddleBg3_1_7a_3b_1c", "makeNonRiddleBg3_1_7a_3b_1c"),
    noNodes("bg3-1-7a-3b-1d.png", "makeRiddleBg3_1_7a_3b_1d", "makeNonRiddleBg3_1_7a_3b_1d"),
    noNodes("bg3-1-7a-3b-1e.png", "makeRiddleBg3_1_7a_3b_1e", "makeNonRiddleBg3_1_7a_3b_1e"),
    noNodes("bg3-1-7a-3b-1f.png", "makeRiddleBg3_1_7a_3b_1f", "makeNonRiddleBg3_1_7a_3b_1f"),
    noNodes("bg3-1-7a-3b-1g.png", "makeRiddleBg3_1_7a_3b_1g", "makeNonRiddleBg3_1_7a_3b_1g"),
    noNodes("bg3-1-7a-3b-1h.png", "makeRiddleBg3_1_7a_3b_1h", "makeNonRiddleBg3_1_7a_3b_1h"),
    noNodes("bg3-1-7a-3b-1j.png", "makeRiddleBg3_1_7a_3b_1j", "makeNonRiddleBg3_1_7a_3b_1j"),
    noNodes("bg3-1-7b.png", "makeRiddleBg3_1_7b", "makeNonRiddleBg3_1_7b"),
    noNodes("bg3-1-8b.png", "makeRiddleBg3_1_8b", "makeNonRiddleBg3_1_8b"),
    noNodes("bg3-1-8c.png", "makeRiddleBg3_1_8c", "makeNonRiddleBg3_1_8c"),
    noNodes("bg3-1-8d.png", "makeRiddleBg3_1_8d", "makeNonRiddleBg3_1_8d"),
    noNodes("bg3-1-8f.png", "makeRiddleBg3_1_8f", "makeNonRiddleBg3_1_8f"),
    noNodes("bg3-1-8g1.png", "makeRiddleBg3_1_8g1", "makeNonRiddleBg3_1_8g1"),
    noNodes("bg3-1-8g2.png", "makeRiddleBg3_1_8g2", "makeNonRiddleBg3_1_8g2"),
    noNodes("bg3-1-8g3.png", "makeRiddleBg3_1_8g3", "makeNonRiddleBg3_1_8g3"),
    noNodes("bg3-3-1a-1b.png", "makeRiddleBg3_3_1a_1b", "makeNonRiddleBg3_3_1a_1b"),
    noNodes("bg3-3-1a-1c.png", "makeRiddleBg3_3_1a_1c", "makeNonRiddleBg3_3_1a_1c"),
    noNodes("bg3-3-1a-2b.png", "makeRiddleBg3_3_1a_2b", "makeNonRiddleBg3_3_1a_2b"),
    noNodes("bg3-3-2a-1b.png", "makeRiddleBg3_3_2a_1b", "makeNonRiddleBg3_3_2a_1b"),
    noNodes("bg3-3-2a-1d.png", "makeRiddleBg3_3_2a_1d", "makeNonRiddleBg3_3_2a_1d"),
    noNodes("bg3-3-2a-2a-1a.png", "makeRiddleBg3_3_2a_2a_1a", "makeNonRiddleBg3_3_2a_2a_1a"),
    noNodes("bg3-3-2a-3b.png", "makeRiddleBg3_3_2a_3b", "makeNonRiddleBg3_3_2a_3b"),
    noNodes("bg3-3-2a-3c.png", "makeRiddleBg3_3_2a_3c", "makeNonRiddleBg3_3_2a_3c"),
    noNodes("bg3-3-3a-1b.png", "makeRiddleBg3_3_3a_1b", "makeNonRiddleBg3_3_3a_1b"),
    noNodes("bg3-3-3a-1c.png", "makeRiddleBg3_3_3a_1c", "makeNonRiddleBg3_3_3a_1c"),
    noNodes("bg3-3-3a-2b.png", "makeRiddleBg3_3_3a_2b", "makeNonRiddleBg3_3_3a_2b"),
    noNodes("bg3-3-4a-1b.png", "makeRiddleBg3_3_4a_1b", "makeNonRiddleBg3_3_4a_1b"),
    noNodes("bg3-3-4a-1c.png", "makeRiddleBg3_3_4a_1c", "makeNonRiddleBg3_3_4a_1c"),
    noNodes("bg3-3-4a-2a-1a.png", "makeRiddleBg3_3_4a_2a_1a", "makeNonRiddleBg3_3_4a_2a_1a"),
    noNodes("bg3-3-8a-1b.png", "makeRiddleBg3_3_8a_1b", "makeNonRiddleBg3_3_8a_1b"),
    noNodes("bg3-3-8a-2b.png", "makeRiddleBg3_3_8a_2b", "makeNonRiddleBg3_3_8a_2b"),
    noNodes("bg3-4-1a-1b.png", "makeRiddleBg3_4_1a_1b", "makeNonRiddleBg3_4_1a_1b"),
    noNodes("bg3-4-1a-1c.png", "makeRiddleBg3_4_1a_1c", "makeNonRiddleBg3_4_1a_1c"),
    noNodes("bg3-4-1a-2b.png", "makeRiddleBg3_4_1a_2b", "makeNonRiddleBg3_4_1a_2b"),
    noNodes("bg3-4-2a-1b.png", "makeRiddleBg3_4_2a_1b", "makeNonRiddleBg3_4_2a_1b"),
    noNodes("bg3-4-2a-1c.png", "makeRiddleBg3_4_2a_1c", "makeNonRiddleBg3_4_2a_1c"),
    noNodes("bg3-4-2a-2a-1b.png", "makeRiddleBg3_4_2a_2a_1b", "makeNonRiddleBg3_4_2a_2a_1b"),
    noNodes("bg3-4-2a-2a-1c.png", "makeRiddleBg3_4_2a_2a_1c", "makeNonRiddleBg3_4_2a_2a_1c"),
    noNodes("bg3-4-3a-1b.png", "makeRiddleBg3_4_3a_1b", "makeNonRiddleBg3_4_3a_1b"),
    noNodes("bg3-4-3a-1c.png", "makeRiddleBg3_4_3a_1c", "makeNonRiddleBg3_4_3a_1c"),
    noNodes("bg3-4-3a-2c.png", "makeRiddleBg3_4_3a_2c", "makeNonRiddleBg3_4_3a_2c"),
    noNodes("bg3-4-4a-1b.png", "makeRiddleBg3_4_4a_1b", "makeNonRiddleBg3_4_4a_1b"),
    noNodes("bg3-4-4a-1c.png", "makeRiddleBg3_4_4a_1c", "makeNonRiddleBg3_4_4a_1c"),
    noNodes("bg3-4-4a-2a-1a.png", "makeRiddleBg3_4_4a_2a_1a", "makeNonRiddleBg3_4_4a_2a_1a"),
    noNodes("bg3-4-7c.png", "makeRiddleBg3_4_7c", "makeNonRiddleBg3_4_7c"),
    noNodes("bg3-4-7d.png", "makeRiddleBg3_4_7d", "makeNonRiddleBg3_4_7d"),
    noNodes("bg3-4-7f.png", "makeRiddleBg3_4_7f", "makeNonRiddleBg3_4_7f"),
    noNodes("bg3-4-7h1.png", "makeRiddleBg3_4_7h1", "makeNonRiddleBg3_4_7h1"),
    noNodes("bg3-4-7h2.png", "makeRiddleBg3_4_7h2", "makeNonRiddleBg3_4_7h2"),
    noNodes("bg3-4-7h3.png", "makeRiddleBg3_4_7h3", "makeNonRiddleBg3_4_7h3"),
    noNodes("bg3-4-7j.png", "makeRiddleBg3_4_7j", "makeNonRiddleBg3_4_7j"),
    noNodes("bg3-4-7k.png", "makeRiddleBg3_4_7k", "makeNonRiddleBg3_4_7k"),
    noNodes("bg3-4-7l.png", "makeRiddleBg3_4_7l", "makeNonRiddleBg3_4_7l"),
    noNodes("bg3-4-7m.png", "makeRiddleBg3_4_7m", "makeNonRiddleBg3_4_7m"),
    noNodes("bg3-5-1b.png", "makeRiddleBg3_5_1b", "makeNonRiddleBg3_5_1b"),
    noNodes("bg3-5-1c.png", "makeRiddleBg3_5_1c", "makeNonRiddleBg3_5_1c"),
    noNodes("bg3-5a.png", "makeRiddleBg3_5a", "makeNonRiddleBg3_5a"),
    noNodes("bg3-5b.png", "makeRiddleBg3_5b", "makeNonRiddleBg3_5b"),
    noNodes("bg3-5c.png", "makeRiddleBg3_5c", "makeNonRiddleBg3_5c"),
    noNodes("bg3-6a.png", "makeRiddleBg3_6a", "makeNonRiddleBg3_6a"),
    noNodes("bg3-6b.png", "makeRiddleBg3_6b", "makeNonRiddleBg3_6b"),
    noNodes("bg3-6c.png", "makeRiddleBg3_6c", "makeNonRiddleBg3_6c"),
};

// No builder or remover of their own: the frames of the turning dial keep the dial's nodes, and
// "bg3-1-7a-3b-1aoff.png" keeps the figure's.
constexpr View kKeepingNodes[] = {
    keeps("bg3-1-7a-3a45.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a90.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a135.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a180.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a225.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a270.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a315.png", "", "", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3b-1aoff.png", "", "", "bg3-1-7a-3b-1a.png"),
};

}  // namespace

// The table holds only static data, so the returned span stays valid for the whole run and callers
// may keep views into it. Its length comes from the array, so a new row needs no count changed
// elsewhere. Each row leaves both nodes and keepsNodesOf empty, so viewNodes gives an empty span
// and the builder and remover loops run zero times. The names are still filled in, which lets
// findViewByBuilder("makeRiddleBg3_5a") resolve to "bg3-5a.png". A background that gains a touch
// area needs a row made with view() and a node array, since noNodes has no place for one.
std::span<const View> viewsWithoutNodes() { return kWithoutNodes; }
// Rows here have an empty nodes span of their own, so code must go through viewNodes rather than
// read the field. For "bg3-1-7a-3a90.png" that leads to "bg3-1-7a-3a.png" and its tags 56 to 59;
// for "bg3-1-7a-3b-1aoff.png" it leads to hotspot 183 and pieces 61 to 65. The owner is named by
// text, so renaming its background in the wall 1 table means changing these rows too. Builder and
// remover are empty, unlike "bg3-4b.png", which shares a builder and is therefore listed with wall
// 4.
std::span<const View> backgroundsKeepingNodes() { return kKeepingNodes; }

}  // namespace room::catalogue
