// Fixture for the start-up and title tests: the game launched on the virtual clock with a memory
// store and a recording host. Every frame runs through step(), which notes the scene stack and
// whether a fade runs, so that a test can read the scene changes and their fade lengths afterwards.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "engine/core/geometry.h"
#include "support/headless_game.h"
#include "support/notification_log.h"

class EscapeTitleScene;
class TitlePopupLayer;

namespace eng {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace eng

// Frames of fade that a scene change of `seconds` shows on the 1/60 s step (a 0 s fade still
// holds the touches for the one frame in which it ends; no fade at all shows none).
int fadeFrames(double seconds);

class LaunchTest : public HeadlessGameTest {
protected:
    struct SceneChange {
        int frame;                        // the frame in which the stack changed (1 = the first)
        std::vector<std::string> before;  // main-layer class names, bottom to top
        std::vector<std::string> after;
        int fadeFrames;                   // frames from the change on in which the fade ran
    };

    void launch();
    // Launches and runs until the title has faded in.
    void launchToTitle();
    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Runs frames until the running scene's main layer is `name` and no fade runs; false after `seconds`.
    bool stepUntilScene(const std::string& name, double seconds = 5);

    void tap(eng::Vec2 design);
    // Taps the centre of the named button of the front-most screen; false when it has none.
    bool press(const std::string& name);
    // Where the named button's centre is, on the front-most screen.
    std::optional<eng::Vec2> buttonCentre(const std::string& name) const;

    std::string sceneName() const;
    std::vector<SceneChange> sceneChanges() const;
    // The last change that left `to` on top of the stack.
    std::optional<SceneChange> changeTo(const std::string& to) const;
    int framesRun() const { return static_cast<int>(frames_.size()) - 1; }

    EscapeTitleScene* title() const;
    TitlePopupLayer* popup() const;

    AppDelegate app_;

private:
    struct Frame {
        std::vector<std::string> scenes;
        bool fading;
    };
    void note();
    std::vector<Frame> frames_;
};

// The room and the outline are wired by the issues that build them; until then the flow opens a
// stand-in screen, which these tests accept in their place.
bool isRoomScene(const std::string& name);
bool isOutlineScene(const std::string& name);
