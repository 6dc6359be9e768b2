/*
 * Slides a container node sideways under a clipped window, with the container's position serving
 * as the scroll offset. Dragging and direct offset changes move the container and then call
 * notify; an animated change runs an action on the container while a timed call on the view
 * notifies the delegate. Both routes share the container's actions and the "scrollAnimation" key,
 * so starting one has to stop what the other left running.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/director/touch.h"
#include "engine/render/renderer.h"

namespace eng {

ScrollView::ScrollView(Size viewSize) : viewSize_(viewSize) {
    // The override would forward the size to the container, which does not exist yet, so the base
    // version is called to size the view itself.
    Node::setContentSize(viewSize);
    // Touches the view claims still reach handlers after it, such as buttons inside the content.
    setSwallowsTouches(false);
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView(viewSize);
    view->autorelease();
    view->container_ = container ? container : Node::create();
    // Anchor and position at the origin make an offset of 0 line up the content's left edge with
    // the window's.
    view->container_->setAnchorPoint(Vec2(0, 0));
    view->container_->setPosition(0, 0);
    view->addChild(view->container_);
    view->setTouchEnabled(true);
    return view;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

// This hides the non-virtual Node::contentSize: called through a Node pointer, the same view
// reports its window size instead.
Size ScrollView::contentSize() const { return container_ ? container_->contentSize() : Size(); }

Vec2 ScrollView::contentOffset() const { return container_ ? container_->position() : Vec2(); }

float ScrollView::minOffsetX() const {
    // Content 1000 wide at scale 0.5 in a window of 400 gives -100. Content that fits gives 0, so
    // the drag range shrinks to a single point.
    float overflow = contentSize().width * (container_ ? container_->scaleX() : 1) - viewSize_.width;
    return overflow > 0 ? -overflow : 0;
}

void ScrollView::notify() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, 0.15f);
        return;
    }
    if (!container_) return;
    // Stopping the actions also drops the closing callback of a slide in progress, so its timed
    // call and flag are cleared by hand here. The offset is not clamped to the drag range.
    container_->stopAllActions();
    unschedule("scrollAnimation");
    animating_ = false;
    container_->setPosition(offset);
    notify();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (!container_) return;
    container_->stopAllActions();
    animating_ = true;
    // The delegate hears the offset every frame while the content slides.
    schedule("scrollAnimation", [this](float) { notify(); }, 0, 0xffffffffu, 0);
    container_->runAction(Sequence::create({MoveTo::create(seconds, offset), CallFunc::create([this] {
                                                // The flag and timed call are cleared before the
                                                // last notify, so the delegate hears the final
                                                // offset with isAnimating() already false.
                                                animating_ = false;
                                                unschedule("scrollAnimation");
                                                notify();
                                            })}));
}

bool ScrollView::clipRect(Rect* worldRect) const {
    *worldRect = nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    return true;
}

void ScrollView::visit(Renderer& renderer, const DrawState& parentState) {
    // Leaving before pushClip keeps the clip stack balanced.
    if (!isVisible()) return;
    Rect clip;
    DrawState mine = parentState;
    mine.transform = parentState.transform * nodeToParentTransform();
    clip = mine.transform.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    renderer.pushClip(clip);
    // Gets the parent's state, not `mine`, which already includes this node's transform and would
    // apply it twice.
    Node::visit(renderer, parentState);
    renderer.popClip();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!dragEnabled_ || !isVisibleInTree()) return false;
    Rect clip;
    clipRect(&clip);
    if (!clip.containsPoint(touch->location)) return false;
    dragging_ = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || !container_) return;
    float dx = touch->location.x - touch->previous.x;
    Vec2 p = container_->position();
    float x = p.x + dx;
    // With a minimum of -600, a drag of -30 from -590 stops at -600; dragging further left changes
    // nothing and notifies nobody.
    if (!bounceable_) x = std::clamp(x, minOffsetX(), maxOffsetX());
    if (x == p.x) return;
    container_->setPosition(x, p.y);
    notify();
}

// A cancelled touch ends the drag too, since Node's onTouchCancelled calls this.
void ScrollView::onTouchEnded(Touch*) { dragging_ = false; }

}  // namespace eng
