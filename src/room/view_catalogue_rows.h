// Row builders for the catalogue's table files, and the tables each file holds. Internal to the
// catalogue: the rest of the game reads it through view_catalogue.h.
#pragma once

#include <span>
#include <string_view>

#include "room/view_catalogue.h"

namespace room::catalogue {

// The builders fill a default row field by field, since brace forms that leave members out
// draw missing-initializer warnings.

// A hotspot: w × h at (x, y), turned by `rotation` degrees.
constexpr NodeRow spot(int tag, float w, float h, float x, float y, float rotation = 0) {
    NodeRow row;
    row.tag = tag;
    row.width = w;
    row.height = h;
    row.x = x;
    row.y = y;
    row.rotation = rotation;
    row.opacity = 0;
    return row;
}

constexpr NodeRow tintedSpot(int tag, float w, float h, float x, float y, Tint tint) {
    NodeRow row = spot(tag, w, h, x, y);
    row.tint = tint;
    return row;
}

constexpr NodeRow picture(int tag, std::string_view file, float x, float y) {
    NodeRow row;
    row.tag = tag;
    row.kind = NodeKind::Picture;
    row.picture = file;
    row.x = x;
    row.y = y;
    return row;
}

// A picture created at opacity 0; the touch rules and events show it.
constexpr NodeRow hiddenPicture(int tag, std::string_view file, float x, float y) {
    NodeRow row = picture(tag, file, x, y);
    row.opacity = 0;
    return row;
}

// A piece of the figure: at opacity 0 while `flag` is true, opaque once it has been placed.
constexpr NodeRow piece(int tag, std::string_view file, float x, float y, std::string_view flag) {
    NodeRow row = picture(tag, file, x, y);
    row.pieceFlag = flag;
    return row;
}

// A view whose builder and remover do nothing.
constexpr View noNodes(std::string_view background) {
    View row;
    row.background = background;
    return row;
}

constexpr View view(std::string_view background, std::span<const NodeRow> nodes) {
    View row = noNodes(background);
    row.nodes = nodes;
    return row;
}

// A background that is view `owner` under another picture, without a builder or remover.
constexpr View keeps(std::string_view background, std::string_view owner) {
    View row = noNodes(background);
    row.sameAs = owner;
    row.builder = Builder::None;
    return row;
}

// A background that is view `owner` under another picture, running its builder and remover too.
constexpr View keepsAll(std::string_view background, std::string_view owner) {
    View row = keeps(background, owner);
    row.builder = Builder::SameAs;
    return row;
}

// Views with nodes, in catalogue order across the files.
std::span<const View> wall1Views();
std::span<const View> wall2Views();
std::span<const View> wall3Views();
std::span<const View> wall4Views();  // wall 4 and the opening behind it
// Views without nodes, then the backgrounds without a builder that are the same as another view.
std::span<const View> viewsWithoutNodes();
std::span<const View> backgroundsKeepingNodes();

}  // namespace room::catalogue
