// The room's menu and arrow buttons, and the selected-item display at the top right.
#include "app/layer_scene.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "host/advertisements.h"
#include "room/escape1_game_scene.h"
#include "state/save_keys.h"

namespace {

// One row drives three things: the button built by makeMenuButton, its entry in scriptButtons and
// its name in describe.
struct RoomButton {
    int tag;                 // of the menu that holds the button alone
    const char* picture;     // both states
    float x, y;              // fractions of the window
    const char* scriptName;  // scripted play
    void (Escape1GameScene::*onPress)(eng::Node*);
};

// In the order of their tags, which is also the order scripted play lists them in.
constexpr RoomButton kButtons[] = {
    {Escape1GameScene::kSubMenuButtonTag, "menubutton1.png", 0.925f, 0.29f, "submenu", &Escape1GameScene::menuButtonOn1},
    {Escape1GameScene::kItemMenuButtonTag, "menubutton2.png", 0.82f, 0.13f, "itemmenu", &Escape1GameScene::menuButtonOn2},
    {Escape1GameScene::kLeftArrowTag, "arrow_left.png", 0.07f, 0.5f, "left", &Escape1GameScene::menuButtonOn3},
    {Escape1GameScene::kRightArrowTag, "arrow_right.png", 0.94f, 0.5f, "right", &Escape1GameScene::menuButtonOn4},
    {Escape1GameScene::kBottomArrowTag, "arrow_bottom.png", 0.075f, 0.283f, "back", &Escape1GameScene::menuButtonOn5},
};

// Shared by the frame and the item picture, so that the item stays centred in its frame.
constexpr float kSelectedX = 0.89f, kSelectedY = 0.9f;
constexpr float kSelectedFrameScale = 0.4f, kSelectedItemScale = 0.35f;

}  // namespace

void Escape1GameScene::makeMenuButton() {
    for (const RoomButton& button : kButtons) {
        // The member pointer is copied into a local so that the callback holds its own value
        // rather than a reference to the loop variable.
        auto onPress = button.onPress;
        eng::MenuItem* item = eng::MenuItemImage::create(button.picture, button.picture,
                                                         [this, onPress](eng::Node* sender) { (this->*onPress)(sender); });
        item->setPosition(windowPoint(button.x, button.y));
        // Each item gets a menu of its own, and the menu carries the tag, so one button can be
        // shown or hidden without touching the others.
        eng::Menu* menu = eng::Menu::create({item});
        menu->setPosition(0, 0);
        addChild(menu, kButtonZ, button.tag);
    }
    // Leaves the side arrows showing, which is the arrangement for a wall.
    setChildVisible(kBottomArrowTag, false);
}

// A tag with no child is ignored, so callers need not check that the node was made. It also serves
// the selected frame and item, which are sprites rather than menus.
void Escape1GameScene::setChildVisible(int tag, bool visible) {
    if (eng::Node* menu = getChildByTag(tag)) menu->setVisible(visible);
}

bool Escape1GameScene::childVisible(int tag) const {
    eng::Node* menu = getChildByTag(tag);
    return menu && menu->isVisible();
}

