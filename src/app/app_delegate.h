// The application object: sets up the display at launch and pauses the music in the background.
#pragma once

#include "engine/app/application.h"

class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The full-screen advertisement spots registered at launch (configuration of the build).
namespace ad_config {
inline constexpr const char* kPublisherId = "0000";
inline constexpr const char* kMediaId = "000000";
inline constexpr const char* kSpotIds[2] = {"000001", "000002"};
}  // namespace ad_config
