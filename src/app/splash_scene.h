// The hand-over into play: a saved game continues in the room, anything else starts anew with the
// outline. Draws nothing for the 0.1 s it lasts.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/scene.h"

class SplashScene : public eng::Layer, public ScriptedScreen {
public:
    static SplashScene* create();
    static eng::Scene* scene();
    const char* className() const override { return "SplashScene"; }

    bool init() override;
    // New game: the outline, and the title music stops.
    void sceneChange();
    // Saved game: the room, which starts its own music.
    void sceneChange2();
};
