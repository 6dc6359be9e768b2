#include "engine/core/notification_center.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, std::function<void()> handler) {
    observer->markObserving();
    entries_.push_back(std::make_shared<Entry>(Entry{observer, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer || e->name != name) return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::removeAllObservers(Ref* observer) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer) return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::post(const std::string& name) {
    std::vector<std::shared_ptr<Entry>> matching;
    for (const auto& e : entries_)
        if (e->name == name) matching.push_back(e);
    for (const auto& e : matching) {
        if (e->removed) continue;
        RefPtr<Ref> keep(e->observer);
        e->handler();
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->name == name; });
}

void NotificationCenter::clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

}  // namespace eng
