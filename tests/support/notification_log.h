// Notes the broadcast notifications it observes, by name, in the order they are posted. It stops
// observing when it is destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/notification_center.h"
#include "engine/core/ref.h"

class NotificationLog : public eng::Ref {
public:
    void observe(const std::string& name) {
        eng::NotificationCenter::instance().addObserver(this, name, [this, name] { posted.push_back(name); });
    }
    void observeAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) observe(name);
    }

    std::vector<std::string> posted;
};
