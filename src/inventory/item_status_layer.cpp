/*
 * Puts up the picture and message of an item just obtained, and tells the room when the player
 * closes them. init subscribes to one notification per row of gotItems; each leads to makeItem,
 * which shows the row, takes over touches and may raise a follow-up flag. A tap on the frame leads
 * to returnLayer, which posts either one raised flag's notification or the plain return to the
 * room. The flags are the link between the two halves.
 */
#include "inventory/item_status_layer.h"

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* kChime = "se_riddle103.mp3";

}  // namespace

std::span<const ItemStatusLayer::GotItem> ItemStatusLayer::gotItems() {
    // Static, because the observers made in init keep pointers to these rows. The last column is
    // the flag to raise when that item shows, null for an item after which the room simply goes
    // on.
    static const GotItem kGotItems[] = {
        {"item3_1", "makeItem3_1", "item3_1.png", "got_item.item3_1", nullptr},
        {"item3_2", "makeItem3_2", "item3_2.png", "got_item.item3_2", nullptr},
        {"item3_3", "makeItem3_3", "item3_3.png", "got_item.item3_3", nullptr},
        {"item3_4", "makeItem3_4", "item3_4.png", "got_item.item3_4", nullptr},
        {"item3_5", "makeItem3_5", "item3_5.png", "got_item.item3_5", nullptr},
        {"item3_6a", "makeItem3_6a", "item3_6a.png", "got_item.item3_6a", nullptr},
        {"item3_6b", "makeItem3_6b", "item3_6b.png", "got_item.item3_6b", nullptr},
        {"item3_6c", "makeItem3_6c", "item3_6c.png", "got_item.item3_6c", nullptr},
        {"item3_7", "makeItem3_7", "item3_7.png", "got_item.item3_7", nullptr},
        {"item3_8", "makeItem3_8", "item3_8.png", "got_item.item3_8", &ItemStatusLayer::followUp303b},
        {"item3_9", "makeItem3_9", "item3_9.png", "got_item.item3_9", &ItemStatusLayer::followUp306d},
        {"item3_10", "makeItem3_10", "item3_10.png", "got_item.item3_10", nullptr},
        {"item3_11", "makeItem3_11", "item3_11.png", "got_item.item3_11", nullptr},
        {"item3_12", "makeItem3_12", "item3_12.png", "got_item.item3_12", nullptr},
        {"item3_13", "makeItem3_13", "item3_13.png", "got_item.item3_13", nullptr},
        {"item3_15", "makeItem3_15", "item3_15.png", "got_item.item3_15", &ItemStatusLayer::followUp306f},
        {"item3_16a", "makeItem3_16a", "item3_16a.png", "got_item.item3_16a", nullptr},
        {"item3_16a_2", "makeItem3_16a_2", "item3_16a_2.png", "got_item.item3_16a_2", nullptr},
        {"item3_17", "makeItem3_17", "item3_17.png", "got_item.item3_17", nullptr},
        {"item3_17c", "makeItem3_17c", "item3_17c.png", "got_item.item3_17c", nullptr},
        {"item3_18", "makeItem3_18", "item3_18.png", "got_item.item3_18", nullptr},
        {"item3_19", "makeItem3_19", "item3_19.png", "got_item.item3_19", nullptr},
        {"item3_20", "makeItem3_20", "item3_20.png", "got_item.item3_20", &ItemStatusLayer::followUp317a},
        {"item3_21a", "makeItem3_21a", "item3_21a.png", "got_item.item3_21a", nullptr},
        {"item3_21b", "makeItem3_21b", "item3_21b.png", "got_item.item3_21b", nullptr},
        {"item3_22", "makeItem3_22", "item3_22.png", "got_item.item3_22", nullptr},
        {"item3_23", "makeItem3_23", "item3_23.png", "got_item.item3_23", &ItemStatusLayer::followUp323f},
        {"item3_24", "makeItem3_24", "item3_24.png", "got_item.item3_24", nullptr},
        {"item3_25a", "makeItem3_25a", "item3_25a.png", "got_item.item3_25a", nullptr},
    };
    return kGotItems;
}

// Both init and returnLayer reach the flags through this list alone, so a flag used in gotItems
// also needs a row here; without one it would be neither reset nor answered. The order decides
// which flag goes first when several are raised.
std::span<const ItemStatusLayer::FollowUp> ItemStatusLayer::followUps() {
    static const FollowUp kFollowUps[] = {
        {&ItemStatusLayer::followUp303b, "Escape1GameSceneMakeEscapeEvent303b"},
        {&ItemStatusLayer::followUp306d, "Escape1GameSceneMakeEscapeEvent306d"},
        {&ItemStatusLayer::followUp306f, "Escape1GameSceneMakeEscapeEvent306f"},
        {&ItemStatusLayer::followUp317a, "Escape1GameSceneMakeEscapeEvent317a"},
        {&ItemStatusLayer::followUp323f, "Escape1GameSceneMakeEscapeEvent323f"},
    };
    return kFollowUps;
}

