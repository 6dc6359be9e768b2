/*
 * Routes each finger to the nodes that accept it. A beginning touch is offered to the reachable
 * handlers in order, and those that accept are stored as claims; later moves and the end go to the
 * claimants alone, without another reach test. Callbacks may register, remove or release nodes, so
 * the loops that call them run over local lists that retain the nodes.
 */
#include "engine/director/touch_dispatcher.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

// Never deleted, so handlers can still be removed during static destruction.
TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher* dispatcher = new TouchDispatcher;
    return *dispatcher;
}

// A node has at most one entry. Adding it again updates the priority and swallowing but keeps its
// serial, and so its place among equals.
void TouchDispatcher::addHandler(Node* node, int priority, bool swallows) {
    for (auto& h : handlers_) {
        if (h.node != node) continue;
        h.priority = priority;
        h.swallows = swallows;
        return;
    }
    handlers_.push_back({node, priority, swallows, ++serial_});
}

void TouchDispatcher::removeHandler(Node* node) {
    std::erase_if(handlers_, [node](const Handler& h) { return h.node == node; });
    // Claims go too, so a node that is removed and added again does not resume a touch it had
    // accepted before.
    std::erase_if(claims_, [node](const Claim& c) { return c.node == node; });
}

bool TouchDispatcher::hasHandler(const Node* node) const { return stillRegistered(node); }

bool TouchDispatcher::stillRegistered(const Node* node) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [node](const Handler& h) { return h.node == node; });
}

// The node must belong to the running scene, which rules out scenes that are pushed over or fading
// out. The point must also lie inside every clip rectangle from the node up to the root.
bool TouchDispatcher::canReach(const Node* node, Vec2 design) {
    if (!node || !node->isRunning() || !node->isVisibleInTree()) return false;
    Scene* running = Director::instance().runningScene();
    if (!running || node->scene() != running) return false;
    for (const Node* n = node; n; n = n->parent()) {
        Rect clip;
        if (n->clipRect(&clip) && !clip.containsPoint(design)) return false;
    }
    return true;
}

// The pointer leads into touches_ and holds only until that vector changes, so callers copy the
// touch before running callbacks.
Touch* TouchDispatcher::touchFor(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 design) {
    // A touch refused here is not recorded, so its later moves and end find no entry and are
    // dropped, even once the scene change is over.
    if (!enabled_ || Director::instance().isTransitioning()) return;
    // An id can come back without its earlier end having arrived; leftovers would send the new
    // touch to the old claimants.
    std::erase_if(claims_, [id](const Claim& c) { return c.touchId == id; });
    std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
    touches_.push_back({id, design, design, design});

    // Snapshot: handlers added or removed from here on count from the next touch.
    std::vector<Handler> order;
    order.reserve(handlers_.size());
    for (const auto& h : handlers_)
        if (canReach(h.node, design)) order.push_back(h);
    // Nodes not drawn yet share draw order 0: they go in the order they were registered.
    std::sort(order.begin(), order.end(), [](const Handler& a, const Handler& b) {
        // Lower priority values go first, then higher draw orders. Priority -1 at draw order 1
        // comes before priority 0 at 9, which comes before priority 0 at 5.
        if (a.priority != b.priority) return a.priority < b.priority;
        if (a.node->drawOrder() != b.node->drawOrder()) return a.node->drawOrder() > b.node->drawOrder();
        return a.serial < b.serial;
    });
    // An earlier handler's callback may release a node further down the list.
    std::vector<RefPtr<Node>> keep;
    keep.reserve(order.size());
    for (const auto& h : order) keep.emplace_back(h.node);

    for (const auto& h : order) {
        Touch touch = *touchFor(id);
        if (!h.node->onTouchBegan(&touch)) continue;
        claims_.push_back({id, h.node});
        // Swallowing takes effect only after the node has accepted. Without it the offer goes on,
        // so one touch can have several claimants.
        if (h.swallows) break;
    }
}

void TouchDispatcher::deliver(Phase phase, int id, Vec2 design) {
    Touch* t = touchFor(id);
    if (!t) return;
    t->previous = t->location;
    t->location = design;
    // Copied before the erase below, which would leave `t` dangling.
    Touch touch = *t;
    if (phase != Phase::Moved) std::erase_if(touches_, [id](const Touch& x) { return x.id == id; });
    // Moves are withheld but the position is kept up to date and the claims stay, so a finger held
    // through a fade carries on if its node is still registered. An end or cancel drops the
    // claims.
    if (!enabled_ || Director::instance().isTransitioning()) {
        if (phase != Phase::Moved) std::erase_if(claims_, [id](const Claim& c) { return c.touchId == id; });
        return;
    }
    std::vector<RefPtr<Node>> targets;
    for (const auto& c : claims_)
        if (c.touchId == id) targets.emplace_back(c.node);
    if (phase != Phase::Moved) std::erase_if(claims_, [id](const Claim& c) { return c.touchId == id; });
    for (auto& node : targets) {
        // A callback earlier in this loop may have removed the handler; the node is still alive
        // here but should get no more events.
        if (!stillRegistered(node.get())) continue;
        Touch copy = touch;
        if (phase == Phase::Moved) node->onTouchMoved(&copy);
        else if (phase == Phase::Ended) node->onTouchEnded(&copy);
        else node->onTouchCancelled(&copy);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 design) { deliver(Phase::Moved, id, design); }
void TouchDispatcher::touchEnded(int id, Vec2 design) { deliver(Phase::Ended, id, design); }
void TouchDispatcher::touchCancelled(int id, Vec2 design) { deliver(Phase::Cancelled, id, design); }

// Fingers still down are forgotten as well, so their remaining events are ignored until they begin
// again.
void TouchDispatcher::clear() {
    handlers_.clear();
    claims_.clear();
    touches_.clear();
}

}  // namespace eng
