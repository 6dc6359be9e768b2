/*
 * Small helpers for placing things by window fractions and for wrapping one image button in a
 * menu.
 */
#include "app/layer_scene.h"

#include "engine/director/director.h"

eng::Vec2 windowPoint(float fx, float fy) {
    eng::Size w = eng::Director::instance().winSize();
    return eng::Vec2(w.width * fx, w.height * fy);
}

eng::Menu* singleButtonMenu(const std::string& picture, eng::Vec2 at, eng::MenuItem::Callback onPress,
                            eng::MenuItem** item) {
    eng::MenuItem* button = eng::MenuItemImage::create(picture, picture, std::move(onPress));
    button->setPosition(at);
    if (item) *item = button;
    eng::Menu* menu = eng::Menu::create({button});
    // With the menu at the origin, the button's own position can be read as a position in the
    // menu's parent.
    menu->setPosition(0, 0);
    return menu;
}
