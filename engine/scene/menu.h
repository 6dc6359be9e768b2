// Image buttons in menus.
//
// A menu takes touches at priority kMenuTouchPriority (-128) and swallows the ones it claims. A button
// acts when a touch that began on it ends on it; moving off shows it released, moving back shows it
// pressed again. Hidden or disabled buttons, and buttons of a hidden menu, take nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    const char* className() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback (the sender is this item); the item is retained during the call.
    void activate();

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
public:
    // Either picture may be missing (placeholders); an empty selected name reuses the normal one.
    static MenuItemImage* create(const std::string& normal, const std::string& selectedImage, Callback callback);
    const char* className() const override { return "MenuItemImage"; }
    void selected() override;
    void unselected() override;
    void setNormalImage(const std::string& fileName);
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selected_img_; }

private:
    MenuItemImage() = default;
    Sprite* normal_ = nullptr;        // children, owned by the tree
    Sprite* selected_img_ = nullptr;
};

class Menu : public Layer {
public:
    static constexpr int kMenuTouchPriority = -128;
    static Menu* create();
    static Menu* create(std::vector<MenuItem*> items);
    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The visible, enabled item under a design-space point, front-most first; null when none.
    MenuItem* itemAt(Vec2 design) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    Menu();
    bool enabled_ = true;
    RefPtr<MenuItem> pressed_;  // the item the current touch began on
    int pressedTouchId_ = 0;
};

}  // namespace eng
