// The item menu's strip, paging, press cycle, closing and re-showing.
#include <sstream>

#include "app/game_label.h"
#include "app/scripted_play.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "item_menu_fixture.h"
#include "support/log_capture.h"

namespace item_menu_test {
namespace {

// The expected positions below are fractions of this 854 by 480 window. The fixture's tapAt
// multiplies by the same two numbers, so all three places have to change together.
constexpr float kW = 854, kH = 480;
// Strip width, item spacing and page steps are multiples of the bar's width, not the window's. The
// two are equal only because the placeholder bar spans the whole window, which is why some checks
// can use kW for item places.
constexpr float kBarWidth = 854;  // the fixture's bar picture

// Gives null when the child is absent or is not a scroll view. The layout test asserts on that
// before use, while later tests dereference the result directly and so rely on open() having built
// the strip.
eng::ScrollView* stripView(MenuGame2Layer* menu) {
    return dynamic_cast<eng::ScrollView*>(menu->getChildByTag(MenuGame2Layer::kScrollViewTag));
}

struct PageCountCase {
    int count;
    int pages;
};

// A page takes five items and a started page counts in full, so 11 items need three pages, and an
// empty inventory still has one. The two cases above 20 fall back to a single page, so the menu
// must cut an overfull count down before asking for its page count;
// AFarTooHighCountStillPagesThroughTheEighteenShown covers that.
TEST(ItemMenuPages, PageCountFromItemCount) {
    const PageCountCase cases[] = {{0, 1},  {1, 1},  {5, 1},  {6, 2},  {10, 2}, {11, 3},
                                   {15, 3}, {16, 4}, {18, 4}, {20, 4}, {21, 1}, {40, 1}};
    for (const PageCountCase& c : cases)
        EXPECT_EQ(MenuGame2Layer::itemPageCountMaxCalc(c.count), c.pages) << c.count << " items";
}

using ItemMenuStrip = ItemMenuTest;

// Pins the geometry that the paging and touch tests build on. Items sit 0.15 bar widths apart
// starting at 0.12, and the view shows 0.85 of a bar width at a time, so the centres of the first
// five items are in view at offset 0.
TEST_F(ItemMenuStrip, BuildsTheBarTheStripAndTheButtonsInTheirPlaces) {
    hold(someItems(3));
    open();
    eng::Node* bar = menu->getChildByTag(MenuGame2Layer::kBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->zOrder(), 2);
    EXPECT_EQ(bar->position(), eng::Vec2(0.5f * kW, 0.17f * kH));
    eng::ScrollView* view = stripView(menu);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->zOrder(), 3);
    EXPECT_EQ(view->position(), eng::Vec2(0.05f * kW, 0.02f * kH));
    EXPECT_FLOAT_EQ(view->viewSize().width, 0.85f * kBarWidth);
    EXPECT_FLOAT_EQ(view->viewSize().height, 163);
    eng::Node* strip = view->container();
    EXPECT_EQ(strip->tag(), MenuGame2Layer::kStripTag);
    // The strip is three bar widths long, 2562 units here, however few items are held. The
    // eighteenth item stands at 0.12 + 0.15 * 17 = 2.67 bar widths and so still lies on it.
    EXPECT_EQ(strip->contentSize(), eng::Size(3 * kBarWidth, 163));
    EXPECT_EQ(view->contentOffset(), eng::Vec2(0, 0));

