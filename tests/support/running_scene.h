// A test fixture with a clean engine on the virtual clock and a running scene to add nodes to.
#pragma once

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/scene.h"

class RunningSceneTest : public testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        platform.runFrame();
    }

    eng::HeadlessPlatform platform;
    eng::Scene* scene = nullptr;  // held by the director
};
