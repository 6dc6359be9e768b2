// Fixture for the story hosts: the game headless with the shipped assets and story script, and
// helpers to play a message through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"
#include "story/text_box.h"
#include "support/headless_game.h"
#include "support/notification_log.h"

namespace story_test {

inline constexpr int kFramesPerSecond = 60;
inline int framesFor(double seconds) { return eng::HeadlessPlatform::framesFor(seconds); }

class StoryTest : public HeadlessGameTest {
protected:
    // Makes `scene` the running scene; no frame runs.
    void run(eng::Scene* scene);
    void frames(int count);
    void seconds(double s) { frames(framesFor(s)); }
    // A touch at the centre of the screen: begins, one frame, ends, one frame.
    void tap();
    // Completes `host`'s message (a tap if it is still revealing, then the 0.3 s to the arrow); false
    // when the arrow did not come.
    bool complete(story::TextBoxLayer& host);
    // Completes the message and taps on to the next step.
    bool completeAndAdvance(story::TextBoxLayer& host);
    // What each of the three lines shows now.
    static std::vector<std::string> shownLines(const story::TextBoxLayer& host);
    // The lines a step's message fills, top down, blank below.
    static std::vector<std::string> expectedLines(std::string_view message, std::string_view portrait);
};

}  // namespace story_test
