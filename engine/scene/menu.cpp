/*
 * Turns touches into button presses. A menu looks for the item under a new touch, remembers it
 * with the touch's id and shows it pressed; moves toggle that look, and the end of the touch
 * clears the press before running the item's callback. The remembered item is held by reference,
 * so it outlives its removal from the tree during a touch.
 */
#include "engine/scene/menu.h"

#include "engine/director/touch.h"
#include "engine/scene/sprite.h"

namespace eng {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacity(true);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback usually belongs to a layer above the item, which may remove itself or its parent.
    std::vector<RefPtr<Node>> keep;
    // Holds the item and every ancestor until the callback returns, so this function and callers
    // still working inside a parent do not run on in a deleted node.
    for (Node* n = this; n; n = n->parent()) keep.emplace_back(n);
    Callback callback = callback_;  // the callback may replace itself or remove the item
    callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selectedImage, Callback callback) {
    auto* item = new MenuItemImage;
    item->autorelease();
    item->setCallback(std::move(callback));
    item->normal_ = Sprite::create(normal);
    if (item->normal_) {
        // With the anchor at the corner and the default position, the picture's corner meets the
        // item's, so touches tested against the item's content size match what is seen.
        item->normal_->setAnchorPoint(Vec2(0, 0));
        item->addChild(item->normal_);
        item->setContentSize(item->normal_->contentSize());
    }
    item->selected_img_ = Sprite::create(selectedImage.empty() ? normal : selectedImage);
    if (item->selected_img_) {
        item->selected_img_->setAnchorPoint(Vec2(0, 0));
        item->selected_img_->setVisible(false);
        item->addChild(item->selected_img_);
    }
    return item;
}

// Only the normal picture changes; the selected one stays, even if it was made from the old normal
// name. The touch area follows the new picture's size.
void MenuItemImage::setNormalImage(const std::string& fileName) {
    if (!normal_) return;
    normal_->setTexture(fileName);
    setContentSize(normal_->contentSize());
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (normal_ && selected_img_) {
        normal_->setVisible(false);
        selected_img_->setVisible(true);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    if (normal_ && selected_img_) {
        normal_->setVisible(true);
        selected_img_->setVisible(false);
    }
}

Menu::Menu() {
    setAnchorPoint(Vec2(0, 0));
    setCascadeOpacity(true);
    setTouchPriority(kMenuTouchPriority);
    setTouchEnabled(true);
}

Menu* Menu::create() {
    auto* menu = new Menu;
    menu->autorelease();
    return menu;
}

Menu* Menu::create(std::vector<MenuItem*> items) {
    Menu* menu = create();
    for (auto* item : items)
        if (item) menu->addChild(item);
    return menu;
}

// Walks the direct children backwards, because children() sorts them back to front. Items nested
// deeper are not found.
MenuItem* Menu::itemAt(Vec2 design) const {
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(design);
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisibleInTree()) return false;
    if (pressed_ && touch->id != pressedTouchId_) return false;  // another finger holds a button
    // The same finger beginning again means the end of its last touch never came (it was dropped
    // during a scene change): that press is over.
    if (pressed_) pressed_->unselected();
    pressed_ = RefPtr<MenuItem>();
    MenuItem* item = itemAt(touch->location);
    if (!item) return false;
    pressed_ = RefPtr<MenuItem>(item);
    pressedTouchId_ = touch->id;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_) return;
    // The comparison is with the front-most item, so a finger over another button that overlaps
    // the pressed one counts as off it.
    bool over = itemAt(touch->location) == pressed_.get();
    if (over && !pressed_->isSelected()) pressed_->selected();
    if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    // The press is cleared before activate(), since the callback may change scenes or start other
    // touches and must not find a stale press here. The local reference keeps the item alive
    // meanwhile.
    RefPtr<MenuItem> item = std::move(pressed_);
    pressed_ = RefPtr<MenuItem>();
    if (!item) return;
    item->unselected();
    if (itemAt(touch->location) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (pressed_) pressed_->unselected();
    pressed_ = RefPtr<MenuItem>();
}

}  // namespace eng
