// The views a tap may lead to from the current one, read from the room's own tables: where its
// arrows lead, then what the cases of its hotspots that hold now open, show or swap to. The room
// asks its renderer to make their pictures ready ahead (Renderer::prepareSoon), so that a view
// change finds its picture decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "room/room_condition.h"

namespace room {

// Each view once, nearest first (the arrows, then the hotspots in table order), `current` left out.
std::vector<std::string> nextViews(std::string_view current, const RoomFacts& facts);

// The picture files those views show: their backgrounds in that order, then the pictures among their
// nodes (the builder's), each once.
std::vector<std::string> nextPictures(std::string_view current, const RoomFacts& facts);

}  // namespace room
