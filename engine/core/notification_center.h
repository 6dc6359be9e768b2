// Broadcast notifications by name, without payload.
//
// Observers are called in the order they were added. Adding or removing observers while a
// notification is being posted is safe: an observer removed during a post is not called after its
// removal, one added during a post is first called by the next post. An observer is retained while
// it is being called, and stops observing when it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter& instance();

    void addObserver(Ref* observer, const std::string& name, std::function<void()> handler);
    void removeObserver(Ref* observer, const std::string& name);
    void removeAllObservers(Ref* observer);
    void post(const std::string& name);

    size_t observerCount(const std::string& name) const;
    // Drops every observer (engine reset).
    void clear();

private:
    struct Entry {
        Ref* observer;
        std::string name;
        std::function<void()> handler;
        bool removed = false;
    };
    void drop(const std::function<bool(const Entry&)>& match);

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
