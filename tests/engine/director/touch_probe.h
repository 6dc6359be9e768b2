// A layer that writes every touch it gets into a shared log, for tests of who receives what.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/director/touch.h"
#include "engine/scene/scene.h"

class TouchProbe : public eng::Layer {
public:
    // The log is not owned and must outlive the probe's last touch. The priority is set before
    // touch is enabled, so the probe already has it when it registers.
    static TouchProbe* create(std::string name, std::vector<std::string>* log, int priority = 0, bool claims = true) {
        auto* probe = eng::createWithInit<TouchProbe>();
        probe->name = std::move(name);
        probe->log = log;
        probe->claims = claims;
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }

    // The name is logged first and claims is read last, so a hook can count its own entry in the
    // log and can still change the answer for this very touch.
    bool onTouchBegan(eng::Touch* touch) override {
        log->push_back(name);
        if (onBegan) onBegan(touch);
        return claims;
    }
    void onTouchMoved(eng::Touch* touch) override { log->push_back(name + " moved"); }
    void onTouchEnded(eng::Touch* touch) override {
        log->push_back(name + " ended");
        // Copied, so a test can read the points after the dispatch is over.
        lastEnded = *touch;
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    bool claims = true;
    std::function<void(eng::Touch*)> onBegan;
    eng::Touch lastEnded;
};
