/*
 * Gathers the view groups into one list and answers lookups by background or builder name with
 * pointers into it. The list and its two maps are built together on the first lookup and stay
 * unchanged afterwards. The remaining functions work out what a view shows: its nodes, their
 * opacity and their tint.
 */
#include "src/room/view_catalogue.h"

#include <unordered_map>
#include <vector>

#include "src/room/view_catalogue_rows.h"

namespace room {
namespace {

struct Index {
    std::vector<View> views;
    std::unordered_map<std::string_view, const View*> byBackground;
    std::unordered_map<std::string_view, const View*> byBuilder;  // first view with the builder
};

Index buildIndex() {
    Index index;
    for (auto group : {catalogue::wall1Views(), catalogue::wall2Views(), catalogue::wall3Views(),
                       catalogue::wall4Views(), catalogue::viewsWithoutNodes(),
                       catalogue::backgroundsKeepingNodes()}) {
        index.views.insert(index.views.end(), group.begin(), group.end());
    }
    // Starts only after the last insert, because a growing vector would move the views and leave
    // the maps with dangling pointers.
    for (const View& view : index.views) {
        // emplace keeps the first entry for a repeated key, so the group order above decides which
        // view wins.
        index.byBackground.emplace(view.background, &view);
        if (!view.builder.empty()) index.byBuilder.emplace(view.builder, &view);
    }
    // Moving the vector keeps its elements in place, so the pointers in the maps survive; a copied
    // Index would point into the original.
    return index;
}

const Index& index() {
    static const Index kIndex = buildIndex();
    return kIndex;
}

const View* lookUp(const std::unordered_map<std::string_view, const View*>& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// An unset reader makes every flag false instead of being called, which would throw for an empty
// std::function.
bool readFlag(const FlagReader& flags, std::string_view key) { return flags && flags(std::string(key)); }

std::span<const View> allViews() { return index().views; }

const View* findView(std::string_view background) { return lookUp(index().byBackground, background); }

const View* findViewByBuilder(std::string_view builder) { return lookUp(index().byBuilder, builder); }

std::span<const NodeRow> viewNodes(const View& view) {
    // Follows one step only: the owner's own nodes are returned, even if it keeps those of another
    // view. An unknown owner gives an empty span.
    if (view.keepsNodesOf.empty()) return view.nodes;
    const View* owner = findView(view.keepsNodesOf);
    return owner ? owner->nodes : std::span<const NodeRow>{};
}

int nodeOpacity(const NodeRow& node, bool hotspotDebug, const FlagReader& flags) {
    if (node.kind == NodeKind::Hotspot) return hotspotDebug ? kHotspotDebugOpacity : node.opacity;
    if (node.pieceFlag.empty()) return node.opacity;
    // A piece is hidden while its flag is true; otherwise it is fully opaque, whatever
    // node.opacity says.
    return readFlag(flags, node.pieceFlag) ? 0 : kOpaque;
}

eng::Color3B tintColour(Tint tint) {
    switch (tint) {
        case Tint::Red: return {255, 0, 0};
        case Tint::Blue: return {0, 0, 255};
        case Tint::Yellow: return {255, 255, 0};
        case Tint::None: break;
    }
    // White for Tint::None and for a value outside the enum.
    return {255, 255, 255};
}

}  // namespace room
