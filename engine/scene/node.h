// The node tree: every drawable thing is a Node with children ordered by z-order.
//
// Ownership: a parent retains its children; removing a child releases it. A node may remove itself or
// its parent from inside its own callback (a button, a timer, a touch, a notification): whoever calls
// it holds a reference for the duration of the call. Removing "with cleanup" also stops the node's
// actions and timed calls, recursively. Children of equal z keep their insertion order.
//
// Geometry: position is in the parent's space; the anchor point is a fraction of the content size
// that sits at the position; rotation is in degrees, positive clockwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;
struct Touch;

// What a node's drawing needs from its ancestors.
struct DrawState {
    Affine transform;     // node space to design space
    uint8_t opacity = 255;  // inherited opacity when the parent cascades it
};

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // The class name that tools show (scripted play, logs); subclasses of the game override it.
    virtual const char* className() const { return "Node"; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Depth-first search of the whole subtree, front-most match last.
    Node* findDescendant(const std::function<bool(Node*)>& match);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    // Sorted by z-order, then insertion order.
    const std::vector<RefPtr<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    Scene* scene() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }

    // Appearance.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; dirty_ = true; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Whether children's drawing is multiplied by this node's opacity (menus do; most nodes don't).
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; dirty_ = true; }

    // Transforms.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The upright box around the transformed content rectangle, in the parent's space.
    Rect boundingBox() const;
    // The same box in design (world) space.
    Rect worldBoundingBox() const;

    // Running: a node is running while it is in the tree of a running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timed calls of this node and its subtree.
    virtual void cleanup();

    // Timed calls (see Scheduler): keyed by step name, at most one pending per key.
    void scheduleOnce(const std::string& key, std::function<void()> callback, float delay);
    void schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
                  float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // The keys of this node's calls still to run (Scheduler::pendingKeys).
    std::vector<std::string> pendingCalls() const;

    // Actions run on this node until done or stopped; returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t numberOfRunningActions() const;

    // Touches, for nodes registered with the touch dispatcher. Return true from began to claim the touch.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
    // A node whose drawing and touches are clipped to a rectangle (scroll views) reports it in design space.
    virtual bool clipRect(Rect* worldRect) const { return false; }

    // Drawing: visit draws this node and its children in z-order (negative z behind the node).
    virtual void visit(Renderer& renderer, const DrawState& parentState);
    virtual void draw(Renderer& renderer, const DrawState& state) {}
    // The order in which the last frame drew this node (higher is in front); touches use it.
    uint64_t drawOrder() const { return drawOrder_; }

    // Opaque slot for whoever needs to find a game object again from its node (not owned).
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

protected:
    // Called when the node's scene stack placement changes; subclasses rarely need it.
    void sortChildren() const;

private:
    void insertChild(Node* child, int zOrder, int tag);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    Size contentSize_;
    mutable bool dirty_ = true;
    mutable Affine cachedTransform_;
    uint64_t drawOrder_ = 0;
    void* userData_ = nullptr;
};

}  // namespace eng