std::string ItemStatusLayer::gotItemNotification(std::string_view item) {
    constexpr std::string_view kPrefix = "item";
    // "item3_6a" becomes "3_6a" and the result "ItemStatusLayerMakeItem3_6a". A name without the
    // prefix is appended whole.
    if (item.starts_with(kPrefix)) item.remove_prefix(kPrefix.size());
    return "ItemStatusLayerMakeItem" + std::string(item);
}

// Searches by the handler's name, such as "makeItem3_8", not by the item's name, and gives null
// when no row has it.
const ItemStatusLayer::GotItem* ItemStatusLayer::findGotItem(std::string_view handler) {
    for (const GotItem& item : gotItems())
        if (item.handler == handler) return &item;
    return nullptr;
}

ItemStatusLayer* ItemStatusLayer::create() { return eng::createWithInit<ItemStatusLayer>(); }

// A room scene below a pushed one keeps its layer: only the showing room's picture answers.
bool ItemStatusLayer::init() {
    // Every flag starts lowered before the first observer is added, so no close can find a flag
    // that no item raised.
    for (const FollowUp& followUp : followUps()) this->*followUp.flag = false;
    for (const GotItem& item : gotItems()) {
        // Captured by value below. It points into the static table, so it stays good long after
        // this loop has ended.
        const GotItem* row = &item;
        eng::NotificationCenter::instance().addObserver(this, gotItemNotification(item.item), [this, row] {
            if (isRunning()) makeItem(*row);
        });
    }
    makeItemFrame();
    makeBackGround();
    return true;
}

void ItemStatusLayer::makeItemFrame() {
    eng::Sprite* frame = eng::Sprite::create("itemframe1.png");
    frame->setPosition(windowPoint(0.5f, 0.55f));
    // The tag is how onTouchEnded finds the frame again, since its box is the area that closes the
    // picture.
    addChild(frame, kFrameZ, kFrameTag);
}

void ItemStatusLayer::makeBackGround() {
    eng::Sprite* background = eng::Sprite::create("background0.png");
    background->setPosition(windowPoint(0.5f, 0.5f));
    // Fully transparent, so adding it changes nothing on the screen.
    background->setOpacity(0);
    addChild(background, kBackgroundZ, kBackgroundTag);
}

void ItemStatusLayer::makeItem(const GotItem& item) {
    // Priority and swallowing are in place before touches are turned on. At the menus' priority
    // and with swallowing on, a touch that this layer takes is not also handed on to what comes
    // after it.
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    const std::string image(item.image);
    // The first item makes the picture and later ones reuse it with a new texture, so children do
    // not pile up. The cast gives null when there is no such child yet, which leads to the branch
    // that makes it.
    if (auto* picture = dynamic_cast<eng::Sprite*>(getChildByTag(kPictureTag))) {
        picture->setVisible(true);
        picture->setTexture(image);
    } else {
        eng::Sprite* made = eng::Sprite::create(image);
        made->setPosition(windowPoint(0.5f, 0.6f));
        addChild(made, kPictureZ, kPictureTag);
    }

    const std::string message(item.message);
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(kMessageTag))) {
        label->setVisible(true);
        // Only text and visibility change on reuse; the place and size given when the label was
        // made stay.
        game_label::showText(label, message);
    } else {
        eng::Label* made = game_label::createText(message, kMessageNominalSize);
        made->setPosition(windowPoint(0.5f, 0.35f));
        addChild(made, kMessageZ, kMessageTag);
    }

    eng::Audio::instance().playEffect(kChime);
    // Only raises a flag and never lowers one. If "item3_8" shows and "item3_7" replaces it before
    // the close, followUp303b is still up and the close still posts its event.
    if (item.followUp) this->*item.followUp = true;
}

void ItemStatusLayer::onTouchEnded(eng::Touch* touch) {
    eng::Node* frame = getChildByTag(kFrameTag);
    // A tap outside the frame does nothing and the picture stays. The box is taken in world
    // coordinates to compare with the touch's location.
    if (frame && frame->worldBoundingBox().containsPoint(touch->location)) returnLayer();
}

// The flag is cleared before its notification goes out, so a step that puts up the next picture at
// once finds the close already done.
void ItemStatusLayer::returnLayer() {
    // Done before anything is posted: a receiver may show the next item at once, and makeItem
    // turns touches on again. Turning them off afterwards would leave that picture impossible to
    // close.
    setTouchEnabled(false);
    setVisible(false);
    for (const FollowUp& followUp : followUps()) {
        if (!(this->*followUp.flag)) continue;
        this->*followUp.flag = false;
        eng::NotificationCenter::instance().post(std::string(followUp.notification));
        // One close answers one flag. With followUp303b and followUp306d both raised, this close
        // posts the 303b event and the other waits for the next close. The plain return below is
        // skipped, so the room gets one notification per close.
        return;
    }
    // Reached only when no flag was raised.
    eng::NotificationCenter::instance().post("Escape1GameSceneReturning");
}
