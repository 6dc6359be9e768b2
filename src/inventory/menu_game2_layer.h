// The item menu: a bar over the lower part of the room with one button per held item in a paged
// strip, a close button and, past five items, a page button.
//
// Pressing an item cycles it: selected (the room shows it in hand), enlarged (big picture with its
// description), released. With one item enlarged and another selected, a tap on the enlarged picture
// tries the combinations (item_combinations.h), which end in an escape event of the room or in a
// full-screen puzzle scene pushed over the room. The room adds the menu (tag 9, z 14); it removes
// itself when it closes, and an item selected then stays in hand ("selectItem" keeps its name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "inventory/item_combinations.h"
#include "inventory/lamp_films.h"

class MenuGame2Layer : public eng::Layer, public eng::ScrollViewDelegate, public ScriptedScreen {
public:
    // Children of the layer.
    static constexpr int kBarTag = 2, kBarZ = 2;
    static constexpr int kScrollViewTag = 3, kScrollViewZ = 3;
    static constexpr int kCloseMenuTag = 4, kPageMenuTag = 5, kButtonMenuZ = 6;
    static constexpr int kItemFrameTag = 6, kItemFrameZ = 7;
    static constexpr int kStripTag = 8;  // the scroll view's container
    static constexpr int kDescriptionTag = 9, kDescriptionZ = 11;
    static constexpr int kEnlargedTag = 200, kEnlargedZ = 9;
    static constexpr int kItemMenuZ = 4;  // each item's menu, inside the strip, tagged with its item tag
    static constexpr int kStripSlotLimit = 18;
    static constexpr float kEnlargedScale = 1.2f;
    static constexpr float kFollowUpSeconds = 1.0f;
    static constexpr float kPuzzleFadeSeconds = 1.0f;
    static constexpr const char* kLampItem = "item3_16a";
    static constexpr const char* kSelectedFrameOnNotification = "Escape1GameScenemakeItemSelectedFrame";
    static constexpr const char* kSelectedFrameOffNotification = "Escape1GameScenemakeItemSelectedFrameOff";

    // selectState values.
    static constexpr int kNothingSelected = 1, kItemSelected = 2, kSelectedEnlarged = 3;

    static MenuGame2Layer* create();
    const char* className() const override { return "MenuGame2Layer"; }
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void scrollViewDidScroll(eng::ScrollView* view) override {}
    void scrollViewDidZoom(eng::ScrollView* view) {}

    // On "MenuGame2LayerReturnLayer": takes touches again and rebuilds the strip and the buttons.
    void returnLayer();
    void menuItemButtonON(eng::Node* sender);
    void menuNextItemButtonON(eng::Node* sender);
    // Every way out: the close button, a tap outside the bar with an item selected, the follow-ups.
    // Posts "Escape1GameSceneReturning", then the escape event of the first item event still pending.
    void menuCloseButtonOn(eng::Node* sender);
    // Strip pages for `count` items: five to a page, four at most; above 20 gives 1. The menu counts
    // the buttons it shows (at most 18), so a count above 18 in the save still pages through them all.
    static int itemPageCountMaxCalc(int count);

    bool isOverlay() const override { return true; }
    // "close", "page" and each shown item's name for its button in the strip.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

    // The transient fields, for tools and tests.
    int selectState() const { return selectState_; }
    int selectedItemTag() const { return selectedItemTag_; }
    int enlargedItemTag() const { return enlargedItemTag_; }
    int itemPage() const { return itemPage_; }
    int itemPageCountMax() const { return itemPageCountMax_; }
    bool itemEnlarged() const { return itemEnlarged_; }
    const inventory::LampFilmsLit& lampFilmsLit() const { return lamp_; }
    // The item button in the strip for that button tag; null when the item is not shown.
    eng::MenuItem* itemButton(int itemButtonTag) const;
    eng::MenuItem* closeButton() const;
    eng::MenuItem* pageButton() const;

private:
    void makeBackGround();
    void makeBackGround1();
    void makeItem(eng::Node* container);
    void makeSubMenuButton();
    void makeItemFrame();
    void makeItemImgL();
    void makeMessage();
    void makeRiddleBgItem3_16();
    void makeNonRiddleBgItem3_16();
    void makeEscapeEventRiddleL(int puzzle);

    void enlargeItem(int buttonTag, const std::string& image, const std::string& name);
    void releaseItem();
    // Shows `file` in the enlarged picture, creating it at its place when it is missing.
    void showEnlargedPicture(const std::string& file);
    void hideChild(int tag);
    void readItemCount();
    eng::MenuItem* menuButton(int menuTag) const;
    eng::Size barSize() const;

    // The combinations: every rule that holds, in order, acts.
    void applyCombinationRules();
    void perform(const inventory::CombinationAction& action);
    void setFilmIntoLamp(const inventory::LampFilm& film);
    void makeEscapeItemEvent(std::string_view name);
    // Schedules the event's follow-up (again: a repeated tap restarts its second) and queues its hand-over.
    void queueHandOver(const inventory::ItemEventRow& event);
    // The first follow-up to run hands over its own event; the others lapse as the menu closes.
    void runFollowUp(const std::string& followUp);

    int selectState_ = kNothingSelected;
    int selectedItemTag_ = 0;
    int enlargedItemTag_ = 0;  // never cleared while the layer lives
    int itemPage_ = 1;
    int itemPageCountMax_ = 1;
    std::vector<std::string> shownItems_;  // names of the strip's items, in slot order
    bool itemEnlarged_ = false;
    inventory::LampFilmsLit lamp_;
    // Item events whose follow-up is still to run, one per follow-up, in the order they will run
    // (each waits the same second). Closing the menu hands over the first only: a close during the
    // second the result shows must not lose it (a lamp with all four films set could then never be
    // lit), and a repeated tap must not hand it over twice.
    struct PendingHandOver {
        std::string followUp;
        std::string notification;
    };
    std::vector<PendingHandOver> pendingHandOvers_;
};