    for (int i = 0; i < 3; ++i) {
        const std::string item = someItems(3)[i];
        eng::MenuItem* button = buttonOf(item);
        ASSERT_NE(button, nullptr) << item;
        EXPECT_FLOAT_EQ(button->scale(), 0.4f);
        eng::Node* itemMenu = button->parent();
        EXPECT_EQ(itemMenu->tag(), state::itemTag(item));
        EXPECT_EQ(itemMenu->zOrder(), MenuGame2Layer::kItemMenuZ);
        // The place belongs to the small menu wrapped around each button, not to the button
        // itself. For the third item it is (0.12 + 0.30) * 854, about 358.7, measured inside the
        // strip.
        EXPECT_FLOAT_EQ(itemMenu->position().x, (0.12f + 0.15f * static_cast<float>(i)) * kW) << item;
        EXPECT_FLOAT_EQ(itemMenu->position().y, 0.5f * 163);
    }
    eng::Node* closeMenu = menu->getChildByTag(MenuGame2Layer::kCloseMenuTag);
    ASSERT_NE(closeMenu, nullptr);
    EXPECT_EQ(closeMenu->zOrder(), 6);
    EXPECT_EQ(menu->closeButton()->anchorPoint(), eng::Vec2(1, 0.5f));
}

// The fifth item stands at 0.72 bar widths, inside the 0.85 wide view, so nothing needs scrolling.
// Without a page button the close button sits at 0.15 of the height; with one it moves down to
// 0.1.
TEST_F(ItemMenuStrip, FiveItemsFitOnePageWithoutAPageButton) {
    hold(someItems(5));
    open();
    EXPECT_EQ(menu->itemPageCountMax(), 1);
    EXPECT_EQ(menu->getChildByTag(MenuGame2Layer::kPageMenuTag), nullptr);
    EXPECT_EQ(menu->closeButton()->position(), eng::Vec2(0.93f * kW, 0.15f * kH));
    for (const std::string& item : someItems(5)) EXPECT_TRUE(reachable(buttonOf(item))) << item;
    std::vector<std::string> names;
    for (auto& [name, node] : menu->scriptButtons()) names.push_back(name);
    // Scripted play finds buttons by these names. The list starts with the close button and then
    // follows slot order; a page button would add an entry, so this also shows there is none.
    std::vector<std::string> expected{"close"};
    for (const std::string& item : someItems(5)) expected.push_back(item);
    EXPECT_EQ(names, expected);
}

// The sixth item stands at 0.12 + 0.15 * 5 = 0.87 bar widths, just past the 0.85 wide view. One
// page step of 0.84 brings it to 0.03, inside the left edge, and moves the first item out to the
// left.
TEST_F(ItemMenuStrip, SixItemsTogglePagesWithThePageButton) {
    hold(someItems(6));
    open();
    ASSERT_NE(menu->pageButton(), nullptr);
    EXPECT_EQ(menu->getChildByTag(MenuGame2Layer::kPageMenuTag)->zOrder(), 6);
    EXPECT_EQ(menu->pageButton()->position(), eng::Vec2(0.947f * kW, 0.24f * kH));
    EXPECT_EQ(menu->closeButton()->position(), eng::Vec2(0.93f * kW, 0.1f * kH));
    EXPECT_TRUE(reachable(buttonOf("item3_1")));
    EXPECT_FALSE(reachable(buttonOf("item3_6a"))) << "the sixth item is on the second page";

    press(menu->pageButton());
    // The slide has to finish first: the offset and the reachable buttons are those of the new
    // page only once the strip has come to rest.
    platform.runSeconds(0.2);
    EXPECT_EQ(menu->itemPage(), 2);
    EXPECT_FLOAT_EQ(stripView(menu)->contentOffset().x, -0.84f * kBarWidth);
    EXPECT_TRUE(reachable(buttonOf("item3_6a")));
    EXPECT_FALSE(reachable(buttonOf("item3_1")));

    press(menu->pageButton());
    platform.runSeconds(0.2);
    EXPECT_EQ(menu->itemPage(), 1);
    EXPECT_FLOAT_EQ(stripView(menu)->contentOffset().x, 0);
}

TEST_F(ItemMenuStrip, EighteenItemsHaveFourPagesAndTheFourthPressReturnsToTheFirst) {
    hold(someItems(18));
    open();
    EXPECT_EQ(menu->itemPageCountMax(), 4);
    const int pages[] = {2, 3, 4, 1};
    // One item that must be in view after each press, not always the leftmost. On page 3 the strip
    // is shifted by 1.68 bar widths, so item3_13, thirteenth in the strip at 1.92, shows at 0.24.
    // The last entry belongs to the wrap back to page 1.
    const std::string firstOfPage[] = {"item3_6a", "item3_13", "item3_19", "item3_1"};
    for (int turn = 0; turn < 4; ++turn) {
        press(menu->pageButton());
        platform.runSeconds(0.2);
        EXPECT_EQ(menu->itemPage(), pages[turn]);
        EXPECT_FLOAT_EQ(stripView(menu)->contentOffset().x, -0.84f * kBarWidth * static_cast<float>(pages[turn] - 1));
        EXPECT_TRUE(reachable(buttonOf(firstOfPage[turn]))) << "page " << pages[turn];
    }
}

// Checks the state right after the press, before the slide has reached its target, and then again
// after 0.2 seconds. The other paging tests wait for exactly that time, so a longer slide would
// break them too.
TEST_F(ItemMenuStrip, ThePageSlidesOverAFifthOfASecond) {
    hold(someItems(6));
    open();
    press(menu->pageButton());
    EXPECT_TRUE(stripView(menu)->isAnimating());
    EXPECT_GT(stripView(menu)->contentOffset().x, -0.84f * kBarWidth);
    platform.runSeconds(0.2);
    EXPECT_FALSE(stripView(menu)->isAnimating());
}

// Scripted play presses through the same touch rules: a button scrolled out of the strip's view
// cannot be pressed, one on the page shown can.
TEST_F(ItemMenuStrip, ScriptedPressFailsOnAnItemOfAnotherPage) {
    hold(someItems(11));
    open();
    // Plays one script against the menu that is already open, so page and selection carry over
    // from call to call. The error text is replaced on each call, and the script's normal output
    // is dropped.
    auto run = [this](const std::string& text, std::string* errors) {
        std::string error;
        auto script = scripted_play::parse("menu.txt", text, error);
        EXPECT_TRUE(script) << error;
        std::ostringstream out, err;
        scripted_play::ExitStatus status = scripted_play::run(*script, platform, {}, out, err);
        *errors = err.str();
        return status;
    };
    std::string errors;
    EXPECT_EQ(run("press item3_7\n", &errors), scripted_play::kFailed);
    EXPECT_NE(errors.find("cannot be touched"), std::string::npos) << errors;
    EXPECT_EQ(run("press item3_1\nexpect selected item3_1\n", &errors), scripted_play::kPassed) << errors;
    // The wait is part of the script because item3_7 can be touched only after the slide. The menu
    // then stays on page 2, which is why the next script fails on item3_1.
    EXPECT_EQ(run("press page\nwait 0.2\npress item3_7\nexpect selected item3_7\n", &errors), scripted_play::kPassed)
        << errors;
    EXPECT_EQ(run("press item3_1\n", &errors), scripted_play::kFailed) << "item 1 is on the first page";
    EXPECT_EQ(run("press close\nexpect overlays []\n", &errors), scripted_play::kPassed) << errors;
}

// Twenty slots are written but the strip takes eighteen, so the items at indexes 18 and 19 get no
// button. The log capture has to exist before open(), since the warning is given while the menu is
// being built.
TEST_F(ItemMenuStrip, ACountAboveEighteenShowsOnlyTheEighteenSlots) {
    std::vector<std::string> items = someItems(20);
    hold(items);
    LogCapture log;
    open();
    for (int i = 0; i < 18; ++i) EXPECT_NE(buttonOf(items[i]), nullptr) << items[i];
    EXPECT_EQ(buttonOf(items[18]), nullptr);
    EXPECT_EQ(buttonOf(items[19]), nullptr);
    EXPECT_EQ(stripView(menu)->container()->childCount(), 18u);
    EXPECT_EQ(menu->itemPageCountMax(), 4);
    EXPECT_FALSE(log.warnings.empty()) << "the overfull count is reported";
}

// Only the stored count is wrong here; eighteen slots are filled. The test with 20 items cannot
// tell whether the page count uses the stored number or the items shown, because 18 and 20 both
// give four pages. A count of 25 can.
TEST_F(ItemMenuStrip, AFarTooHighCountStillPagesThroughTheEighteenShown) {
    hold(someItems(18));
    eng::saveStore().setInt(state::kItemBoxCount, 25);
    open();
    EXPECT_EQ(stripView(menu)->container()->childCount(), 18u);
    EXPECT_EQ(menu->itemPageCountMax(), 4);
    EXPECT_NE(menu->pageButton(), nullptr);
}

TEST_F(ItemMenuStrip, ASlotNamingNoItemIsLeftOutAndTheRestCloseUp) {
    hold({"item3_7", "item3_x", "null", "item3_18"});
    LogCapture log;
    open();
    EXPECT_EQ(stripView(menu)->container()->childCount(), 2u);
    // item3_18 is in slot 4 but is the second item shown, so it takes the second place, 0.12 +
    // 0.15 = 0.27. Places follow the buttons built, not the slot numbers.
    EXPECT_FLOAT_EQ(buttonOf("item3_18")->parent()->position().x, 0.27f * kW);
    bool named = false;
    for (const std::string& line : log.warnings) named = named || line.find("ItemBoxNo2") != std::string::npos;
    EXPECT_TRUE(named) << "the warning names the damaged slot";
    std::vector<std::string> names;
    for (auto& [name, node] : menu->scriptButtons()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"close", "item3_7", "item3_18"}));
}

