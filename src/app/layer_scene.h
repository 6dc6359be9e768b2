// The screens' `scene()` pattern: a new scene holding one new layer.
#pragma once

#include "engine/scene/scene.h"

template <class LayerType>
eng::Scene* sceneWithLayer(int zOrder = 0, int tag = eng::Node::kNoTag) {
    eng::Scene* scene = eng::Scene::create();
    if (auto* layer = LayerType::create()) scene->addChild(layer, zOrder, tag);
    return scene;
}

// Position at fractions of the window (design area) width and height.
eng::Vec2 windowPoint(float fx, float fy);
