// The item menu: building the bar and the strip, paging, the press cycle, closing and re-showing.
// The combinations and the lamp live in menu_game2_layer_combinations.cpp.
#include "inventory/menu_game2_layer.h"

#include <array>

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "inventory/item_descriptions.h"
#include "inventory/item_menu_factory.h"
#include "state/game_service.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"

namespace {

constexpr const char* kReturning = "Escape1GameSceneReturning";
constexpr const char* kReturnLayer = "MenuGame2LayerReturnLayer";

// The strip: item i (from 1) sits at (0.12 + 0.15 (i - 1)) W in a container three bar widths wide.
constexpr float kFirstItemX = 0.12f, kItemStepX = 0.15f;
constexpr float kItemButtonScale = 0.4f;
// A page turn moves the strip by this share of the bar's width, while the item steps above are
// shares of the window's width.
constexpr float kPageWidthOfBar = 0.84f;
constexpr float kPageSlideSeconds = 0.2f;
// Five times four makes room for 20 items, enough for the 18 slots.
constexpr int kItemsPerPage = 5, kMaxPages = 4;

// The page button's turns; `lastPage` 0 is any page count. A page without a row goes back to 1.
struct PageTurn {
    int page;
    int lastPage;
    int next;
};
// The first row that fits wins, so for each page the row with a definite last page must stand
// before the one with 0. On page 2 of 2 the row {2, 2, 1} turns back to 1; on page 2 of 3 that row
// is passed over and {2, 0, 3} leads on to 3.
constexpr std::array<PageTurn, 6> kPageTurns{{
    {1, 0, 2},
    {2, 2, 1},
    {2, 0, 3},
    {3, 3, 1},
    {3, 0, 4},
    {4, 0, 1},
}};

void post(const char* name) { eng::NotificationCenter::instance().post(name); }

eng::MenuItemImage* makeButton(const std::string& image, eng::MenuItem::Callback onPress) {
    return eng::MenuItemImage::create(image, image, std::move(onPress));
}

// A button alone in a menu at the window origin.
eng::Menu* menuOf(eng::MenuItem* button) {
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace

eng::Layer* inventory::createItemMenu() { return MenuGame2Layer::create(); }

MenuGame2Layer* MenuGame2Layer::create() { return eng::createWithInit<MenuGame2Layer>(); }

// The order matters: the bar must exist before makeBackGround1 measures it for the strip, and
// readItemCount must run before the strip and the buttons are made, since they use the item list
// and the page count it fills in.
bool MenuGame2Layer::init() {
    eng::NotificationCenter::instance().addObserver(this, kReturnLayer, [this] { returnLayer(); });
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setTouchEnabled(true);
    makeBackGround();
    selectedItemTag_ = 0;
    enlargedItemTag_ = 0;
    itemPage_ = 1;
    selectState_ = kNothingSelected;
    itemEnlarged_ = false;
    lamp_ = {};
    readItemCount();
    makeBackGround1();
    makeSubMenuButton();
    return true;
}

// Rounds up: 11 items give (11 + 4) / 5 = 3 pages, 20 give 4, and 21 give 5, which is over the
// limit and so falls back to 1. An empty box still has one page.
int MenuGame2Layer::itemPageCountMaxCalc(int count) {
    if (count <= 0) return 1;
    const int pages = (count + kItemsPerPage - 1) / kItemsPerPage;
    return pages <= kMaxPages ? pages : 1;
}

// Pages are counted from the items that really get a button; the count in the save is only logged.
// With 6 slots held and one of them naming no item, 5 buttons remain and there is one page.
void MenuGame2Layer::readItemCount() {
    eng::log::debug("itemBoxCount:%d", eng::saveStore().getInt(state::kItemBoxCount, 0));
    // Slots past 18 do not exist, and a slot naming no item (a damaged save) gets no button.
    shownItems_.clear();
    const std::vector<std::string> held = state::heldItems();
    for (size_t i = 0; i < held.size(); ++i) {
        if (state::itemIndex(held[i]) < 0) {
            eng::log::warning("\"%s\" holds \"%s\", which is no item: the item menu leaves it out",
                              state::itemBoxSlotKey(static_cast<int>(i) + 1).c_str(), held[i].c_str());
            continue;
        }
        shownItems_.push_back(held[i]);
    }
    itemPageCountMax_ = itemPageCountMaxCalc(static_cast<int>(shownItems_.size()));
    eng::log::debug("itemPageCountMax:%d", itemPageCountMax_);
}

// Gives an empty size when there is no bar, so callers need no null check.
eng::Size MenuGame2Layer::barSize() const {
    eng::Node* bar = getChildByTag(kBarTag);
    return bar ? bar->contentSize() : eng::Size();
}

void MenuGame2Layer::makeBackGround() {
    eng::Sprite* bar = eng::Sprite::create("mainframe2.png");
    bar->setPosition(windowPoint(0.5f, 0.17f));
    addChild(bar, kBarZ, kBarTag);
}

// Serves both the first build and every re-showing. An existing scroll view is kept and only its
// container is refilled, so its offset still agrees with itemPage_.
void MenuGame2Layer::makeBackGround1() {
    if (auto* view = dynamic_cast<eng::ScrollView*>(getChildByTag(kScrollViewTag))) {
        // Re-showing: the strip is filled anew where it stands, keeping the page shown.
        view->container()->removeAllChildren();
        makeItem(view->container());
        return;
    }
    const eng::Size bar = barSize();
    // Transparent: the bar picture shows through.
    eng::LayerGradient* strip = eng::LayerGradient::create({170, 250, 120, 0}, {70, 145, 15, 0}, eng::Vec2(0, 1));
    strip->setContentSize(eng::Size(3 * bar.width, bar.height));
    strip->setPosition(0, 0);
    strip->setTag(kStripTag);
    // The strip needs its content size before this call, because makeItem centres the buttons on
    // the container's height.
    makeItem(strip);

    eng::ScrollView* view = eng::ScrollView::create(eng::Size(0.85f * bar.width, bar.height), strip);
    view->setContentSize(strip->contentSize());
    view->setPosition(windowPoint(0.05f, 0.02f));
    view->setContentOffset(eng::Vec2(0, 0));
    view->setDelegate(this);
    view->setBounceable(false);
    addChild(view, kScrollViewZ, kScrollViewTag);
}

// Two tags are in play: the button carries the button tag, which presses and itemButton go by, and
// the menu around it carries the item tag. Positions follow the order of shownItems_ without gaps
// for slots left out, so the third button shown sits at 0.12 + 2 * 0.15 = 0.42 of the window
// width.
void MenuGame2Layer::makeItem(eng::Node* container) {
    GameService* service = GameService::create();
    const float width = eng::Director::instance().winSize().width;
    float x = kFirstItemX;
    for (const std::string& name : shownItems_) {
        const int buttonTag = service->itemTag2ChangeService(name);
        eng::log::debug("%d", buttonTag);
        const int itemTag = service->itemTagChangeService(name);
        eng::log::debug("%d", itemTag);
        eng::MenuItemImage* button = makeButton(name + ".png", [this](eng::Node* s) { menuItemButtonON(s); });
        // The button stays at its menu's origin; the menu's position below is what places it in
        // the strip.
        button->setPosition(0, 0);
        button->setTag(buttonTag);
        button->setScale(kItemButtonScale);
        eng::Menu* menu = eng::Menu::create({button});
        menu->setPosition(x * width, 0.5f * container->contentSize().height);
        container->addChild(menu, kItemMenuZ, itemTag);
        x += kItemStepX;
    }
}

void MenuGame2Layer::makeSubMenuButton() {
    // Re-showing builds the buttons anew for the new page count.
    removeChildByTag(kCloseMenuTag);
    removeChildByTag(kPageMenuTag);
    eng::MenuItemImage* close = makeButton("menusubbutton5.png", [this](eng::Node* s) { menuCloseButtonOn(s); });
    close->setAnchorPoint(eng::Vec2(1, 0.5f));
    close->setPosition(windowPoint(0.93f, 0.15f));
    addChild(menuOf(close), kButtonMenuZ, kCloseMenuTag);
    // With a single page the close button keeps its middle height of 0.15 and no page button
    // exists, so pageButton() returns null.
    if (itemPageCountMax_ == 1) return;

    // Moved down from 0.15 to make room for the page button above it.
    close->setPosition(windowPoint(0.93f, 0.1f));
    eng::MenuItemImage* page = makeButton("menusubbutton6.png", [this](eng::Node* s) { menuNextItemButtonON(s); });
    page->setAnchorPoint(eng::Vec2(1, 0.5f));
    page->setPosition(windowPoint(0.947f, 0.24f));
    addChild(menuOf(page), kButtonMenuZ, kPageMenuTag);
}

// Looks up the next page in kPageTurns and slides the strip there; if no row fits, it goes to page
// 1. The offset is negative because the container moves left: page 3 lies at -0.84 * 2 = -1.68 bar
// widths.
void MenuGame2Layer::menuNextItemButtonON(eng::Node*) {
    int next = 1;
    for (const PageTurn& turn : kPageTurns) {
        if (turn.page != itemPage_ || (turn.lastPage != 0 && turn.lastPage != itemPageCountMax_)) continue;
        next = turn.next;
        break;
    }
    const float offsetX = -kPageWidthOfBar * barSize().width * static_cast<float>(next - 1);
    if (auto* view = dynamic_cast<eng::ScrollView*>(getChildByTag(kScrollViewTag)))
        view->setContentOffsetInDuration(eng::Vec2(offsetX, 0), kPageSlideSeconds);
    itemPage_ = next;
}

// One press moves the cycle on by one state. Pressing item A twice selects and then enlarges it,
// and a third press releases it. If B is pressed instead of that third press, the state first
// drops to kNothingSelected and B becomes selected, while A's picture, itemEnlarged_ and
// enlargedItemTag_ stay as they are. That leaves one item enlarged and another selected, which the
// combinations need.
void MenuGame2Layer::menuItemButtonON(eng::Node* sender) {
    const int pressed = sender->tag();
    eng::Audio::instance().playEffect("se_button3.mp3");
    eng::log::debug("itemMenutag：%d", pressed);
    GameService* service = GameService::create();
    const std::string image = service->itemTagChangeImageFileService(pressed);
    const std::string name = service->itemTagChangeKeyService(pressed);
    eng::log::debug("itemMenutag：%d", pressed - 200);
    if (pressed != selectedItemTag_) {
        selectState_ = kNothingSelected;
        // Only the description goes, since it belongs to the item selected before; the frame and
        // the picture stay up.
        hideChild(kDescriptionTag);
    }
    switch (selectState_) {
    case kNothingSelected:
        // Saved before the post, so an observer that reads the key finds the new name.
        eng::saveStore().setString(state::kSelectItem, name);
        post(kSelectedFrameOnNotification);
        selectedItemTag_ = pressed;
        selectState_ = kItemSelected;
        break;
    case kItemSelected:
        enlargeItem(pressed, image, name);
        break;
    // Reached in kSelectedEnlarged, on the third press of the same item.
    default:
        releaseItem();
        break;
    }
}

// Called from the kItemSelected state, where the pressed item is also the selected one;
// makeMessage relies on that, as it takes its text from selectedItemTag_ and not from buttonTag.
void MenuGame2Layer::enlargeItem(int buttonTag, const std::string& image, const std::string& name) {
    makeItemFrame();
    enlargedItemTag_ = buttonTag;
    showEnlargedPicture(image);
    // Needed for a reused picture: showEnlargedPicture sets the position only when it creates the
    // sprite.
    getChildByTag(kEnlargedTag)->setPosition(windowPoint(0.5f, 0.73f));
    makeMessage();
    selectState_ = kSelectedEnlarged;
    itemEnlarged_ = true;
    if (name == kLampItem) makeRiddleBgItem3_16();
    else makeNonRiddleBgItem3_16();
}

void MenuGame2Layer::releaseItem() {
    // Goes by the enlarged item's tag, which stays set after the release.
    if (state::itemName(enlargedItemTag_) == kLampItem) makeNonRiddleBgItem3_16();
    hideChild(kDescriptionTag);
    hideChild(kItemFrameTag);
    hideChild(kEnlargedTag);
    post(kSelectedFrameOffNotification);
    // Clears the saved choice too, unlike closing the menu, which leaves it in place.
    eng::saveStore().setString(state::kSelectItem, state::kNoItemSelected);
    selectedItemTag_ = 0;
    selectState_ = kNothingSelected;
    itemEnlarged_ = false;
}

// The frame is made once and afterwards only hidden and shown, so repeated enlarging adds no
// further children.
void MenuGame2Layer::makeItemFrame() {
    if (eng::Node* frame = getChildByTag(kItemFrameTag)) {
        frame->setVisible(true);
        return;
    }
    eng::Sprite* frame = eng::Sprite::create("itemframe1.png");
    frame->setPosition(windowPoint(0.5f, 0.65f));
    addChild(frame, kItemFrameZ, kItemFrameTag);
}

// An existing sprite gets the new texture, the scale and visibility but keeps its position, so a
// caller that needs a certain place must set it afterwards.
void MenuGame2Layer::showEnlargedPicture(const std::string& file) {
    if (auto* picture = dynamic_cast<eng::Sprite*>(getChildByTag(kEnlargedTag))) {
        picture->setTexture(file);
        picture->setScale(kEnlargedScale);
        picture->setVisible(true);
        return;
    }
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setPosition(windowPoint(0.5f, 0.73f));
    picture->setScale(kEnlargedScale);
    addChild(picture, kEnlargedZ, kEnlargedTag);
}

// Leaves a hidden sprite ready under kEnlargedTag. Hiding must come last, because
// showEnlargedPicture makes the sprite visible.
void MenuGame2Layer::makeItemImgL() {
    showEnlargedPicture("item2_1.png");
    eng::Node* picture = getChildByTag(kEnlargedTag);
    picture->setPosition(windowPoint(0.5f, 0.73f));
    picture->setVisible(false);
}

void MenuGame2Layer::makeMessage() {
    eng::log::debug("选择的道具%d", selectedItemTag_);
    // The key depends on the lamp as well as on the item: any() is already true with one film of
    // the four set in.
    const std::string key(inventory::itemDescriptionKey(state::itemName(selectedItemTag_), lamp_.any()));
    if (auto* label = dynamic_cast<eng::Label*>(getChildByTag(kDescriptionTag))) {
        label->setVisible(true);
        game_label::showText(label, key);
        return;
    }
    // Created empty, so that new and reused labels both get their text through showText.
    eng::Label* label = game_label::create("", 12);
    game_label::showText(label, key);
    label->setPosition(windowPoint(0.5f, 0.42f));
    addChild(label, kDescriptionZ, kDescriptionTag);
}


// Resets the selection and hides the enlarged item before the room is told, then leaves the scene
// and posts the hand-over last. The sender is not used, so other ways of closing can call this as
// well.
void MenuGame2Layer::menuCloseButtonOn(eng::Node*) {
    setTouchEnabled(false);
    hideChild(kDescriptionTag);
    hideChild(kItemFrameTag);
    hideChild(kEnlargedTag);
    selectedItemTag_ = 0;
    selectState_ = kNothingSelected;
    itemEnlarged_ = false;
    eng::Audio::instance().playEffect("se_button.mp3");
    post(kReturning);
    setVisible(false);
    // Copied into a local before the queue is cleared and the layer removed, so the last post
    // needs no member of the layer. An empty string means that nothing was pending.
    const std::string handOver = pendingHandOvers_.empty() ? std::string() : pendingHandOvers_.front().notification;
    pendingHandOvers_.clear();
    // "selectItem" stays: an item selected now is in hand in the room. Removal stops the other follow-ups.
    removeFromParent(true);
    if (!handOver.empty()) eng::NotificationCenter::instance().post(handOver);
}

// Reads the items first, because the strip and the buttons are rebuilt from that result. itemPage_
// and the selection are left alone.
void MenuGame2Layer::returnLayer() {
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    readItemCount();
    makeBackGround1();
    makeItemImgL();
    makeSubMenuButton();
}

void MenuGame2Layer::hideChild(int tag) {
    if (eng::Node* child = getChildByTag(tag)) child->setVisible(false);
}

// Returns the first child, which is the only one in menus made by menuOf; null when the menu is
// absent or empty.
eng::MenuItem* MenuGame2Layer::menuButton(int menuTag) const {
    eng::Node* menu = getChildByTag(menuTag);
    if (!menu || menu->children().empty()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(menu->children().front().get());
}

eng::MenuItem* MenuGame2Layer::closeButton() const { return menuButton(kCloseMenuTag); }

eng::MenuItem* MenuGame2Layer::pageButton() const { return menuButton(kPageMenuTag); }

// Has to look inside each menu, since the strip's direct children carry item tags and not button
// tags.
eng::MenuItem* MenuGame2Layer::itemButton(int itemButtonTag) const {
    auto* view = dynamic_cast<eng::ScrollView*>(getChildByTag(kScrollViewTag));
    if (!view) return nullptr;
    for (const auto& menu : view->container()->children()) {
        if (menu->children().empty()) continue;
        auto* button = dynamic_cast<eng::MenuItem*>(menu->children().front().get());
        if (button && button->tag() == itemButtonTag) return button;
    }
    return nullptr;
}

std::vector<std::pair<std::string, eng::Node*>> MenuGame2Layer::scriptButtons() {
    // "close" is listed in every case, while "page" appears only when there is more than one page.
    std::vector<std::pair<std::string, eng::Node*>> buttons{{"close", closeButton()}};
    if (eng::MenuItem* page = pageButton()) buttons.emplace_back("page", page);
    for (const std::string& name : shownItems_) buttons.emplace_back(name, itemButton(state::itemButtonTag(name)));
    return buttons;
}
