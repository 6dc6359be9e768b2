// The application object: sets up the display at launch and pauses the music in the background.
#pragma once

#include "engine/app/application.h"

class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
