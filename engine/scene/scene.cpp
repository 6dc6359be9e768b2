/*
 * Builds the full-screen nodes of the tree, which take the director's design size when
 * constructed, and draws the two coloured kinds as one quad each. A layer's touch settings are
 * plain fields until it runs: onEnter passes them to the touch dispatcher, onExit withdraws the
 * layer, and the setters in between update the registration at once. The coloured layers work out
 * their corner colours afresh on every draw, so a change of opacity shows in the next frame.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

Scene::Scene() { setContentSize(Director::instance().designSize()); }

// The new scene is handed to autorelease, so a caller that means to keep it must hold a reference.
Scene* Scene::create() {
    auto* scene = new Scene;
    scene->autorelease();
    return scene;
}

Layer::Layer() { setContentSize(Director::instance().designSize()); }

Layer::~Layer() = default;  // the node's destructor unregisters its touches

Layer* Layer::create() {
    auto* layer = new Layer;
    layer->autorelease();
    return layer;
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged value stops here, so a repeated call does not register the layer twice. When
    // the layer is not running, the flag alone is stored and onEnter acts on it later.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchEnabled_ && isRunning()) registerTouch();
}

void Layer::registerTouch() { TouchDispatcher::instance().addHandler(this, touchPriority_, swallows_); }
void Layer::unregisterTouch() { TouchDispatcher::instance().removeHandler(this); }

void Layer::onEnter() {
    if (touchEnabled_) registerTouch();
    Node::onEnter();
}

void Layer::onExit() {
    // touchEnabled_ stays set, so a layer that enters again registers again.
    if (touchEnabled_) unregisterTouch();
    Node::onExit();
}

LayerGradient::LayerGradient(Color4B start, Color4B end, Vec2 direction)
    : start_(start), end_(end), direction_(direction) {}

LayerGradient* LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
    auto* layer = new LayerGradient(start, end, direction);
    layer->autorelease();
    return layer;
}

void LayerGradient::draw(Renderer& renderer, const DrawState& state) {
    // Each corner's share of the end colour is where it falls along the direction, from 0 to 1.
    float len = std::sqrt(direction_.x * direction_.x + direction_.y * direction_.y);
    // A zero direction falls back to straight down. With (0, -1) the top corners get a share of 0,
    // the start colour, and the bottom corners 1, the end colour.
    Vec2 u = len > 0 ? Vec2(direction_.x / len, direction_.y / len) : Vec2(0, -1);
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float proj[4], lo = 1e9f, hi = -1e9f;
    // Projections are measured from the centre of a unit square, so the layer's proportions do not
    // matter. Direction (1, 1) gives shares 0, 0.5, 1, 0.5 in corner order.
    for (int i = 0; i < 4; ++i) {
        proj[i] = (corners[i].x - 0.5f) * u.x + (corners[i].y - 0.5f) * u.y;
        lo = std::min(lo, proj[i]);
        hi = std::max(hi, proj[i]);
    }
    Color4B colors[4];
    for (int i = 0; i < 4; ++i) {
        float t = hi > lo ? (proj[i] - lo) / (hi - lo) : 0;
        // Adding 0.5 rounds to nearest; the subtraction is done in int, so a falling channel works
        // too: 200 to 100 at 0.5 gives 150.
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
        colors[i] = {mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                     static_cast<uint8_t>(mix(start_.a, end_.a) * opacity() / 255 * state.opacity / 255)};
    }
    renderer.drawColorQuad(state.transform, contentSize(), colors);
}

LayerColor::LayerColor(Color4B color) : color_(color) {}

LayerColor* LayerColor::create(Color4B color) {
    auto* layer = new LayerColor(color);
    layer->autorelease();
    return layer;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    Color4B c = color_;
    // Whole-number steps, each rounding down: alpha 200 with both opacities at 128 becomes 100,
    // then 50.
    c.a = static_cast<uint8_t>(c.a * opacity() / 255 * state.opacity / 255);
    Color4B colors[4] = {c, c, c, c};
    renderer.drawColorQuad(state.transform, contentSize(), colors);
}

}  // namespace eng
