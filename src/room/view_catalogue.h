// The room's views: for every background picture, the builder and remover that show and hide its
// nodes, and those nodes (invisible touch areas and small pictures) in the order the builder makes
// them. Positions and sizes are fractions of the window width (w, x) and height (h, y).
//
// A builder walks viewNodes(view): a node whose tag the room layer already holds is shown and moved
// to kNodeZShown; any other is created (a hotspot as an empty sprite with a width × height texture
// rectangle, a picture as a sprite of its file) at nodeOpacity() and added at kNodeZShown under its
// tag. A remover hides every node of viewNodes(view) and moves it to kNodeZHidden.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace room {

// Reads a save-store bool flag; an unwritten key reads its own default (flagDefault: true for the
// one-time message flags, false for the others).
using FlagReader = std::function<bool(const std::string& key)>;

// `key` through `flags`; false when there is no reader.
bool readFlag(const FlagReader& flags, std::string_view key);

inline constexpr int kNodeZShown = 5;             // above the background (4), below the buttons (6)
inline constexpr int kNodeZHidden = 3;            // behind the background
inline constexpr int kHotspotDebugOpacity = 72;   // hotspots while the room's hotspotDebug is on
inline constexpr int kOpaque = 255;

enum class NodeKind { Hotspot, Picture };
enum class Tint { None, Red, Blue, Yellow };  // seen only while hotspots are drawn

struct NodeRow {
    int tag = 0;                 // 24..215; one tag is one node, shared by every view that lists it
    NodeKind kind = NodeKind::Hotspot;
    std::string_view picture;    // picture nodes: the image file; hotspots: none
    float width = 0;             // hotspots: the texture rectangle; pictures take their image's size
    float height = 0;
    float x = 0;                 // centre of the node
    float y = 0;
    float rotation = 0;          // degrees, positive turns clockwise
    Tint tint = Tint::None;
    int opacity = kOpaque;       // pictures at creation; hotspots take theirs from hotspotDebug
    std::string_view pieceFlag;  // figure pieces: created at opacity 0 while this save flag is true
    float scale = 1;

    bool operator==(const NodeRow&) const = default;
};

// Which builder and remover a view runs. Their names follow from a background: "bg3-1-7a-3b-1a.png"
// has makeRiddleBg3_1_7a_3b_1a and makeNonRiddleBg3_1_7a_3b_1a.
enum class Builder {
    Own,     // named after its own background; a view without nodes has them too, doing nothing
    SameAs,  // those of the view it is the same as (wall 4 after event 327 runs wall 4's)
    None,    // none: the dial's turned frames, the switched-off figure
};

struct View {
    std::string_view background;     // the view's identity, as held in currentBackground
    std::span<const NodeRow> nodes;  // its own nodes, in builder order
    // A background that is another view under another picture: that view's nodes show on it, its
    // touch rules answer taps on it and its arrows lead from it. "" for a view of its own.
    std::string_view sameAs;
    Builder builder = Builder::Own;
};

// Every view: the views with nodes in catalogue order, then the views without nodes, then the
// backgrounds that are the same as another view.
std::span<const View> allViews();

// nullptr when `background` is not a view of the room.
const View* findView(std::string_view background);

// The view whose nodes, touch rules and arrows `background` has: the view it is the same as, else
// itself. `background` as it is when it is no view of the room.
std::string_view sameViewAs(std::string_view background);

// The builder's and the remover's names ("makeRiddleBg3_4a", "makeNonRiddleBg3_4a"); "" for none.
std::string builderName(const View& view);
std::string removerName(const View& view);

// The first view whose builder (remover) is `name` ("makeRiddleBg3_4a" gives "bg3-4a.png", whose
// builder "bg3-4b.png" shares); nullptr when no view has it.
const View* findViewByBuilder(std::string_view name);
const View* findViewByRemover(std::string_view name);

// The nodes a builder shows and a remover hides on `view`: its own, or those of the view it is the
// same as. Leaving such a background hides those nodes like that view's remover.
std::span<const NodeRow> viewNodes(const View& view);

// Opacity a node is created with: hotspots 72 or 0 by `hotspotDebug`; a figure piece 0 while its
// flag is true (still to be placed) and opaque once false (placed); other pictures as listed.
int nodeOpacity(const NodeRow& node, bool hotspotDebug, const FlagReader& flags);

// Colour a tinted hotspot is drawn in; white (no tint) for Tint::None.
eng::Color3B tintColour(Tint tint);

}  // namespace room