using ItemMenuPress = ItemMenuTest;

// Follows one item through the whole cycle: nothing selected, selected, enlarged, released. open()
// clears the recorded notifications and sounds, so the exact comparisons after the first press see
// that press alone.
TEST_F(ItemMenuPress, ThreePressesSelectEnlargeAndRelease) {
    hold({"item3_7", "item3_18"});
    open();

    press("item3_7");
    EXPECT_EQ(eng::saveStore().getString(state::kSelectItem, ""), "item3_7");
    EXPECT_EQ(recorder.posted, std::vector<std::string>{"Escape1GameScenemakeItemSelectedFrame"});
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kItemSelected);
    EXPECT_EQ(menu->selectedItemTag(), 312);
    // Selecting alone shows no picture; the second press on the same item does that.
    EXPECT_FALSE(shown(MenuGame2Layer::kEnlargedTag));
    EXPECT_EQ(effects(), std::vector<std::string>{"se_button3.mp3"});

    press("item3_7");
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kSelectedEnlarged);
    EXPECT_TRUE(menu->itemEnlarged());
    EXPECT_EQ(menu->enlargedItemTag(), 312);
    EXPECT_TRUE(shown(MenuGame2Layer::kItemFrameTag));
    EXPECT_TRUE(shown(MenuGame2Layer::kEnlargedTag));
    EXPECT_TRUE(shown(MenuGame2Layer::kDescriptionTag));
    EXPECT_EQ(enlargedPicture(), "item3_7.png");
    eng::Node* picture = menu->getChildByTag(MenuGame2Layer::kEnlargedTag);
    EXPECT_EQ(picture->position(), eng::Vec2(0.5f * kW, 0.73f * kH));
    EXPECT_FLOAT_EQ(picture->scale(), 1.2f);
    EXPECT_EQ(picture->zOrder(), 9);
    EXPECT_EQ(menu->getChildByTag(MenuGame2Layer::kItemFrameTag)->position(), eng::Vec2(0.5f * kW, 0.65f * kH));
    auto* label = dynamic_cast<eng::Label*>(menu->getChildByTag(MenuGame2Layer::kDescriptionTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "黄铜钥匙。\n是用在什么地方的呢？");
    EXPECT_EQ(label->fontName(), game_label::fontName());
    EXPECT_FLOAT_EQ(label->fontSize(), game_label::fontSize(12));
    EXPECT_EQ(label->position(), eng::Vec2(0.5f * kW, 0.42f * kH));
    EXPECT_EQ(label->zOrder(), 11);

    press("item3_7");
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kNothingSelected);
    EXPECT_EQ(menu->selectedItemTag(), 0);
    EXPECT_FALSE(menu->itemEnlarged());
    // The tag outlives the release, so it cannot tell whether a picture is on screen.
    // itemEnlarged() is the value that answers that.
    EXPECT_EQ(menu->enlargedItemTag(), 312) << "the last enlarged item is kept";
    EXPECT_FALSE(shown(MenuGame2Layer::kItemFrameTag));
    EXPECT_FALSE(shown(MenuGame2Layer::kEnlargedTag));
    EXPECT_FALSE(shown(MenuGame2Layer::kDescriptionTag));
    // An empty hand is stored as the word NULL, not as an empty string or a missing key. Code that
    // reads the key has to compare with that word.
    EXPECT_EQ(eng::saveStore().getString(state::kSelectItem, ""), "NULL");
    EXPECT_EQ(recorder.posted.back(), "Escape1GameScenemakeItemSelectedFrameOff");
    EXPECT_TRUE(menuIsOpen());
}

