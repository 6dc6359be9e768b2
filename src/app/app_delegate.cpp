/*
 * Brings the game up in one pass: display setup, watchers, stored settings, then the first scene;
 * the two background hooks undo each other's work on animation and music.
 */
#include "app/app_delegate.h"

#include "app/game_setup.h"
#include "app/save_notice.h"
#include "app/settings.h"
#include "app/splash0_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "host/advertisements.h"

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    ads::registerFullScreenSpots();
    director.setDesignSize(eng::Size(854, 480));
    // The factor follows width alone: a winSize() width of 427 would give 2.0.
    director.setContentScaleFactor(854.0f / director.winSize().width);
    director.setDisplayStats(false);
    director.setFrameInterval(1.0f / 60);
    save_notice::watch();
    game_setup::followLanguage();
    settings::applyStored();
    director.runWithScene(Splash0Scene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::Audio::instance().pauseBackgroundMusic();
    // Observers are found by this exact string, so renaming it means renaming it wherever it is
    // observed.
    eng::NotificationCenter::instance().post("backGrounding");
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::Audio::instance().resumeBackgroundMusic();
    eng::NotificationCenter::instance().post("forGraounding");
}
