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
    drop([&](const Entry& e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* observer) {
    drop([&](const Entry& e) { return e.observer == observer; });
}

// A dropped handler may hold the last reference to an observer, whose destruction comes back here:
// the entries are destroyed only once the list is whole again.
void NotificationCenter::drop(const std::function<bool(const Entry&)>& match) {
    std::vector<std::shared_ptr<Entry>> dropped;
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (!match(*e)) return false;
        e->removed = true;
        dropped.push_back(e);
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
    std::vector<std::shared_ptr<Entry>> dropped;
    dropped.swap(entries_);
    for (auto& e : dropped) e->removed = true;
}

}  // namespace eng
