// Fixture for the story hosts: the engine headless on the virtual clock, the shipped assets and
// story script, a memory store and a host that answers API level 30. Times are in frames of 1/60 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "story/text_box.h"
#include "tests/state/log_capture.h"

namespace story_test {

inline constexpr int kFramesPerSecond = 60;
inline int framesFor(double seconds) { return eng::HeadlessPlatform::framesFor(seconds); }

// Counts the broadcast notifications it observes, in the order they came.
class Notifications : public eng::Ref {
public:
    void observe(const std::string& name);
    std::vector<std::string> posted;
};

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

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

    // Audio calls from number `from` on, as "playMusic file loop", "stopMusic", "playEffect file".
    std::vector<std::string> audioCalls(size_t from = 0) const;
    size_t audioCallCount() const;
    // The scene classes of the stack, bottom to top.
    std::vector<std::string> stackNames() const;

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<eng::HeadlessPlatform> platform_;
    eng::RecordingHost host_;
};

}  // namespace story_test