// The label is still created when an item has no text, so code that looks it up by tag finds a
// node and not null.
TEST_F(ItemMenuPress, AnItemWithoutADescriptionShowsAnEmptyLabel) {
    hold({"item3_25b"});
    open();
    press("item3_25b");
    press("item3_25b");
    auto* label = dynamic_cast<eng::Label*>(menu->getChildByTag(MenuGame2Layer::kDescriptionTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "");
}

// This is the position for combining two items: one is enlarged while another is selected. The
// state goes back to kItemSelected although a picture is showing, so the state alone does not
// describe the screen; the two tags and itemEnlarged() are needed as well.
TEST_F(ItemMenuPress, SelectingAnotherItemHidesTheDescriptionButKeepsThePicture) {
    hold({"item3_7", "item3_18"});
    open();
    combine("item3_7", "item3_18");
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kItemSelected);
    EXPECT_EQ(menu->selectedItemTag(), 330);
    EXPECT_EQ(menu->enlargedItemTag(), 312);
    EXPECT_TRUE(menu->itemEnlarged());
    EXPECT_TRUE(shown(MenuGame2Layer::kEnlargedTag));
    EXPECT_EQ(enlargedPicture(), "item3_7.png");
    EXPECT_FALSE(shown(MenuGame2Layer::kDescriptionTag));
    EXPECT_EQ(eng::saveStore().getString(state::kSelectItem, ""), "item3_18");
}

