/*
 * Builds the centred picture and the buttons for the close-up scenes, and offers two ways out that
 * differ only in whether the layer is removed before or after the pop. Nodes are found again by
 * tag, so a subclass must give its own children other tags than the ones used here.
 */
#include "screens/escape1_riddle_layer.h"

#include "app/layer_scene.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

void Escape1RiddleLayer::returnScene(eng::Node*) {
    removeFromParent(true);
    eng::Director::instance().popScene();
}

void Escape1RiddleLayer::popThenRemove() {
    eng::Director::instance().popScene();
    removeFromParent(true);
}

std::vector<std::pair<std::string, eng::Node*>> Escape1RiddleLayer::scriptButtons() {
    return {{"close", closeButton_}};
}

void Escape1RiddleLayer::makePicture(const std::string& file, int z) {
    if (file.empty()) return;
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setPosition(windowPoint(0.5f, 0.5f));
    addChild(sprite, z, kPictureTag);
}

eng::Sprite* Escape1RiddleLayer::picture() const { return dynamic_cast<eng::Sprite*>(getChildByTag(kPictureTag)); }

eng::MenuItem* Escape1RiddleLayer::addButton(const std::string& image, eng::Vec2 at, int menuTag, int z,
                                             eng::MenuItem::Callback onPress) {
    eng::MenuItemImage* button = eng::MenuItemImage::create(image, image, std::move(onPress));
    button->setPosition(at);
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu, z, menuTag);
    return button;
}

void Escape1RiddleLayer::makeCloseButton(int z) {
    // The press goes through the virtual returnScene, so a subclass's override runs.
    closeButton_ = addButton("menusubbutton5.png", windowPoint(0.98f, 0.9f), kCloseMenuTag, z,
                             [this](eng::Node* sender) { returnScene(sender); });
    // With the anchor on its right edge, the button ends at 0.98 of the width and extends
    // leftwards whatever the image size.
    closeButton_->setAnchorPoint(eng::Vec2(1, 0.5f));
}
