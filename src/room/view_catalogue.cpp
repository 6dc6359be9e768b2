/*
 * Joins the view tables into one list and finds views in it by background, builder name or remover
 * name. The first lookup builds the list and three maps whose pointers aim into it; later calls
 * share them unchanged. Names are not stored in the tables but derived from a background, so
 * renaming a picture renames its builder and remover too. Node lookups go through the same index,
 * because a view may borrow another view's nodes.
 */
#include "room/view_catalogue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "room/view_catalogue_rows.h"

namespace room {
namespace {

// "bg3-1-7a-3b-1a.png" -> "Bg3_1_7a_3b_1a": the background without "bg" and ".png", "-" made "_".
std::string nameStem(std::string_view background) {
    constexpr std::string_view kSuffix = ".png";
    // Needs at least two characters: substr throws std::out_of_range on a shorter name.
    std::string_view middle = background.substr(2);
    if (middle.ends_with(kSuffix)) middle.remove_suffix(kSuffix.size());
    std::string stem = "Bg" + std::string(middle);
    std::replace(stem.begin(), stem.end(), '-', '_');
    return stem;
}

// The background a view's builder and remover are named after; "" for none.
std::string_view namedAfter(const View& view) {
    switch (view.builder) {
        case Builder::Own: return view.background;
        case Builder::SameAs: return view.sameAs;
        case Builder::None: break;
    }
    return {};
}

std::string prefixed(std::string_view prefix, const View& view) {
    std::string_view after = namedAfter(view);
    return after.empty() ? std::string() : std::string(prefix) + nameStem(after);
}

using NameIndex = std::unordered_map<std::string, const View*>;

struct Index {
    std::vector<View> views;
    std::unordered_map<std::string_view, const View*> byBackground;
    NameIndex byBuilder;  // first view with the name
    NameIndex byRemover;
};

Index buildIndex() {
    Index index;
    for (auto group : {catalogue::wall1Views(), catalogue::wall2Views(), catalogue::wall3Views(),
                       catalogue::wall4Views(), catalogue::viewsWithoutNodes(),
                       catalogue::backgroundsKeepingNodes()}) {
        index.views.insert(index.views.end(), group.begin(), group.end());
    }
    // Pointers are taken only after the list is complete, since a later insert could move the
    // views and leave them dangling.
    for (const View& view : index.views) {
        // emplace keeps the entry already there, so for a repeated background or name the earlier
        // group wins.
        index.byBackground.emplace(view.background, &view);
        if (view.builder == Builder::None) continue;
        index.byBuilder.emplace(builderName(view), &view);
        index.byRemover.emplace(removerName(view), &view);
    }
    return index;
}

const Index& index() {
    static const Index kIndex = buildIndex();
    return kIndex;
}

template <typename Map>
const View* lookUp(const Map& map, std::string_view key) {
    auto it = map.find(typename Map::key_type(key));
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

bool readFlag(const FlagReader& flags, std::string_view key) { return flags && flags(std::string(key)); }

std::span<const View> allViews() { return index().views; }

const View* findView(std::string_view background) { return lookUp(index().byBackground, background); }

std::string_view sameViewAs(std::string_view background) {
    const View* view = findView(background);
    return view && !view->sameAs.empty() ? view->sameAs : background;
}

std::string builderName(const View& view) { return prefixed("makeRiddle", view); }

std::string removerName(const View& view) { return prefixed("makeNonRiddle", view); }

const View* findViewByBuilder(std::string_view name) { return lookUp(index().byBuilder, name); }

const View* findViewByRemover(std::string_view name) { return lookUp(index().byRemover, name); }

std::span<const NodeRow> viewNodes(const View& view) {
    if (view.sameAs.empty()) return view.nodes;
    const View* owner = findView(view.sameAs);
    // Follows one step only: an owner that itself borrowed nodes would give its own empty list.
    return owner ? owner->nodes : std::span<const NodeRow>{};
}

int nodeOpacity(const NodeRow& node, bool hotspotDebug, const FlagReader& flags) {
    if (node.kind == NodeKind::Hotspot) return hotspotDebug ? kHotspotDebugOpacity : node.opacity;
    // A picture without a flag ignores hotspotDebug. With a flag but no reader, readFlag gives
    // false and the piece comes out opaque.
    if (node.pieceFlag.empty()) return node.opacity;
    return readFlag(flags, node.pieceFlag) ? 0 : kOpaque;
}

eng::Color3B tintColour(Tint tint) {
    switch (tint) {
        case Tint::Red: return {255, 0, 0};
        case Tint::Blue: return {0, 0, 255};
        case Tint::Yellow: return {255, 255, 0};
        case Tint::None: break;
    }
    return {255, 255, 255};
}

}  // namespace room
