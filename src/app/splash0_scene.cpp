/*
 * Puts a centred logo on the layer and sets a one-shot timer during init(). When it fires, the
 * title is pushed onto the director's scene stack, so this scene is covered rather than replaced.
 */
#include "app/splash0_scene.h"

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

Splash0Scene* Splash0Scene::create() { return eng::createWithInit<Splash0Scene>(); }

eng::Scene* Splash0Scene::scene() { return sceneWithLayer<Splash0Scene>(); }

bool Splash0Scene::init() {
    makeBackground();
    scheduleOnce("sceneChange", [this] { sceneChange(); }, 0.5f);
    return true;
}

void Splash0Scene::makeBackground() {
    eng::Sprite* logo = eng::Sprite::create("logo.png");
    logo->setPosition(windowPoint(0.5f, 0.5f));
    addChild(logo);
}

void Splash0Scene::sceneChange() { eng::Director::instance().pushScene(scene_flow::titleScene(), 0.1f); }
