#include "engine/director/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Absorbs the rounding of summing 1/60 s steps, so a call due at exactly N frames fires at frame N.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler& Scheduler::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::markDead(Timer* timer) {
    timer->dead = true;
    hasDead_ = true;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (Timer* old = find(target, key)) markDead(old);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->fresh = updating_ || inFrame_;
    timers_.push_back(std::move(timer));
    if (paused) paused_[target] = 1;
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, std::function<void()> callback, float delay,
                             bool paused) {
    schedule(target, key, [cb = std::move(callback)](float) { cb(); }, 0, 0, delay, paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    if (Timer* t = find(target, key)) markDead(t);
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll(Ref* target) {
    for (auto& t : timers_)
        if (t->target == target) markDead(t.get());
    paused_.erase(target);
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const { return find(target, key) != nullptr; }

std::vector<std::string> Scheduler::pendingKeys(const Ref* target) const {
    std::vector<std::string> keys;
    for (const auto& t : timers_)
        if (!t->dead && t->target == target) keys.push_back(t->key);
    return keys;
}

void Scheduler::pauseTarget(Ref* target) { paused_[target] = 1; }
void Scheduler::resumeTarget(Ref* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const Ref* target) const { return paused_.count(target) != 0; }

void Scheduler::update(float dt) {
    updating_ = true;
    // Timers appended during this loop are fresh and skipped; the size is re-read so they are kept.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead) continue;
        if (t->fresh) continue;
        if (!paused_.empty() && paused_.count(t->target)) continue;
        t->elapsed += dt;
        double due = t->runs == 0 ? t->delay : t->interval;
        if (t->elapsed + kEpsilon < due) continue;
        t->elapsed -= due;
        ++t->runs;
        bool last = t->repeat != kRepeatForever && t->runs > t->repeat;
        RefPtr<Ref> keep(t->target);
        Callback callback = last ? std::move(t->callback) : t->callback;
        if (last) markDead(t);
        callback(static_cast<float>(due > 0 ? due : dt));
        // The callback may have grown timers_; t stays valid because timers are held by pointer.
    }
    for (auto& t : timers_) t->fresh = false;
    updating_ = false;
    inFrame_ = false;
    sweep();
}

// A dropped callback may hold the last reference to a node, whose destruction unschedules again:
// the timers are destroyed only once the list is whole.
void Scheduler::sweep() {
    if (!hasDead_) return;
    hasDead_ = false;
    auto firstDead = std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
    std::vector<std::unique_ptr<Timer>> dead(std::make_move_iterator(firstDead), std::make_move_iterator(timers_.end()));
    timers_.erase(firstDead, timers_.end());
}

void Scheduler::clear() {
    std::vector<std::unique_ptr<Timer>> old;
    old.swap(timers_);
    paused_.clear();
    hasDead_ = false;
    inFrame_ = false;
}

size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
}

}  // namespace eng
