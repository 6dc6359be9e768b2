// The room's sub menu: a side panel with back to the title, the how-to-play pages, the hint (the web
// page where it has an address, else the hint layer), the settings and close. It takes every touch while it is up; both closing buttons end it, and the room's next
// press of its menu button makes a new one.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"

class MenuGame1Layer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kPanelTag = 3, kPanelZ = 4;
    static constexpr int kButtonMenuZ = 5;
    static constexpr int kTitleItemTag = 11, kHelpItemTag = 12, kHintItemTag = 13, kCloseItemTag = 16;
    static constexpr int kHelpLayerTag = 18, kHelpLayerZ = 7;
    static constexpr int kHintLayerTag = 19, kHintLayerZ = 7;
    static constexpr int kSettingsItemTag = 17, kSettingsLayerTag = 20, kSettingsLayerZ = 7;
    static constexpr const char* kHintPagePath = "/originalad/brindlec/help/";

    static MenuGame1Layer* create();
    const char* className() const override { return "MenuGame1Layer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }

    void subMenuButtonOn1(eng::Node* sender);  // back to the title
    void subMenuButtonOn2(eng::Node* sender);  // how-to-play pages
    void subMenuButtonOn3(eng::Node* sender);  // hint web page, else the hint layer
    void subMenuButtonOn6(eng::Node* sender);  // close
    void subMenuSettingsOn(eng::Node* sender);  // the settings

    // The hint page's address: the own-ad server followed by kHintPagePath; "" without a server.
    static std::string hintPageUrl();

    bool isOverlay() const override { return true; }
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    void makePanel();
    void makeButtons();
    // Leaves the room, which hears `notification` once the layer is gone.
    void closeWith(const char* notification);

    std::vector<std::pair<std::string, eng::Node*>> buttons_;  // by their scripted-play names
};
