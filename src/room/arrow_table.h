// Where the left, right and back arrows lead from each view: the wall ring, and the back table of
// every close-up that the back arrow leaves. arrowStep() only decides the step; the room runs it
// (remover of the current view, arrows, builder of step.target, background, currentBackground).
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "room/room_condition.h"
#include "room/view_catalogue.h"

namespace room {

// Stands for wall 4 in the tables: "bg3-4a.png" while "event327a" is true, "bg3-4b.png" once false.
inline constexpr std::string_view kWallFour = "wall 4";

enum class Arrow { Left, Right, Back };

// None: the arrow leads nowhere from here. Side: to the next wall. Up: to the enclosing close-up
// (the back arrow stays). Wall: out to a wall (back arrow hidden, side arrows shown, isWallView set).
// A back step is Wall exactly when its target is a wall.
enum class StepKind { None, Side, Up, Wall };

struct ArrowStep {
    std::string_view target;              // a view's background (static text); "" for StepKind::None
    StepKind kind = StepKind::None;
    bool clearsCloseUpEntryWall = false;  // the room's closeUpEntryWall becomes empty
};

// A background that is the same as another view (view_catalogue.h) leads as that view does, and is
// listed under it alone.
struct SideRow {
    std::initializer_list<std::string_view> from;
    std::string_view left;   // a wall, or kWallFour
    std::string_view right;
};

// The builder a back step runs is the target's.
struct BackRow {
    std::initializer_list<std::string_view> from;
    When when;                   // always(): `then` is the only target
    std::string_view then;       // a view, or kWallFour: taken when the condition holds
    std::string_view otherwise;  // taken when it does not
    bool clearsCloseUpEntryWall = false;
};

std::span<const SideRow> sideTable();
std::span<const BackRow> backTable();

// True for the four walls, "bg3-4a.png" and "bg3-4b.png" both counting as wall 4.
bool isWall(std::string_view background);

// "bg3-4a.png" while "event327a" is true, "bg3-4b.png" once it is false.
std::string_view wallFour(const FlagReader& flags);

// The step `arrow` takes from view `current`; {"", None} where it leads nowhere.
ArrowStep arrowStep(Arrow arrow, std::string_view current, const FlagReader& flags,
                    std::string_view closeUpEntryWall);

}  // namespace room
