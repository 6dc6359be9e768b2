// A layer that notes the touches it gets, for tests of who receives what: it counts the touches that
// begin on it and, given a log, writes every touch there under its name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/director/touch.h"
#include "engine/scene/scene.h"

class TouchProbe : public eng::Layer {
public:
    // A probe at the default priority that claims every touch, as the room below an overlay does.
    static TouchProbe* create() { return create("", nullptr); }
    static TouchProbe* create(std::string name, std::vector<std::string>* log, int priority = 0, bool claims = true) {
        auto* probe = eng::createWithInit<TouchProbe>();
        probe->name = std::move(name);
        probe->log = log;
        probe->claims = claims;
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }

    bool onTouchBegan(eng::Touch* touch) override {
        ++touches;
        note(name);
        if (onBegan) onBegan(touch);
        return claims;
    }
    void onTouchMoved(eng::Touch*) override { note(name + " moved"); }
    void onTouchEnded(eng::Touch* touch) override {
        note(name + " ended");
        lastEnded = *touch;
    }

    std::string name;
    std::vector<std::string>* log = nullptr;  // none: the probe only counts
    bool claims = true;
    std::function<void(eng::Touch*)> onBegan;
    int touches = 0;  // touches begun on the probe
    eng::Touch lastEnded;

private:
    void note(const std::string& line) {
        if (log) log->push_back(line);
    }
};