// Taps above the bar, on the bar and on an item, with the probe lying under the room layer. The
// first tap must also leave the menu open, since the last step still presses one of its buttons.
TEST_F(ItemMenuPress, TheMenuTakesEveryTouchFromTheRoom) {
    hold({"item3_7"});
    open();
    tapAt(0.1f, 0.9f);
    tapAt(0.5f, 0.1f);
    press("item3_7");
    EXPECT_EQ(probe->touches, 0);
}

using ItemMenuClose = ItemMenuTest;

TEST_F(ItemMenuClose, TheCloseButtonClosesAndHandsTheRoomBack) {
    hold({"item3_7"});
    open();
    // Written straight to the store, without a press, so that the notification and sound lists
    // below contain only what closing causes.
    eng::saveStore().setString(state::kSelectItem, "item3_7");
    press(menu->closeButton());
    // From here on the checks use the room, the recorder and the store. The room held the menu, so
    // the menu pointer must not be used after a close.
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(recorder.posted, std::vector<std::string>{"Escape1GameSceneReturning"});
    EXPECT_EQ(effects(), std::vector<std::string>{"se_button.mp3"});
    EXPECT_EQ(eng::saveStore().getString(state::kSelectItem, ""), "item3_7") << "closing leaves the hand alone";
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount("MenuGame2LayerReturnLayer"), 0u)
        << "the closed menu no longer observes";
}

