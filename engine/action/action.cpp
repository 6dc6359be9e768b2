/*
 * Changes a node's properties over time. An action is started on a node, which records the
 * starting values, and is then stepped with the time passed since the last step. ActionInterval
 * turns that time into a fraction from 0 to 1 and hands it to update(), where the concrete action
 * sets a value worked out from the recorded start. Instant actions do their work in one step.
 * Sequence and RepeatForever have no update() here: they pass start, step and stop on to the
 * actions they hold.
 */
#include "engine/action/action.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

struct ActionFactory {
    template <class T, class... Args>
    static T* make(Args&&... args) {
        T* action = new T(std::forward<Args>(args)...);
        action->autorelease();
        return action;
    }
};

template <class T, class... Args>
static T* make(Args&&... args) {
    // The action comes back autoreleased, so whoever keeps it must hold a reference, as Sequence
    // does with its RefPtr list.
    return ActionFactory::make<T>(std::forward<Args>(args)...);
}

// The end value exactly at t = 1, not within the rounding of from + (to - from).
static float lerp(float from, float to, float t) { return t >= 1 ? to : from + (to - from) * t; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    first_ = true;
}

// The first step counts as time 0 whatever dt is: with a duration of 1, three steps of 0.5 give t
// = 0, 0.5 and 1. A zero duration gives t = 1 at once, which also avoids dividing by zero.
void ActionInterval::step(float dt) {
    if (first_) {
        first_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // The step that finishes the action shows its end exactly, not within the rounding of the sum.
    float t = ActionInterval::isDone() || duration_ <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsed_ / duration_));
    update(t);
}

void ActionInstant::step(float) {
    if (done_) return;
    // Set before fire(), so that a step made from inside the callback cannot fire it again.
    done_ = true;
    fire();
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}
void FadeTo::update(float t) {
    // t stays within 0 to 1, so the result fits a byte; from 0 to 255 at t = 0.5 is 127.5, rounded
    // to 128.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration, uint8_t{255}); }
// A fade-in always runs from transparent, whatever the node showed before.
void FadeIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = 0;
}

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration, uint8_t{0}); }

MoveTo* MoveTo::create(float duration, Vec2 to) { return make<MoveTo>(duration, to); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}
void MoveBy::update(float t) {
    // Worked out from the start position, not the current one, so rounding does not build up over
    // the steps, and a position set by other code meanwhile is overwritten. Each restart reads the
    // start again, so repeated moves add up.
    if (target_) target_->setPosition(from_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->rotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0), actions_(std::move(actions)) {
    // An enclosing sequence reads this sum to tell whether this one takes time or finishes within
    // the frame.
    for (auto& a : actions_) duration_ += a->duration();
}

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    for (auto* a : actions)
        if (a) held.emplace_back(a);
    return make<Sequence>(std::move(held));
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// With a delay of 0.1, a CallFunc and a fade, stepped by 0.06, the third step brings the delay to
// 0.12 and ends it. The call fires and the fade starts in that same step; the extra 0.02 is
// dropped.
void Sequence::step(float dt) {
    RefPtr<Sequence> keep(this);  // a step may stop the whole node's actions
    // The first step of a new inner action gets no time, like any action's first frame, and
    // zero-length steps finish in the same frame as the one before them.
    while (index_ < actions_.size() && target_) {
        FiniteTimeAction* current = actions_[index_].get();
        current->step(dt);
        if (!target_ || !current->isDone()) return;
        ++index_;
        if (index_ < actions_.size()) {
            actions_[index_]->startWithTarget(target_);
            if (actions_[index_]->duration() > 0) {
                // Uses up the new action's untimed first step now, so the next frame's dt counts
                // in full.
                actions_[index_]->step(0);
                return;
            }
            dt = 0;
        }
    }
}

void Sequence::stop() {
    if (index_ < actions_.size()) actions_[index_]->stop();
    // Past the end, so a later step finds nothing to run.
    index_ = actions_.size();
    Action::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return make<RepeatForever>(action); }
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (target_ && inner_->isDone()) {
        // At most one restart per step, so an inner action of zero length cannot loop endlessly
        // here.
        inner_->startWithTarget(target_);
        inner_->step(0);
    }
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

CallFunc* CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
void CallFunc::fire() {
    if (fn_) fn_();
}

Show* Show::create() { return make<Show>(); }
void Show::fire() {
    if (target_) target_->setVisible(true);
}
Hide* Hide::create() { return make<Hide>(); }
void Hide::fire() {
    if (target_) target_->setVisible(false);
}

Animate::Animate(Animation animation) : ActionInterval(0), animation_(std::move(animation)) {
    duration_ = animation_.delayPerFrame * static_cast<float>(animation_.frames.size());
}
Animate* Animate::create(Animation animation) { return make<Animate>(std::move(animation)); }
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has this index, so the first update after a start always sets one.
    shown_ = -1;
}
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || animation_.frames.empty()) return;
    int count = static_cast<int>(animation_.frames.size());
    // With 4 frames, t = 0.6 gives 2.4, so index 2; t = 1 gives 4, which the min brings back to
    // the last frame, 3.
    int index = std::min(count - 1, static_cast<int>(t * count));
    if (index == shown_) return;
    shown_ = index;
    if (animation_.texture && sprite->texture() != animation_.texture.get()) sprite->setTexture(animation_.texture.get());
    sprite->setTextureRect(animation_.frames[index]);
}

}  // namespace eng
