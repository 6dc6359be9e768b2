#include "app/scene_flow.h"

#include "app/escape_title_scene.h"
#include "app/layer_scene.h"
#include "app/splash_scene.h"
#include "engine/core/log.h"

namespace {

// Stands in for a screen that this build does not have yet, so the flow around it can be played.
class UnbuiltScreen : public eng::Layer {
public:
    static UnbuiltScreen* create() { return eng::createWithInit<UnbuiltScreen>(); }
    const char* className() const override { return "UnbuiltScreen"; }
};

eng::Scene* unbuilt(const char* what) {
    eng::log::warning("%s is not part of this build yet", what);
    return sceneWithLayer<UnbuiltScreen>();
}

}  // namespace

namespace scene_flow {

eng::Scene* titleScene() { return EscapeTitleScene::scene(); }
eng::Scene* splashScene() { return SplashScene::scene(); }
eng::Scene* roomScene() { return unbuilt("the room scene"); }
eng::Scene* outlineScene() { return unbuilt("the outline scene"); }

}  // namespace scene_flow
