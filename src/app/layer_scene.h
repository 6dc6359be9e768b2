// The screens' `scene()` pattern: a new scene holding one new layer.
#pragma once

#include <string>

#include "engine/scene/menu.h"
#include "engine/scene/scene.h"

template <class LayerType>
eng::Scene* sceneWithLayer(int zOrder = 0, int tag = eng::Node::kNoTag) {
    eng::Scene* scene = eng::Scene::create();
    if (auto* layer = LayerType::create()) scene->addChild(layer, zOrder, tag);
    return scene;
}

// Position at fractions of the window (design area) width and height.
eng::Vec2 windowPoint(float fx, float fy);

// A menu at (0, 0) holding one image button, the same picture in both states, centred on `at`.
// The button is also handed out through `item` for those who name it (scripted play).
eng::Menu* singleButtonMenu(const std::string& picture, eng::Vec2 at, eng::MenuItem::Callback onPress,
                            eng::MenuItem** item = nullptr);
