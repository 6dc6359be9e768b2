/*
 * Builds the side panel and its five picture buttons from one table, and sends each press to the
 * member function named in the button's row. Setting up also claims touches at menu priority,
 * preloads the press sound and asks for a full-screen ad. Two of the handlers end the layer
 * through closeWith, each with its own notification. The settings, help and hint handlers leave
 * the layer up and add a child layer above the panel, except that a hint address, when there is
 * one, goes to originalAd instead.
 */
#include "inventory/menu_game1_layer.h"

#include "app/layer_scene.h"
#include "app/settings_layer.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/scene/sprite.h"
#include "host/ad_config.h"
#include "host/advertisements.h"
#include "host/host_bridge.h"
#include "inventory/hint_layer.h"
#include "screens/help_layer.h"

namespace {

constexpr const char* kButtonSound = "se_button.mp3";

struct SubMenuButton {
    const char* picture;  // both states
    int itemTag;
    bool rightAligned;    // anchored at its right edge, middle
    float x, y;           // fractions of the window
    const char* scriptName;
    void (MenuGame1Layer::*onPress)(eng::Node*);
};

// The four right-aligned rows share x 0.965, so their right edges line up at 96.5% of the window
// width whatever the widths of their pictures.
constexpr SubMenuButton kButtons[] = {
    {"menusubbutton1.png", MenuGame1Layer::kTitleItemTag, true, 0.965f, 0.75f, "title", &MenuGame1Layer::subMenuButtonOn1},
    {"menusubbutton3.png", MenuGame1Layer::kHelpItemTag, true, 0.965f, 0.61f, "help", &MenuGame1Layer::subMenuButtonOn2},
    {"menusubbutton2.png", MenuGame1Layer::kHintItemTag, true, 0.965f, 0.47f, "hint", &MenuGame1Layer::subMenuButtonOn3},
    {"menusubbutton4.png", MenuGame1Layer::kSettingsItemTag, true, 0.965f, 0.33f, "settings", &MenuGame1Layer::subMenuSettingsOn},
    {"menusubbutton5.png", MenuGame1Layer::kCloseItemTag, false, 0.9f, 0.15f, "close", &MenuGame1Layer::subMenuButtonOn6},
};

}  // namespace

MenuGame1Layer* MenuGame1Layer::create() { return eng::createWithInit<MenuGame1Layer>(); }

std::string MenuGame1Layer::hintPageUrl() { return ad_config::address(kHintPagePath); }

bool MenuGame1Layer::init() {
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setTouchEnabled(true);
    eng::Audio::instance().preloadEffect(kButtonSound);
    makePanel();
    makeButtons();
    ads::showFullScreen(ads::kSubMenuPlacement);
    return true;
}

void MenuGame1Layer::makePanel() {
    eng::Sprite* panel = eng::Sprite::create("mainframe1.png");
    panel->setPosition(windowPoint(0.9f, 0.52f));
    addChild(panel, kPanelZ, kPanelTag);
}

void MenuGame1Layer::makeButtons() {
    for (const SubMenuButton& button : kButtons) {
        // Copied out of the row so that the lambda holds the member pointer itself and needs
        // nothing from the loop.
        auto onPress = button.onPress;
        eng::MenuItem* item = eng::MenuItemImage::create(button.picture, button.picture,
                                                         [this, onPress](eng::Node* sender) { (this->*onPress)(sender); });
        item->setTag(button.itemTag);
        if (button.rightAligned) item->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        item->setPosition(windowPoint(button.x, button.y));
        eng::Menu* menu = eng::Menu::create({item});
        // With the menu at the origin, the item's position inside it is also its window position.
        menu->setPosition(0, 0);
        addChild(menu, kButtonMenuZ);
        buttons_.emplace_back(button.scriptName, item);
    }
}

void MenuGame1Layer::subMenuSettingsOn(eng::Node*) {
    eng::Audio::instance().playEffect(kButtonSound);
    // The child's tag doubles as an open flag: a second press while the settings are up adds
    // nothing.
    if (!getChildByTag(kSettingsLayerTag)) addChild(SettingsLayer::create(), kSettingsLayerZ, kSettingsLayerTag);
}

void MenuGame1Layer::closeWith(const char* notification) {
    removeFromParent(true);
    setTouchEnabled(false);
    eng::Audio::instance().playEffect(kButtonSound);
    eng::NotificationCenter::instance().post(notification);
    setVisible(false);
}

void MenuGame1Layer::subMenuButtonOn1(eng::Node*) { closeWith("Escape1GameScenesceneChange"); }

void MenuGame1Layer::subMenuButtonOn2(eng::Node*) { addChild(HelpLayer::create(), kHelpLayerZ, kHelpLayerTag); }

void MenuGame1Layer::subMenuButtonOn3(eng::Node*) {
    // Held in a local so that c_str() stays valid for the whole call below.
    const std::string url = hintPageUrl();
    if (url.empty()) {
        if (!getChildByTag(kHintLayerTag)) addChild(HintLayer::create(), kHintLayerZ, kHintLayerTag);
        return;
    }
    OriginalAndroidService::originalAd(url.c_str());
}

void MenuGame1Layer::subMenuButtonOn6(eng::Node*) { closeWith("Escape1GameSceneReturning"); }

std::vector<std::pair<std::string, eng::Node*>> MenuGame1Layer::scriptButtons() { return buttons_; }
