// The game's application object: the platform calls it at launch and when the app goes to the
// background or comes back.
#pragma once

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    // Sets up the director and runs the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Forgets every scene, node, timer, action, handler, observer, texture, sound and ad the engine holds,
// as at process start. Tests call it between cases; platforms at shutdown.
void resetEngine();

}  // namespace eng