// The tap lands at about (85, 432), well above the 163 high bar, as y grows upwards. It closes the
// menu because an item is selected and no picture is enlarged, and the item stays in the hand.
TEST_F(ItemMenuClose, ASelectedItemGoesIntoTheRoomByATapAboveTheBar) {
    hold({"item3_7", "item3_18"});
    open();
    press("item3_18");
    tapAt(0.1f, 0.9f);
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(eng::saveStore().getString(state::kSelectItem, ""), "item3_18");
    EXPECT_EQ(recorder.posted.back(), "Escape1GameSceneReturning");
    EXPECT_EQ(probe->touches, 0);
}

// After a release the enlarged picture's nodes still exist but are hidden. A check for mere
// existence would take the tap as one beside an open picture and keep the menu open; visibility
// has to decide.
TEST_F(ItemMenuClose, ASelectedItemAfterAReleaseAlsoGoesIntoTheRoom) {
    hold({"item3_7", "item3_18"});
    open();
    press("item3_7");
    press("item3_7");
    press("item3_7");  // released: the frame exists but is hidden
    press("item3_18");
    tapAt(0.1f, 0.9f);
    EXPECT_FALSE(menuIsOpen());
}

// The state table of the press cycle. A is the picture book, so a tap on its enlarged picture shows
// whether the combinations ran (they push its full-screen picture).
struct StateCase {
    const char* name;
    std::vector<std::string> setup;  // presses before the action
    enum Action { PressSelected, PressAnother, TapOutside, TapEnlarged } action;
    // 1 is nothing selected, 2 is selected and 3 is selected and enlarged. The value is not
    // compared in a row that closes the menu.
    int selectState;
    const char* selected;  // "" for none
    // The item enlarged last, which stays set after a release. Whether its picture is up is told
    // by itemEnlarged, the next field.
    const char* enlarged;
    bool itemEnlarged;
    bool closed;
    bool puzzle;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// in place of the object's raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ItemMenuStateTable : public ItemMenuTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ItemMenuStateTable, Transition) {
    const StateCase& c = GetParam();
    // No setup list presses item3_18, so PressAnother is a change of item in every row that uses
    // it.
    hold({"item3_25a", "item3_7", "item3_18"});
    open();
    for (const std::string& item : c.setup) press(item);
    // Read before the action, because the action may close the menu. With nothing selected the tag
    // is 0 and names no item, so the picture book stands in.
    const std::string selectedBefore =
        menu->selectedItemTag() ? state::itemName(menu->selectedItemTag()) : std::string("item3_25a");
    switch (c.action) {
    case StateCase::PressSelected: press(selectedBefore); break;
    case StateCase::PressAnother: press("item3_18"); break;
    case StateCase::TapOutside: tapAt(0.1f, 0.9f); break;
    case StateCase::TapEnlarged: tapEnlarged(); break;
    }
    EXPECT_EQ(!menuIsOpen(), c.closed);
    EXPECT_EQ(incomingScene() == "Escape1Riddle1LScene", c.puzzle);
    // A closed menu has left the room and can no longer be asked for its state.
    if (c.closed) return;
    EXPECT_EQ(menu->selectState(), c.selectState);
    EXPECT_EQ(menu->selectedItemTag(), *c.selected ? state::itemButtonTag(c.selected) : 0);
    EXPECT_EQ(menu->enlargedItemTag(), *c.enlarged ? state::itemButtonTag(c.enlarged) : 0);
    EXPECT_EQ(menu->itemEnlarged(), c.itemEnlarged);
}

const std::vector<std::string> kReleased{"item3_25a", "item3_25a", "item3_25a"};
const std::vector<std::string> kSelected{"item3_7"};
// The book is enlarged and another item is then selected, the same steps as combine() in the
// fixture.
const std::vector<std::string> kOtherEnlarged{"item3_25a", "item3_25a", "item3_7"};
const std::vector<std::string> kEnlarged{"item3_25a", "item3_25a"};

