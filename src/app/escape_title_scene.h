// The title screen: start from the beginning (asking first when a save exists) or continue.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"

class EscapeTitleScene : public eng::Layer, public ScriptedScreen {
public:
    // Children of the title layer.
    static constexpr int kTitlePictureTag = 2, kTitlePictureZ = 2;
    static constexpr int kStartMenuTag = 4, kContinueMenuTag = 5, kButtonMenuZ = 4;
    static constexpr int kPopupTag = 13, kPopupZ = 12;

    static EscapeTitleScene* create();
    // A new scene with the title layer at z 1, tag 1.
    static eng::Scene* scene();
    const char* className() const override { return "EscapeTitleScene"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }
    void keyBackClicked() override {}

    void menuButtonOn1(eng::Node* sender);  // start from the beginning
    void menuButtonOn2(eng::Node* sender);  // continue
    void sceneChange();

    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    void makeTitlePicture();
    void makeButtons();

    eng::MenuItem* startButton_ = nullptr;
    eng::MenuItem* continueButton_ = nullptr;
};
