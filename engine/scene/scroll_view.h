// A horizontal scroll view: a window of `viewSize` onto a container node that slides beneath it.
//
// The content offset is the container's position (0 shows the start; negative values show content
// further right). Drawing and touches are clipped to the view rectangle. Dragging moves the content
// within its bounds (no bouncing past the ends); setContentOffset can animate over a duration. The
// delegate hears every change of the offset.
#pragma once

#include "engine/scene/scene.h"

namespace eng {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
};

class ScrollView : public Layer {
public:
    // `container` may be null: an empty node is made.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    const char* className() const override { return "ScrollView"; }

    Node* container() const { return container_; }
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size);
    // The container's content size: how far the content reaches.
    void setContentSize(Size size) override;
    Size contentSize() const;

    Vec2 contentOffset() const;
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    bool isAnimating() const { return animating_; }
    // The offsets dragging may reach: from -(content width - view width) to 0.
    float minOffsetX() const;
    float maxOffsetX() const { return 0; }

    void setBounceable(bool bounce) { bounceable_ = bounce; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }

    bool clipRect(Rect* worldRect) const override;
    void visit(Renderer& renderer, const DrawState& parentState) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

private:
    explicit ScrollView(Size viewSize);
    void notify();

    Node* container_ = nullptr;  // child, owned by the tree
    Size viewSize_;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = false;
    bool animating_ = false;
    bool dragEnabled_ = true;
    bool dragging_ = false;
};

}  // namespace eng
