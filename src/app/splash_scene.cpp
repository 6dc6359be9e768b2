/*
 * Chooses between continuing and starting anew by one stored flag, read once in init(). On either
 * path the user service is called first, and a 0.1 s timer then pushes the next scene.
 */
#include "app/splash_scene.h"

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"

SplashScene* SplashScene::create() { return eng::createWithInit<SplashScene>(); }

eng::Scene* SplashScene::scene() { return sceneWithLayer<SplashScene>(); }

bool SplashScene::init() {
    // A missing flag reads as false, so a first run takes the new-game path. So does OK in the
    // title's popup, which clears the flag.
    if (eng::saveStore().getBool(state::kMember, false)) {
        eng::log::debug("会員になってます");
        InitUserService::create()->UserInit();
        scheduleOnce("sceneChange2", [this] { sceneChange2(); }, 0.1f);
        return true;
    }
    eng::log::debug("非会員です");
    InitUserService::create()->UserFirstInit();
    scheduleOnce("sceneChange", [this] { sceneChange(); }, 0.1f);
    return true;
}

void SplashScene::sceneChange2() { eng::Director::instance().pushScene(scene_flow::roomScene(), 1.0f); }

void SplashScene::sceneChange() {
    eng::Director::instance().pushScene(scene_flow::outlineScene(), 1.0f);
    eng::Audio::instance().stopBackgroundMusic(true);
}
