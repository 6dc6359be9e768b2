/*
 * Builds a paged help screen and switches its contents in place. init creates the nodes once and
 * fills them for page 1; an arrow then changes the page number, and changeMessage finds that
 * page's row and updates the text, picture and arrows through their tags. The rows describe arrow
 * changes relative to the neighbouring page, so pages must be turned one at a time. Closing also
 * records the first visit in the save store.
 */
#include "screens/help_layer.h"

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "state/save_keys.h"

std::span<const HelpLayer::Page> HelpLayer::pages() {
    using enum ArrowChange;
    // Unchanged relies on the page shown before. Going 1, 2, 3, 4 shows the left arrow at 2 and
    // hides the right one at 4; going back, 3 shows the right one again and 1 hides the left. A
    // jump from 1 to 4 would leave the left arrow hidden, so a new way of paging needs explicit
    // values here.
    static const Page kPages[] = {
        {1, "helpImage1.png", "help.page1", Hidden, Unchanged},
        {2, "helpImage2.png", "help.page2", Shown, Unchanged},
        {3, "helpImage3.png", "help.page3", Unchanged, Shown},
        {4, "helpImage4.png", "help.page4", Unchanged, Hidden},
    };
    return kPages;
}

HelpLayer* HelpLayer::create() { return eng::createWithInit<HelpLayer>(); }

bool HelpLayer::init() {
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setTouchEnabled(true);

    eng::Sprite* background = eng::Sprite::create("background0.png");
    background->setPosition(windowPoint(0.5f, 0.5f));
    addChild(background, kBackgroundZ, kBackgroundTag);
    eng::Sprite* frame = eng::Sprite::create("itemframe1.png");
    frame->setPosition(windowPoint(0.5f, 0.5f));
    addChild(frame, kFrameZ, kFrameTag);
    helpPage_ = 1;

    closeButton_ = addButton("menusubbutton5.png", kCloseMenuTag, windowPoint(0.96f, 0.9f), &HelpLayer::menuCloseButtonOn);
    closeButton_->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    leftArrow_ = addButton("arrow_left2.png", kLeftMenuTag, windowPoint(0.11f, 0.5f), &HelpLayer::menuNextLeftButtonON);
    leftArrow_->setScale(kArrowScale);
    // Hides the menu and not the item, because applyArrow later switches visibility on the node
    // with this tag. It matches the Hidden of page 1, whose row is not applied during init.
    getChildByTag(kLeftMenuTag)->setVisible(false);
    rightArrow_ = addButton("arrow_right2.png", kRightMenuTag, windowPoint(0.89f, 0.5f), &HelpLayer::menuNextRightButtonON);
    rightArrow_->setScale(kArrowScale);

    // Text and picture must exist from here on: changeMessage only swaps the contents of the nodes
    // it finds under their tags and creates none.
    const Page& first = pages().front();
    eng::Label* text = game_label::createText(std::string(first.text), kTextNominalSize);
    text->setPosition(windowPoint(0.5f, 0.3f));
    addChild(text, kTextZ, kTextTag);
    eng::Sprite* picture = eng::Sprite::create(std::string(first.picture));
    picture->setPosition(windowPoint(0.5f, 0.6f));
    addChild(picture, kPictureZ, kPictureTag);
    return true;
}

eng::MenuItem* HelpLayer::addButton(const char* picture, int menuTag, eng::Vec2 at,
                                    void (HelpLayer::*onPress)(eng::Node*)) {
    eng::MenuItem* item =
        eng::MenuItemImage::create(picture, picture, [this, onPress](eng::Node* sender) { (this->*onPress)(sender); });
    item->setPosition(at);
    // One menu per button, so that each has its own tag and can be hidden alone. With the menu at
    // 0, 0 the item's position counts directly in the layer's coordinates.
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kButtonMenuZ, menuTag);
    return item;
}

void HelpLayer::menuNextLeftButtonON(eng::Node*) {
    eng::Audio::instance().playEffect("se_button2.mp3");
    // The number is not clamped here or in the right arrow's handler; the ends are marked by
    // hiding the arrow on pages 1 and 4.
    --helpPage_;
    changeMessage();
}

void HelpLayer::menuNextRightButtonON(eng::Node*) {
    eng::Audio::instance().playEffect("se_button2.mp3");
    ++helpPage_;
    changeMessage();
}

void HelpLayer::applyArrow(int menuTag, ArrowChange change) {
    eng::Node* menu = getChildByTag(menuTag);
    if (!menu || change == ArrowChange::Unchanged) return;
    menu->setVisible(change == ArrowChange::Shown);
}

void HelpLayer::changeMessage() {
    for (const Page& page : pages()) {
        if (page.page != helpPage_) continue;
        if (auto* text = dynamic_cast<eng::Label*>(getChildByTag(kTextTag))) game_label::showText(text, std::string(page.text));
        applyArrow(kLeftMenuTag, page.leftArrow);
        applyArrow(kRightMenuTag, page.rightArrow);
        if (auto* picture = dynamic_cast<eng::Sprite*>(getChildByTag(kPictureTag)))
            picture->setTexture(std::string(page.picture));
        return;
    }
}

// Opened from the sub menu once the game is saved, the close posts nothing: the sub menu is still
// open beneath.
void HelpLayer::menuCloseButtonOn(eng::Node*) {
    helpPage_ = 1;
    removeFromParent(true);
    eng::SaveStore& store = eng::saveStore();
    // A missing key reads as false and so counts as the first close. The flag is written before
    // the notification goes out, so an observer that reads it already finds it set.
    if (!store.getBool(state::kMember, false)) {
        store.setBool(state::kMember, true);
        eng::NotificationCenter::instance().post("Escape1GameSceneReturning");
    }
    setTouchEnabled(false);
    eng::Audio::instance().playEffect("se_button.mp3");
}

std::vector<std::pair<std::string, eng::Node*>> HelpLayer::scriptButtons() {
    // The pointers are filled by init and are null before it.
    return {{"prev", leftArrow_}, {"next", rightArrow_}, {"close", closeButton_}};
}
