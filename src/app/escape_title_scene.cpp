/*
 * Shows the title screen with its music, buttons and ads, and leads on to the splash scene. Start
 * and continue both end in sceneChange(), but start first puts up a popup when the save has its
 * member flag set. The same change can be set off by a notification, without a pointer to this
 * scene. Child tags serve as the record of what is open: popup, settings and ad menus are looked
 * up by tag instead of being tracked in flags.
 */
#include "app/escape_title_scene.h"

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "app/settings_layer.h"
#include "app/title_popup_layer.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "host/advertisements.h"
#include "state/save_keys.h"

EscapeTitleScene* EscapeTitleScene::create() { return eng::createWithInit<EscapeTitleScene>(); }

eng::Scene* EscapeTitleScene::scene() { return sceneWithLayer<EscapeTitleScene>(1, 1); }

bool EscapeTitleScene::init() {
    // The name must match the poster's string exactly. The callback captures this, so it is valid
    // only while the scene lives.
    eng::NotificationCenter::instance().addObserver(this, "EscapeTitleScenesceneChange", [this] { sceneChange(); });
    eng::Audio& audio = eng::Audio::instance();
    audio.playBackgroundMusic("bgm_riddle5.mp3", true);
    audio.preloadEffect("se_EscapeTitleSceneSe1.mp3");
    audio.preloadEffect("se_button.mp3");
    setTouchEnabled(true);
    setKeypadEnabled(true);
    makeTitlePicture();
    makeButtons();
    makeAd1();
    makeAd3();
    makeEventAd1();
    makeEventAd2();
    ads::showFullScreen(ads::kTitlePlacement);
    return true;
}

void EscapeTitleScene::onExit() {
    ownAds_.cancelAll();
    eng::Layer::onExit();
}

void EscapeTitleScene::makeTitlePicture() {
    eng::Sprite* picture = eng::Sprite::create("background0.png");
    picture->setPosition(windowPoint(0.5f, 0.5f));
    picture->setTexture("background_title.png");
    addChild(picture, kTitlePictureZ, kTitlePictureTag);
}

void EscapeTitleScene::makeButtons() {
    addChild(singleButtonMenu("titlebutton1.png", windowPoint(0.84f, 0.37f),
                              [this](eng::Node* s) { menuButtonOn1(s); }, &startButton_),
             kButtonMenuZ, kStartMenuTag);
    addChild(singleButtonMenu("titlebutton2.png", windowPoint(0.84f, 0.225f),
                              [this](eng::Node* s) { menuButtonOn2(s); }, &continueButton_),
             kButtonMenuZ, kContinueMenuTag);
    addChild(singleButtonMenu("titlebutton4.png", windowPoint(0.92f, 0.92f),
                              [this](eng::Node* s) { settingsButtonOn(s); }, &settingsButton_),
             kSettingsMenuZ, kSettingsMenuTag);
}

void EscapeTitleScene::settingsButtonOn(eng::Node*) {
    eng::Audio::instance().playEffect("se_button.mp3");
    // The tag lookup keeps a second press from stacking another settings layer; the press still
    // makes its sound.
    if (!getChildByTag(kSettingsLayerTag)) addChild(SettingsLayer::create(), kSettingsLayerZ, kSettingsLayerTag);
}

void EscapeTitleScene::menuButtonOn1(eng::Node*) {
    ads::hideBanner();
    ads::hideFullScreen();
    eng::Audio::instance().playEffect("se_button.mp3");
    // A save without the flag reads as false and goes straight on. With it set, this handler only
    // opens the popup, and does so once however often the button is pressed.
    if (eng::saveStore().getBool(state::kMember, false)) {
        if (!getChildByTag(kPopupTag)) addChild(TitlePopupLayer::create(), kPopupZ, kPopupTag);
        return;
    }
    sceneChange();
}

void EscapeTitleScene::menuButtonOn2(eng::Node*) {
    ads::hideBanner();
    ads::hideFullScreen();
    // Only continue stops the music in its handler; start leaves it playing, also under the popup.
    eng::Audio::instance().stopBackgroundMusic();
    eng::Audio::instance().playEffect("se_button.mp3");
    sceneChange();
}

void EscapeTitleScene::sceneChange() {
    // Touches go off first so that another tap cannot ask for a second scene change.
    setTouchEnabled(false);
    eng::Director::instance().replaceScene(scene_flow::splashScene(), 0.0f);
    eng::Director::instance().purgeCachedData();
}

std::vector<std::pair<std::string, eng::Node*>> EscapeTitleScene::scriptButtons() {
    std::vector<std::pair<std::string, eng::Node*>> buttons = {
        {"start", startButton_}, {"continue", continueButton_}, {"promotion", promotionButton_},
        {"settings", settingsButton_}};
    // Ad buttons are looked up afresh on each call, so one is listed only while its menu is
    // present. The test for children guards front(), which must not be called on an empty list.
    for (const OwnAd& ad : kOwnAds) {
        eng::Node* menu = getChildByTag(ad.tag);
        if (menu && !menu->children().empty()) buttons.emplace_back(ad.scriptName, menu->children().front().get());
    }
    return buttons;
}
