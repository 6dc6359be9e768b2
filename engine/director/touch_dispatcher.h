// Delivers touches to registered handlers, one touch at a time.
//
// Order: lower priority values first; at equal priority, the node drawn in front first (the draw
// order of the last frame). A handler that claims a touch (began returns true) gets its moves and
// end; if it swallows, no later handler sees the touch at all. Handlers whose node is hidden (itself
// or an ancestor), outside the running scene, or whose point lies outside a clipping ancestor (a
// scroll view) receive nothing. Handlers added or removed during a dispatch take effect from the
// next touch. No touch reaches any scene while the director runs a transition.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/director/touch.h"

namespace eng {

class Node;

class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    void addHandler(Node* node, int priority, bool swallows);
    void removeHandler(Node* node);
    bool hasHandler(const Node* node) const;
    size_t handlerCount() const { return handlers_.size(); }

    // Design-space events; `id` tells fingers apart.
    void touchBegan(int id, Vec2 design);
    void touchMoved(int id, Vec2 design);
    void touchEnded(int id, Vec2 design);
    void touchCancelled(int id, Vec2 design);

    // Whether a touch at `design` could reach `node` (visible, in the running scene, inside clips).
    static bool canReach(const Node* node, Vec2 design);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void clear();

private:
    struct Handler {
        Node* node;
        int priority;
        bool swallows;
        uint64_t serial;
    };
    struct Claim {
        int touchId;
        Node* node;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(Phase phase, int id, Vec2 design);
    Touch* touchFor(int id);
    bool stillRegistered(const Node* node) const;

    std::vector<Handler> handlers_;
    std::vector<Claim> claims_;
    std::vector<Touch> touches_;
    uint64_t serial_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
