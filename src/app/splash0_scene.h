// The first scene: the logo for half a second, then the title pushed over it.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/scene.h"

class Splash0Scene : public eng::Layer, public ScriptedScreen {
public:
    static Splash0Scene* create();
    static eng::Scene* scene();
    const char* className() const override { return "Splash0Scene"; }

    bool init() override;
    void makeBackground();
    void sceneChange();
};
