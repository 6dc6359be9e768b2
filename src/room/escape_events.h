// The room's escape events as data: timed steps (what a step does now, then the step that follows
// after a delay) and background animations (frames shown by a repeated call, the last of which
// settles on a view). The room runs a step by its name; the scheduler keeps one pending call per
// step name, so a step asked for again before it has run runs once.
#pragma once

#include <span>
#include <string_view>
#include <initializer_list>

#include "room/room_step.h"

namespace room {

struct EventStep {
    std::string_view name;     // "makeEscapeEvent303"
    Steps steps;               // what it does at once, in order
    float after = 0;           // seconds until `next`
    std::string_view next = {};  // "" when nothing follows
};

struct AnimationFrame {
    std::string_view sound;    // "" for a silent frame
    std::string_view removes;  // a view whose remover runs with this frame; ""
    std::string_view picture;
};

// The start step sets eventStep to 1 if it is 0, runs `startSteps`, and schedules `step`: R + 1
// calls, the first after `delay`, then every `interval`. Call k (eventStep k) shows frame k; the last
// call runs `lastSteps`, plays `lastSound`, builds `view`, sets eventStep 0, makes `view` current,
// writes `flag` = `value`, gives back control and shows the view's picture.
struct Animation {
    std::string_view start;
    std::string_view step;
    Steps startSteps;
    float interval = 1.0f;
    unsigned repeat = 0;
    float delay = 1.0f;
    std::initializer_list<AnimationFrame> frames;
    Steps lastSteps;
    std::string_view lastSound;
    std::string_view view;
    std::string_view flag;
    bool value = false;
};

std::span<const EventStep> eventSteps();
std::span<const Animation> animations();
const EventStep* findEventStep(std::string_view name);
const Animation* findAnimationByStart(std::string_view start);

// The notifications that other layers post to start a room step, and the step each starts.
struct EventObserver {
    std::string_view notification;
    std::string_view step;
};
std::span<const EventObserver> eventObservers();

}  // namespace room
