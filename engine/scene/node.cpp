/*
 * Keeps a tree of nodes: linking and unlinking children, carrying enter and exit through subtrees,
 * composing transforms and drawing back to front. Adding and reordering only mark the child list
 * unsorted; the sort happens when children() or visit next needs the order. The running flag ties
 * the parts together: a child joining a running parent is entered at once, one leaving it is
 * exited first, and timed calls and actions started on a node that is not running are handed over
 * as paused until onEnter resumes them. Parent pointers hold no reference, so detaching and
 * destruction must clear them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action_manager.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {
uint64_t gArrivalCounter = 0;
// Not reset between frames, so a node skipped by visit keeps the number from the last time it was
// drawn.
uint64_t gDrawCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child retained elsewhere outlives this node and would otherwise keep a dangling parent
    // pointer.
    for (auto& child : children_) child->parent_ = nullptr;
    Scheduler::instance().unscheduleAll(this);
    ActionManager::instance().removeAllActionsFromTarget(this);
    // Any node may be registered for touches, not only layers.
    TouchDispatcher::instance().removeHandler(this);
}

void Node::addChild(Node* child) { addChild(child, child->zOrder_, child->tag_); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child->tag_); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    RefPtr<Node> keep(child);  // the old parent may hold the only reference
    // Without cleanup, so a move between parents keeps the child's actions and timed calls.
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, zOrder, tag);
    // Linked first, so the child can reach its parent and scene from onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder, int tag) {
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++gArrivalCounter;
    children_.push_back(RefPtr<Node>(child));
    childrenSorted_ = false;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // Arrival is unique, so the order is total: a plain sort keeps children of one z in the order they came.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// The reference is to the live list: adding or removing a child while iterating over it
// invalidates the iteration.
const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kNoTag) return nullptr;
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

// Does not stop at the first match: a match inside a child replaces the child itself, and a later
// sibling's replaces both. This node is not tested.
Node* Node::findDescendant(const std::function<bool(Node*)>& match) {
    Node* found = nullptr;
    for (const auto& child : children()) {
        if (match(child.get())) found = child.get();
        if (Node* deeper = child->findDescendant(match)) found = deeper;
    }
    return found;
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // keeps it alive through onExit and cleanup
    // Exit and cleanup run while the parent pointer is still set, so the child's overrides can
    // still use parent() and scene().
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // onExit may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // Emptying the list first means that a child added by one of the callbacks below lands in the
    // fresh list and is not removed with the old ones.
    old.swap(children_);
    for (auto& child : old) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

// The parent's reference may be the last one, so a caller must hold its own to use the node
// afterwards.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A new arrival number puts the child in front of siblings of equal z, even when its z is
    // unchanged.
    child->arrival_ = ++gArrivalCounter;
    childrenSorted_ = false;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Affine Node::nodeToParentTransform() const {
    // The cache holds only while every change to position, anchor, scale, rotation or content size
    // sets dirty_.
    if (!dirty_) return cachedTransform_;
    float rad = rotation_ * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    Affine t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Shifts the node so that its anchor lands on the position. With size 100x40, anchor (0.5,
    // 0.5), scale 2, no rotation and position (300, 200), tx is 300 - 2*50 = 200 and ty is 200 -
    // 2*20 = 160.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    cachedTransform_ = t;
    dirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    // Set before the children are entered: a child added during the loop is entered by addChild
    // and is absent from the snapshot, so it enters once. The parent check skips children removed
    // meanwhile.
    running_ = true;
    Scheduler::instance().resumeTarget(this);
    ActionManager::instance().resumeTarget(this);
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so children added by exit callbacks are not entered.
    running_ = false;
    Scheduler::instance().pauseTarget(this);
    ActionManager::instance().pauseTarget(this);
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

void Node::scheduleOnce(const std::string& key, std::function<void()> callback, float delay) {
    Scheduler::instance().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay) {
    Scheduler::instance().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }
void Node::unscheduleAll() { Scheduler::instance().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }
std::vector<std::string> Node::pendingCalls() const { return Scheduler::instance().pendingKeys(this); }

Action* Node::runAction(Action* action) {
    ActionManager::instance().addAction(action, this, !running_);
    return action;
}
void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }
size_t Node::numberOfRunningActions() const { return ActionManager::instance().actionCount(this); }

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible_) return;
    DrawState state;
    // The node's own opacity is left out of the state passed to draw; a draw that wants it
    // multiplies it in, as Label does.
    state.transform = parentState.transform * nodeToParentTransform();
    state.opacity = parentState.opacity;
    sortChildren();
    // Copy of the pointers only when a child could change the list while drawing is not needed:
    // drawing never mutates the tree.
    size_t i = 0;
    DrawState childState = state;
    // Integer scaling out of 255: inherited 128 with own opacity 128 gives 128*128/255 = 64.
    if (cascadeOpacity_) childState.opacity = static_cast<uint8_t>(state.opacity * opacity_ / 255);
    // Relies on the sort above: with z of -1, 0 and 2, this loop draws the first child and stops,
    // the node draws, and the last loop continues from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, childState);
    drawOrder_ = ++gDrawCounter;
    draw(renderer, state);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, childState);
}

}  // namespace eng
