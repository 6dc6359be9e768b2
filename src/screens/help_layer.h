// The how-to-play pages: four pictures with their texts, paged with left and right arrows. Opened by
// the room at the start of a new game and from the sub menu. The first close marks that a saved game
// exists ("member") and gives the room back its buttons.
#pragma once

#include <span>
#include <string_view>

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"

class HelpLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kBackgroundTag = 1, kBackgroundZ = 1;
    static constexpr int kFrameTag = 2, kFrameZ = 2;
    static constexpr int kCloseMenuTag = 4, kLeftMenuTag = 5, kRightMenuTag = 6, kButtonMenuZ = 6;
    static constexpr int kTextTag = 10, kTextZ = 9;
    static constexpr int kPictureTag = 11, kPictureZ = 10;
    static constexpr float kTextNominalSize = 12;
    static constexpr float kArrowScale = 1.5f;

    enum class ArrowChange { Unchanged, Shown, Hidden };
    struct Page {
        int page;
        std::string_view picture;
        std::string_view text;
        ArrowChange leftArrow;
        ArrowChange rightArrow;
    };
    static std::span<const Page> pages();

    static HelpLayer* create();
    const char* className() const override { return "HelpLayer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }

    void menuNextLeftButtonON(eng::Node* sender);
    void menuNextRightButtonON(eng::Node* sender);
    void menuCloseButtonOn(eng::Node* sender);
    // Shows page helpPage; a page outside 1..4 changes nothing.
    void changeMessage();

    int helpPage() const { return helpPage_; }

    bool isOverlay() const override { return true; }
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    eng::MenuItem* addButton(const char* picture, int menuTag, eng::Vec2 at, void (HelpLayer::*onPress)(eng::Node*));
    void applyArrow(int menuTag, ArrowChange change);

    int helpPage_ = 1;
    eng::MenuItem* closeButton_ = nullptr;
    eng::MenuItem* leftArrow_ = nullptr;
    eng::MenuItem* rightArrow_ = nullptr;
};
