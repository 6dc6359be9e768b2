// The title's question before a new game overwrites a save: OK starts over, NO goes back.
// It claims every touch while it is up, so the title's buttons below get none.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"

class TitlePopupLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kDimTag = 1, kDimZ = 1;
    static constexpr int kFrameTag = 3, kFrameZ = 3;
    static constexpr int kQuestionTag = 11, kQuestionZ = 8;
    static constexpr int kButtonMenuZ = 4;
    static constexpr int kOkItemTag = 9, kNoItemTag = 10;

    static TitlePopupLayer* create();
    const char* className() const override { return "TitlePopupLayer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }

    void menuOkOn(eng::Node* sender);
    void menuCloseOn(eng::Node* sender);

    bool isOverlay() const override { return true; }
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    eng::MenuItem* okButton_ = nullptr;
    eng::MenuItem* noButton_ = nullptr;
};
