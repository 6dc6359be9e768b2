// The title screen: start from the beginning (asking first when a save exists) or continue.
#pragma once

#include "app/scripted_screen.h"
#include "engine/net/http_client.h"
#include "engine/scene/menu.h"
#include "host/own_ads.h"

class EscapeTitleScene : public eng::Layer, public ScriptedScreen {
public:
    // Children of the title layer.
    static constexpr int kTitlePictureTag = 2, kTitlePictureZ = 2;
    static constexpr int kStartMenuTag = 4, kContinueMenuTag = 5, kButtonMenuZ = 4;
    static constexpr int kPopupTag = 13, kPopupZ = 12;
    static constexpr int kPromotionMenuTag = 17, kPromotionMenuZ = 8;
    static constexpr int kSettingsMenuTag = 20, kSettingsMenuZ = 4;
    static constexpr int kSettingsLayerTag = 21, kSettingsLayerZ = 14;

    static EscapeTitleScene* create();
    // A new scene with the title layer at z 1, tag 1.
    static eng::Scene* scene();
    const char* className() const override { return "EscapeTitleScene"; }

    bool init() override;
    // Leaving the title drops the own-ad downloads still on their way.
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }
    void keyBackClicked() override {}

    void menuButtonOn1(eng::Node* sender);  // start from the beginning
    void menuButtonOn2(eng::Node* sender);  // continue
    void settingsButtonOn(eng::Node* sender);  // the settings
    void sceneChange();

    // Advertisements (escape_title_scene_ads.cpp).
    void makeAd1();                      // the banner
    void makeAd3();                      // the promotion button, where it leads anywhere
    void ad3ButtonON(eng::Node* sender);  // the host's promotion wall, else the promotion page
    // The promotion page's address: the own-ad server followed by kPromotionPagePath; "" without one.
    static std::string promotionPageUrl();
    static constexpr const char* kPromotionPagePath = "/originalad/brindlec/apps/";
    void makeEventAd1();                 // downloads own ad 1's image
    void makeEventAd2();
    void onHttpRequestCompleted(const eng::HttpResponse& response);   // own ad 1's button
    void onHttpRequestCompleted2(const eng::HttpResponse& response);  // own ad 2's button
    void makeEventAd1On(eng::Node* sender);  // opens own ad 1's link
    void makeEventAd2On(eng::Node* sender);

    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;
    // The tags of the own-ad buttons into the state's "ads.own".
    void describe(nlohmann::json& state) const override;

private:
    void makeTitlePicture();
    void makeButtons();
    void addOwnAdButton(const OwnAd& ad, const eng::HttpResponse& response, void (EscapeTitleScene::*onTap)(eng::Node*));

    eng::MenuItem* startButton_ = nullptr;
    eng::MenuItem* continueButton_ = nullptr;
    eng::MenuItem* promotionButton_ = nullptr;
    eng::MenuItem* settingsButton_ = nullptr;
    OwnAdDownloads ownAds_;
};
