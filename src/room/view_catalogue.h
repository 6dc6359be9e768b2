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

// Reads a save-store bool flag; an unwritten key reads false.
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

struct View {
    std::string_view background;    // the view's identity, as held in currentBackground
    std::string_view builder;       // "" for a background that has no builder or remover
    std::string_view remover;
    std::span<const NodeRow> nodes;  // its own nodes, in builder order
    std::string_view keepsNodesOf;  // a background whose nodes this one shows instead of its own
};

// Every view: the views with nodes in catalogue order, then the views without nodes, then the
// backgrounds that keep another view's nodes.
std::span<const View> allViews();

// nullptr when `background` is not a view of the room.
const View* findView(std::string_view background);

// The first view whose builder is `builder` ("makeRiddleBg3_4a" gives "bg3-4a.png", whose builder
// "bg3-4b.png" shares); nullptr when no view has it.
const View* findViewByBuilder(std::string_view builder);

// The nodes a builder shows and a remover hides on `view`: its own, or those of the view it keeps.
// Leaving a background that keeps another view's nodes hides those nodes like that view's remover.
std::span<const NodeRow> viewNodes(const View& view);

// Opacity a node is created with: hotspots 72 or 0 by `hotspotDebug`; a figure piece 0 while its
// flag is true (still to be placed) and opaque once false (placed); other pictures as listed.
int nodeOpacity(const NodeRow& node, bool hotspotDebug, const FlagReader& flags);

// Colour a tinted hotspot is drawn in; white (no tint) for Tint::None.
eng::Color3B tintColour(Tint tint);

}  // namespace room
