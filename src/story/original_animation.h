// The story text box's actions: the letter-by-letter reveal of a line and the continue arrow's blink.
#pragma once

#include <string>

#include "engine/action/action.h"

class OriginalAnimation {
public:
    static constexpr float kRevealFrameSeconds = 0.05f;

    // Fades out over 1 s and in over 1 s, forever.
    static eng::Action* novelArrowAnimation();
    // Renders `text` once and uncovers it one 3-byte character per frame: n + 1 frames for n
    // characters, from nothing to the whole line, which stays on screen when the action ends. `pace`
    // is the factor on the frames' time (the player's text speed).
    static eng::Animate* MessageAnimation(const std::string& text, float pace = 1.0f);
};