// Goes from the tagged menu to the item inside it; nullptr when the menu is absent or empty, or
// its first child is not a menu item.
eng::MenuItem* Escape1GameScene::buttonItem(int tag) const {
    eng::Node* menu = getChildByTag(tag);
    if (!menu || menu->children().empty()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(menu->children().front().get());
}

void Escape1GameScene::menuButtonAllOn() {
    setChildVisible(kSubMenuButtonTag, true);
    setChildVisible(kItemMenuButtonTag, true);
    // isWallView_ picks which arrows return, so a close-up never gets the side arrows back here.
    if (isWallView_) menuButtonArrowOn();
    else menuButtonBottomArrowOn();
    ads::resumeAndShowIcons();
}

// Leaves isWallView_ alone, which lets menuButtonAllOn restore the same set. If the view kind
// changes in between, the switch functions must have updated the flag.
void Escape1GameScene::menuButtonAllOff() {
    setChildVisible(kSubMenuButtonTag, false);
    setChildVisible(kItemMenuButtonTag, false);
    if (isWallView_) menuButtonArrowOff();
    else menuButtonBottomArrowOff();
    ads::hideIcons();
}

void Escape1GameScene::menuButtonArrowOn() {
    setChildVisible(kLeftArrowTag, true);
    setChildVisible(kRightArrowTag, true);
}

void Escape1GameScene::menuButtonArrowOff() {
    setChildVisible(kLeftArrowTag, false);
    setChildVisible(kRightArrowTag, false);
}

void Escape1GameScene::menuButtonBottomArrowOn() { setChildVisible(kBottomArrowTag, true); }

void Escape1GameScene::menuButtonBottomArrowOff() { setChildVisible(kBottomArrowTag, false); }

// Shows the back arrow at once, even if menuButtonAllOff had hidden the buttons, and records the
// view kind for later calls of the two All functions.
void Escape1GameScene::switchArrowsToCloseUp() {
    menuButtonArrowOff();
    menuButtonBottomArrowOn();
    isWallView_ = false;
}

void Escape1GameScene::switchArrowsToWall() {
    menuButtonBottomArrowOff();
    menuButtonArrowOn();
    isWallView_ = true;
}

// Creates the frame and the item picture on first use, then reuses the same nodes by tag; later
// calls only show them and swap the texture. Call it after the selection has been stored, because
// the picture is read from the save store.
void Escape1GameScene::makeItemSelectedFrame() {
    if (eng::Node* frame = getChildByTag(kSelectedFrameTag)) {
        frame->setVisible(true);
    } else {
        eng::Sprite* made = eng::Sprite::create("item_frame2.png");
        made->setPosition(windowPoint(kSelectedX, kSelectedY));
        made->setScale(kSelectedFrameScale);
        addChild(made, kSelectedFrameZ, kSelectedFrameTag);
    }
    // The stored item name doubles as the file name: "item3_8" gives "item3_8.png".
    std::string picture = eng::saveStore().getString(state::kSelectItem, state::kNoItemSelected) + ".png";
    eng::log::debug("选择的道具：%s", picture.c_str());
    if (auto* item = dynamic_cast<eng::Sprite*>(getChildByTag(kSelectedItemTag))) {
        item->setTexture(picture);
        item->setVisible(true);
        return;
    }
    eng::Sprite* made = eng::Sprite::create(picture);
    made->setPosition(windowPoint(kSelectedX, kSelectedY));
    made->setScale(kSelectedItemScale);
    addChild(made, kSelectedItemZ, kSelectedItemTag);
}

// The sprites are hidden, not removed, so the next selection finds them by tag. Writing
// kNoItemSelected drops the selection from the store as well as from the screen.
void Escape1GameScene::makeItemSelectedFrameOff() {
    setChildVisible(kSelectedFrameTag, false);
    setChildVisible(kSelectedItemTag, false);
    eng::saveStore().setString(state::kSelectItem, state::kNoItemSelected);
}

std::vector<std::pair<std::string, eng::Node*>> Escape1GameScene::scriptButtons() {
    std::vector<std::pair<std::string, eng::Node*>> buttons;
    // Hidden buttons are listed too, and the node is nullptr for a button that has not been built.
    for (const RoomButton& button : kButtons) buttons.emplace_back(button.scriptName, buttonItem(button.tag));
    return buttons;
}

void Escape1GameScene::describe(nlohmann::json& state) const {
    state["view"] = currentBackground_;
    state["wall"] = isWallView_;
    state["touch"] = isTouchEnabled();
    nlohmann::json buttons = nlohmann::json::array();
    // Only visible buttons are reported, in table order: a wall with everything shown gives
    // submenu, itemmenu, left, right.
    for (const RoomButton& button : kButtons)
        if (childVisible(button.tag)) buttons.push_back(button.scriptName);
    state["buttons"] = buttons;
}
