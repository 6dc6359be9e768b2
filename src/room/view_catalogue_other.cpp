// The views without nodes of their own, and the backgrounds that keep another view's nodes.
#include "room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

// Their builders and removers do nothing; where an arrow or a touch rule leads into them, only the
// background changes.
constexpr View kWithoutNodes[] = {
    noNodes("bg3-1-1a-1b.png"),
    noNodes("bg3-1-1a-1c.png"),
    noNodes("bg3-1-1a-2c.png"),
    noNodes("bg3-1-2a-1b.png"),
    noNodes("bg3-1-2a-1d.png"),
    noNodes("bg3-1-2a-2a-1a.png"),
    noNodes("bg3-1-3a-1b.png"),
    noNodes("bg3-1-3a-1c.png"),
    noNodes("bg3-1-3a-2b.png"),
    noNodes("bg3-1-4a-1b.png"),
    noNodes("bg3-1-4a-1c.png"),
    noNodes("bg3-1-4a-2a-1a.png"),
    noNodes("bg3-1-6c.png"),
    noNodes("bg3-1-7a-3b-1b.png"),
    noNodes("bg3-1-7a-3b-1c.png"),
    noNodes("bg3-1-7a-3b-1d.png"),
    noNodes("bg3-1-7a-3b-1e.png"),
    noNodes("bg3-1-7a-3b-1f.png"),
    noNodes("bg3-1-7a-3b-1g.png"),
    noNodes("bg3-1-7a-3b-1h.png"),
    noNodes("bg3-1-7a-3b-1j.png"),
    noNodes("bg3-1-7b.png"),
    noNodes("bg3-1-8b.png"),
    noNodes("bg3-1-8c.png"),
    noNodes("bg3-1-8d.png"),
    noNodes("bg3-1-8f.png"),
    noNodes("bg3-1-8g1.png"),
    noNodes("bg3-1-8g2.png"),
    noNodes("bg3-1-8g3.png"),
    noNodes("bg3-3-1a-1b.png"),
    noNodes("bg3-3-1a-1c.png"),
    noNodes("bg3-3-1a-2b.png"),
    noNodes("bg3-3-2a-1b.png"),
    noNodes("bg3-3-2a-1d.png"),
    noNodes("bg3-3-2a-2a-1a.png"),
    noNodes("bg3-3-2a-3b.png"),
    noNodes("bg3-3-2a-3c.png"),
    noNodes("bg3-3-3a-1b.png"),
    noNodes("bg3-3-3a-1c.png"),
    noNodes("bg3-3-3a-2b.png"),
    noNodes("bg3-3-4a-1b.png"),
    noNodes("bg3-3-4a-1c.png"),
    noNodes("bg3-3-4a-2a-1a.png"),
    noNodes("bg3-3-8a-1b.png"),
    noNodes("bg3-3-8a-2b.png"),
    noNodes("bg3-4-1a-1b.png"),
    noNodes("bg3-4-1a-1c.png"),
    noNodes("bg3-4-1a-2b.png"),
    noNodes("bg3-4-2a-1b.png"),
    noNodes("bg3-4-2a-1c.png"),
    noNodes("bg3-4-2a-2a-1b.png"),
    noNodes("bg3-4-2a-2a-1c.png"),
    noNodes("bg3-4-3a-1b.png"),
    noNodes("bg3-4-3a-1c.png"),
    noNodes("bg3-4-3a-2c.png"),
    noNodes("bg3-4-4a-1b.png"),
    noNodes("bg3-4-4a-1c.png"),
    noNodes("bg3-4-4a-2a-1a.png"),
    noNodes("bg3-4-7c.png"),
    noNodes("bg3-4-7d.png"),
    noNodes("bg3-4-7f.png"),
    noNodes("bg3-4-7h1.png"),
    noNodes("bg3-4-7h2.png"),
    noNodes("bg3-4-7h3.png"),
    noNodes("bg3-4-7j.png"),
    noNodes("bg3-4-7k.png"),
    noNodes("bg3-4-7l.png"),
    noNodes("bg3-4-7m.png"),
    noNodes("bg3-5-1b.png"),
    noNodes("bg3-5-1c.png"),
    noNodes("bg3-5a.png"),
    noNodes("bg3-5b.png"),
    noNodes("bg3-5c.png"),
    noNodes("bg3-6a.png"),
    noNodes("bg3-6b.png"),
    noNodes("bg3-6c.png"),
};

// No builder or remover of their own: the frames of the turning dial keep the dial's nodes, and
// "bg3-1-7a-3b-1aoff.png" keeps the figure's.
constexpr View kKeepingNodes[] = {
    keeps("bg3-1-7a-3a45.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a90.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a135.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a180.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a225.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a270.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3a315.png", "bg3-1-7a-3a.png"),
    keeps("bg3-1-7a-3b-1aoff.png", "bg3-1-7a-3b-1a.png"),
};

}  // namespace

// These rows keep the default Builder::Own and an empty sameAs, so buildIndex still gives them
// names: "bg3-6a.png" is found under makeRiddleBg3_6a and makeNonRiddleBg3_6a. viewNodes returns
// an empty span for them, which is why their builders have nothing to show. A background must be
// listed even without nodes, or findView returns nullptr for it. One that gains nodes has to move
// to a table that uses view().
std::span<const View> viewsWithoutNodes() { return kWithoutNodes; }
// Builder::None makes buildIndex skip these rows in both name maps, so they can be found by
// background only. Their nodes come through sameAs: for "bg3-1-7a-3a45.png", viewNodes looks up
// "bg3-1-7a-3a.png" and returns its four hotspots, tags 56 to 59. The owner's name must match a
// catalogue background exactly and that view must list its own nodes; otherwise the span comes
// back empty with no error.
std::span<const View> backgroundsKeepingNodes() { return kKeepingNodes; }

}  // namespace room::catalogue