// Of the four TapOutside rows only Selected_TapOutside closes the menu; an empty hand or an
// enlarged picture keeps it open. Each TapEnlarged row expects the puzzle scene and an unchanged
// selection, even after a release, when the tap lands where the hidden picture stood. The last
// argument turns the row names into test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    PressCycle, ItemMenuStateTable,
    testing::Values(
        StateCase{"NothingSelected_PressAnother", kReleased, StateCase::PressAnother, 2, "item3_18", "item3_25a", false, false, false},
        StateCase{"NothingSelected_TapOutside", kReleased, StateCase::TapOutside, 1, "", "item3_25a", false, false, false},
        StateCase{"NothingSelected_TapEnlarged", kReleased, StateCase::TapEnlarged, 1, "", "item3_25a", false, false, true},
        StateCase{"Selected_PressSelected", kSelected, StateCase::PressSelected, 3, "item3_7", "item3_7", true, false, false},
        StateCase{"Selected_PressAnother", kSelected, StateCase::PressAnother, 2, "item3_18", "", false, false, false},
        StateCase{"Selected_TapOutside", kSelected, StateCase::TapOutside, 0, "", "", false, true, false},
        StateCase{"OtherEnlarged_PressSelected", kOtherEnlarged, StateCase::PressSelected, 3, "item3_7", "item3_7", true, false, false},
        StateCase{"OtherEnlarged_PressAnother", kOtherEnlarged, StateCase::PressAnother, 2, "item3_18", "item3_25a", true, false, false},
        StateCase{"OtherEnlarged_TapOutside", kOtherEnlarged, StateCase::TapOutside, 2, "item3_7", "item3_25a", true, false, false},
        StateCase{"OtherEnlarged_TapEnlarged", kOtherEnlarged, StateCase::TapEnlarged, 2, "item3_7", "item3_25a", true, false, true},
        StateCase{"Enlarged_PressSelected", kEnlarged, StateCase::PressSelected, 1, "", "item3_25a", false, false, false},
        StateCase{"Enlarged_PressAnother", kEnlarged, StateCase::PressAnother, 2, "item3_18", "item3_25a", true, false, false},
        StateCase{"Enlarged_TapOutside", kEnlarged, StateCase::TapOutside, 3, "item3_25a", "item3_25a", true, false, false},
        StateCase{"Enlarged_TapEnlarged", kEnlarged, StateCase::TapEnlarged, 3, "item3_25a", "item3_25a", true, false, true}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

using ItemMenuReturn = ItemMenuTest;

TEST_F(ItemMenuReturn, ReShowingRebuildsTheStripAndButtonsAndKeepsThePage) {
    hold(someItems(6));
    open();
    press(menu->pageButton());
    platform.runSeconds(0.2);
    menu->setTouchEnabled(false);  // as after a close that left the layer in the room
    // Changing the store does not touch the open menu; the notification on the next line makes it
    // read the slots again.
    hold(someItems(4));
    eng::NotificationCenter::instance().post("MenuGame2LayerReturnLayer");
    platform.runFrame();

    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_EQ(stripView(menu)->container()->childCount(), 4u);
    EXPECT_EQ(menu->itemPageCountMax(), 1);
    EXPECT_EQ(menu->getChildByTag(MenuGame2Layer::kPageMenuTag), nullptr) << "one page needs no page button";
    int closeMenus = 0;
    // Looks through all children because a lookup by tag would return a single node and miss a
    // second close menu left over from before the rebuild.
    for (const auto& child : menu->children()) closeMenus += child->tag() == MenuGame2Layer::kCloseMenuTag;
    EXPECT_EQ(closeMenus, 1);
    EXPECT_EQ(menu->closeButton()->position(), eng::Vec2(0.93f * kW, 0.15f * kH));
    // The page and the strip's offset are kept as they were, although the page count has dropped
    // to 1. The rebuild resets neither of them.
    EXPECT_EQ(menu->itemPage(), 2);
    EXPECT_FLOAT_EQ(stripView(menu)->contentOffset().x, -0.84f * kBarWidth);
    // After the rebuild the enlarged picture is a hidden node with a preset image, so checks must
    // look at its visibility and not at whether it exists.
    EXPECT_EQ(enlargedPicture(), "item2_1.png");
    EXPECT_FALSE(shown(MenuGame2Layer::kEnlargedTag));
}

}  // namespace
}  // namespace item_menu_test
