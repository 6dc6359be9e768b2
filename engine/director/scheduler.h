// Timed calls on targets, advanced by the director once per frame.
//
// A call is keyed by (target, key): scheduling the same key again replaces the pending call. A
// one-shot call runs once after its delay; a repeated call with repeat count R runs R + 1 times,
// first after its delay and then at its interval (kRepeatForever never stops). Calls scheduled
// during a frame get their first time step in the next frame, so a 1.0 s call made at frame k runs at
// frame k + 60 on the 1/60 s step. Timers keep their remainder when they fire, so long runs do not
// drift. A paused target's calls wait. The target is retained while its call runs.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    using Callback = std::function<void(float)>;

    static Scheduler& instance();

    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused = false);
    void scheduleOnce(Ref* target, const std::string& key, std::function<void()> callback, float delay,
                      bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    void unscheduleAll(Ref* target);
    bool isScheduled(const Ref* target, const std::string& key) const;
    // The keys of the target's calls still to run, in the order they were scheduled: what a
    // screen that waits is waiting for (a tool's check that a game is not stuck waiting on nothing).
    std::vector<std::string> pendingKeys(const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // The director calls it when a frame starts: calls made from then on, in actions or timed calls,
    // get their first time step in the next frame.
    void beginFrame() { inFrame_ = true; }
    void update(float dt);
    // Drops every call (engine reset).
    void clear();
    size_t timerCount() const;

private:
    struct Timer {
        Ref* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned runs = 0;
        double elapsed = 0;
        bool fresh = true;  // scheduled during this frame: waits for the next
        bool dead = false;
    };
    Timer* find(const Ref* target, const std::string& key) const;
    void markDead(Timer* timer);
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Ref*, int> paused_;  // value unused: presence means paused
    bool updating_ = false;
    bool inFrame_ = false;
    bool hasDead_ = false;
};

}  // namespace eng
