// Turns SDL events into what the engine understands: the mouse and fingers into touches in design
// points, Escape into the back key (unless the escape hook takes it), minimising and focus into the app's background and foreground,
// and the desktop's own keys (F11, F12, H, M, minus, plus, Ctrl+Q) and window events into the platform's hooks.
//
// Touches: the left mouse button is touch 0, each finger a touch of its own. A touch that begins on a
// letter-box bar goes nowhere, nor do its moves and end; a touch that began inside keeps its moves
// and end wherever they are. Touches synthesised by SDL from the other kind are ignored. Going to
// the background cancels the touches that are down.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/geometry.h"

namespace eng {

class Application;
class Recorder;

class SdlInput {
public:
    struct Hooks {
        std::function<void()> quit;              // the window was closed, or Ctrl+Q
        std::function<void()> toggleFullscreen;  // F11
        std::function<void()> screenshot;        // F12
        std::function<void()> toggleHotspots;    // H
        std::function<void()> toggleMute;        // M
        std::function<void(int)> stepVolume;     // -1 for minus, +1 for plus (or =), main or keypad
        std::function<void(Size)> resized;       // new window size, after the director has it
        // Escape: the name of the button the game pressed for it ("close"), which a recording writes
        // as `press NAME`; empty when the game did not take it, and then it is the back key.
        std::function<std::string()> escape;
    };

    // `app` and `recorder` may be null; neither is owned.
    SdlInput(Application* app, Recorder* recorder, Hooks hooks);

    void handle(const SDL_Event& event);
    bool inBackground() const { return background_; }
    size_t touchesDown() const { return down_.size(); }

private:
    struct Down {
        Vec2 last;
    };
    void began(int id, Vec2 pixel);
    void moved(int id, Vec2 pixel);
    void ended(int id, Vec2 pixel);
    void key(const SDL_KeyboardEvent& key);
    bool escapeTaken();
    void window(const SDL_WindowEvent& window);
    void enterBackground();
    void enterForeground();
    int fingerId(SDL_FingerID finger, bool make);
    Vec2 fingerPixel(float x, float y) const;

    Application* app_;
    Recorder* recorder_;
    Hooks hooks_;
    bool background_ = false;
    std::map<int, Down> down_;                 // touches that began inside the design area
    std::map<SDL_FingerID, int> fingers_;      // SDL finger -> touch id
    int nextFingerId_ = 1;
};

}  // namespace eng
