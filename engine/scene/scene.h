// Scenes and layers: a scene is the root of what the director shows; a layer is a full-screen node
// that can take touches and the back key.
#pragma once

#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    const char* className() const override { return "Scene"; }

protected:
    Scene();
};

class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    const char* className() const override { return "Layer"; }

    // Registers with the touch dispatcher (one touch at a time) at the given priority; lower values
    // come first. A swallowing layer that claims a touch keeps it from every handler after it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);

    // The back key goes to the front-most layer of the running scene that has asked for it.
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    Layer();

private:
    void registerTouch();
    void unregisterTouch();
    bool touchEnabled_ = false;
    bool swallows_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

// A layer that fills its area with a colour gradient from `start` to `end` along `direction`.
class LayerGradient : public Layer {
public:
    static LayerGradient* create(Color4B start, Color4B end, Vec2 direction = Vec2(0, -1));
    const char* className() const override { return "LayerGradient"; }
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    LayerGradient(Color4B start, Color4B end, Vec2 direction);
    Color4B start_, end_;
    Vec2 direction_;
};

// A layer of one flat colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    const char* className() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    explicit LayerColor(Color4B color);
    Color4B color_;
};

}  // namespace eng
