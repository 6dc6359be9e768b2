// Actions: changes of a node over time, run by the action manager once per frame.
//
// Interval actions have a duration and map elapsed time to progress 0..1; instant actions finish in
// the frame they start. Sequence runs its actions one after another, RepeatForever restarts its
// action whenever it finishes. Actions are reference counted; running one retains it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Node;
class Texture2D;
// Makes actions for their create() functions, which hand them to the autorelease pool.
struct ActionFactory;

class Action : public Ref {
public:
    friend struct ActionFactory;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained: the manager drops actions of a node that goes away
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    friend struct ActionFactory;
    float duration() const { return duration_; }

protected:
    float duration_ = 0;
};

// Progress-driven action: update(t) with t from 0 to 1 over the duration.
class ActionInterval : public FiniteTimeAction {
public:
    friend struct ActionFactory;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ + 1e-6 >= duration_; }
    virtual void update(float t) = 0;
    float elapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit ActionInterval(float duration) { duration_ = duration; }
    double elapsed_ = 0;  // summed in double, so a long action ends on its frame
    bool first_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    friend struct ActionFactory;
    void step(float) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    virtual void fire() = 0;

private:
    bool done_ = false;
};

class FadeTo : public ActionInterval {
public:
    friend struct ActionFactory;
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t to) : ActionInterval(duration), to_(to) {}
    uint8_t from_ = 0, to_;
};

class FadeIn : public FadeTo {
public:
    friend struct ActionFactory;
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    friend struct ActionFactory;
    static FadeOut* create(float duration);

private:
    using FadeTo::FadeTo;
};

class MoveTo : public ActionInterval {
public:
    friend struct ActionFactory;
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    Vec2 from_, to_;
};

class MoveBy : public ActionInterval {
public:
    friend struct ActionFactory;
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 from_, delta_;
};

class RotateBy : public ActionInterval {
public:
    friend struct ActionFactory;
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float from_ = 0, delta_;
};

class ScaleTo : public ActionInterval {
public:
    friend struct ActionFactory;
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class DelayTime : public ActionInterval {
public:
    friend struct ActionFactory;
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

// Runs its actions one after another; a zero-length action finishes in the same frame as the one before.
class Sequence : public ActionInterval {
public:
    friend struct ActionFactory;
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    void update(float) override {}
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startCurrent();
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t index_ = 0;
};

class RepeatForever : public Action {
public:
    friend struct ActionFactory;
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

class CallFunc : public ActionInstant {
public:
    friend struct ActionFactory;
    static CallFunc* create(std::function<void()> fn);
    void fire() override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    friend struct ActionFactory;
    static Show* create();
    void fire() override;
};

class Hide : public ActionInstant {
public:
    friend struct ActionFactory;
    static Hide* create();
    void fire() override;
};

// Frames of one texture, each a sub-rectangle shown for `delayPerFrame` seconds.
struct Animation {
    RefPtr<Texture2D> texture;
    std::vector<Rect> frames;
    float delayPerFrame = 0.1f;
};

// Shows the frames in turn on a Sprite; the sprite keeps the last frame when it ends.
class Animate : public ActionInterval {
public:
    friend struct ActionFactory;
    static Animate* create(Animation animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit Animate(Animation animation);
    Animation animation_;
    int shown_ = -1;
};

}  // namespace eng
