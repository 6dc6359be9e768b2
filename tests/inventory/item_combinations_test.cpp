// The item menu's combinations: each rule as a case with the state before and the effects after,
// the lamp's four films, and the integrity of the rule, event, film and description tables.
#include <algorithm>
#include <map>

#include "engine/scene/label.h"
#include "inventory/item_combinations.h"
#include "inventory/item_descriptions.h"
#include "inventory/lamp_films.h"
#include "item_menu_fixture.h"

namespace item_menu_test {
namespace {

// Empty strings and -1 stand for "nothing happens" in this struct. Together, puzzle and handOver
// choose how the test goes on after the tap: a puzzle scene ends the checks, an empty handOver
// means the menu must stay open, and a filled one means the menu must close and post it.
struct RuleCase {
    const char* name;
    const char* enlarged;                 // enlarged first, by two presses
    const char* selected;                 // then selected, by one press
    std::map<std::string, bool> flags;    // the store before
    // Effects right after the tap.
    std::vector<std::string> sounds;      // effects played by the tap
    const char* picture;                  // the enlarged picture; "" when it keeps the enlarged item's
    const char* selectedAfter;            // "" when it stays
    const char* puzzle;                   // the scene pushed, "" for none
    int whiteFilm;                        // "item3_5No" after, -1 when untouched
    bool dropsSelection;                  // "Escape1GameScenemakeItemSelectedFrameOff" posted at once
    // Effects one second later.
    const char* handOver;                 // notification after the close, "" when the menu stays open
};

// GoogleTest finds this by argument lookup when it prints a parameter, so a failure shows the case
// name instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class ItemCombinationRule : public ItemMenuTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(ItemCombinationRule, Acts) {
    const RuleCase& c = GetParam();
    // Slots, count and flags go into the store before the menu is opened, so the menu starts from
    // the state the row describes.
    hold({c.enlarged, c.selected});
    for (const auto& [key, value] : c.flags) eng::saveStore().setBool(key, value);
    open();
    combine(c.enlarged, c.selected);
    const std::string selectedBefore = c.selected;
    // The presses in combine are only preparation. Both logs are emptied here so that the exact
    // comparisons below see the effects of the tap alone.
    eng::Audio::instance().clearHistory();
    recorder.posted.clear();

    tapEnlarged();
    EXPECT_EQ(effects(), c.sounds);
    // An empty picture falls back to the enlarged item's own file: R3 expects item3_16a.png, while
    // R2 names item3_17b.png because the box changes its look.
    EXPECT_EQ(enlargedPicture(), *c.picture ? c.picture : std::string(c.enlarged) + ".png");
    EXPECT_EQ(state::itemName(menu->selectedItemTag()), *c.selectedAfter ? c.selectedAfter : selectedBefore);
    EXPECT_EQ(incomingScene(), *c.puzzle ? c.puzzle : "");
    // The default of -1 makes an unwritten key equal to the -1 in the row, so this also proves
    // that rules without a white film leave the number alone. R15 expects 3.
    EXPECT_EQ(eng::saveStore().getInt("item3_5No", -1), c.whiteFilm);
    // The probe lies below the menu and its count is not reset, so this covers the preparing
    // presses as well as the tap.
    EXPECT_EQ(probe->touches, 0) << "the tap is claimed";
    const std::vector<std::string> dropped =
        c.dropsSelection ? std::vector<std::string>{"Escape1GameScenemakeItemSelectedFrameOff"} : std::vector<std::string>{};
    EXPECT_EQ(recorder.posted, dropped);
    // An empty handOver covers two outcomes. With a puzzle the pushed scene has already been
    // checked, so the case ends. Otherwise 1.5 seconds go by, longer than the one second an event
    // takes to close the menu, to show that no close was scheduled.
    if (!*c.handOver) {
        if (*c.puzzle) return;
        platform.runSeconds(1.5);
        EXPECT_TRUE(menuIsOpen());
        EXPECT_EQ(recorder.posted, dropped);
        return;
    }
    EXPECT_FALSE(shown(MenuGame2Layer::kDescriptionTag));
    // 0.9 and then 0.2 seconds put the checks at 0.9 and 1.1, on either side of the one-second
    // close.
    platform.runSeconds(0.9);
    EXPECT_TRUE(menuIsOpen()) << "the result shows for a second";
    platform.runSeconds(0.2);
    EXPECT_FALSE(menuIsOpen());
    // The whole list is compared, so order and number both count: the frame goes off at the tap,
    // then the close reports the return, and the event comes last. The room thus gets its event
    // after the menu has gone. A row with a handOver must therefore also have dropsSelection set.
    EXPECT_EQ(recorder.posted, (std::vector<std::string>{"Escape1GameScenemakeItemSelectedFrameOff",
                                                "Escape1GameSceneReturning", c.handOver}));
}

const std::vector<std::string> kNoSound;

// Values follow the field order of RuleCase. The item3_16a film flags read inversely: false means
// the film is in the lamp, so four false flags let a tap light it even with the key selected. For
// item3_21blocked, a missing flag acts like false, which is why two R10 rows expect event 321 and
// only the true one opens a puzzle. In R9 the tap shows item3_21b.png and the selection moves from
// item3_17 to item3_21b. The lambda turns names into test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ItemCombinationRule,
    testing::Values(
        RuleCase{"R1_PictureBook", "item3_25a", "item3_7", {}, {}, "", "", "Escape1Riddle1LScene", -1, false, ""},
        RuleCase{"R2_WoodenBox", "item3_17", "item3_7", {}, {"se_riddle213.mp3"}, "item3_17b.png", "", "", -1, true,
                 "Escape1GameSceneMakeEscapeEvent312"},
        RuleCase{"R2_WoodenBoxOnceTheKeyIsOut", "item3_17", "item3_7", {{"item3_12", true}}, {}, "", "", "", -1, false, ""},
        RuleCase{"R3_BlueFilm", "item3_16a", "item3_3", {}, {"se_riddle135.mp3"}, "", "", "", -1, true, ""},
        RuleCase{"R4_GreenFilm", "item3_16a", "item3_4", {}, {"se_riddle135.mp3"}, "", "", "", -1, true, ""},
        RuleCase{"R5_RedFilm", "item3_16a", "item3_2", {}, {"se_riddle135.mp3"}, "", "", "", -1, true, ""},
        RuleCase{"R6_YellowFilm", "item3_16a", "item3_1", {}, {"se_riddle135.mp3"}, "", "", "", -1, true, ""},
        RuleCase{"LampWithAllFourFilmsButNeverLit", "item3_16a", "item3_7",
                 {{"item3_16aBlue", false}, {"item3_16aGreen", false}, {"item3_16aRed", false}, {"item3_16aYellow", false}},
                 {"se_riddle305.mp3"}, "item3_16a_2.png", "", "", -1, true, "Escape1GameSceneMakeEscapeEvent319"},
        RuleCase{"R7_LitLamp", "item3_16a_2", "item3_7", {}, {}, "", "", "Escape1Riddle2LScene", -1, false, ""},
        RuleCase{"R8_Paper", "item3_24", "item3_7", {}, {}, "item3_24b.png", "", "", -1, false, ""},
        RuleCase{"R9_BoxIntoSmallBox", "item3_21a", "item3_17", {}, {"se_riddle109.mp3"}, "item3_21b.png",
                 "item3_21b", "", -1, true, "Escape1GameSceneMakeEscapeEvent320"},
        RuleCase{"R10_LockedSmallBox", "item3_21b", "item3_7", {{"item3_21blocked", true}}, {}, "", "",
                 "Escape1Riddle3LScene", -1, false, ""},
        RuleCase{"R10_UnlockedSmallBox", "item3_21b", "item3_7", {{"item3_21blocked", false}}, {"se_riddle112.mp3"},
                 "item3_21c.png", "", "", -1, true, "Escape1GameSceneMakeEscapeEvent321"},
        RuleCase{"R10_SmallBoxWithoutTheFlagStored", "item3_21b", "item3_7", {}, {"se_riddle112.mp3"}, "item3_21c.png",
                 "", "", -1, true, "Escape1GameSceneMakeEscapeEvent321"},
        RuleCase{"R11_ButterflyIntoCase", "item3_6a", "item3_23", {}, {"se_riddle135.mp3"}, "item3_6b.png", "item3_6b",
                 "", -1, true, "Escape1GameSceneMakeEscapeEvent325"},
        RuleCase{"R12_NeedleIntoCase", "item3_6b", "item3_15", {}, {"se_riddle109.mp3"}, "item3_6c.png", "item3_6c", "",
                 -1, true, "Escape1GameSceneMakeEscapeEvent326"},
        RuleCase{"R13_WhiteOverYellow", "item3_1", "item3_5", {}, {}, "", "", "Escape1Riddle4LScene", 1, false, ""},
        RuleCase{"R14_WhiteOverRed", "item3_2", "item3_5", {}, {}, "", "", "Escape1Riddle4LScene", 2, false, ""},
        RuleCase{"R15_WhiteOverBlue", "item3_3", "item3_5", {}, {}, "", "", "Escape1Riddle4LScene", 3, false, ""},
        RuleCase{"R16_WhiteOverGreen", "item3_4", "item3_5", {}, {}, "", "", "Escape1Riddle4LScene", 4, false, ""},
        RuleCase{"NoRule_KeyOverScissors", "item3_18", "item3_7", {}, {}, "", "", "", -1, false, ""},
        RuleCase{"NoRule_FilmOverTheWrongItem", "item3_18", "item3_3", {}, {}, "", "", "", -1, false, ""}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

class ItemCombination : public ItemMenuTest {
protected:
    // Puts the last film into the lamp that holds the other three, and enlarges the lit lamp.
    void lightTheLamp() {
        hold({"item3_16a", "item3_3"});
        // A stored false counts as a film already in the lamp. The blue key is left unwritten, so
        // the tap with item3_3 supplies the fourth film. On return the one-second wait before
        // event 319 has begun, and callers have to act within it to find the menu still open.
        eng::saveStore().setBool("item3_16aGreen", false);
        eng::saveStore().setBool("item3_16aRed", false);
        eng::saveStore().setBool("item3_16aYellow", false);
        open();
        combine("item3_16a", "item3_3");
        tapEnlarged();
    }
};

TEST_F(ItemCombination, APuzzleSceneIsPushedWithAOneSecondFadeAndLeavesTheMenuAsItWas) {
    hold({"item3_25a", "item3_7"});
    open();
    combine("item3_25a", "item3_7");
    tapEnlarged();
    EXPECT_EQ(incomingScene(), "Escape1Riddle1LScene");
    // Two scenes on the stack mean the puzzle was pushed over the room and did not replace it,
    // which is what lets the menu survive underneath.
    EXPECT_EQ(eng::Director::instance().sceneStack().size(), 2u);
    // The checks at 0.5 and 1.1 seconds bracket the one-second fade. Only after it is the running
    // scene the puzzle's own, with the puzzle layer as its first child.
    platform.runSeconds(0.5);
    EXPECT_TRUE(eng::Director::instance().isTransitioning());
    platform.runSeconds(0.6);
    EXPECT_FALSE(eng::Director::instance().isTransitioning());

    eng::Node* puzzle = eng::Director::instance().runningScene()->children().front().get();
    auto* screen = dynamic_cast<ScriptedScreen*>(puzzle);
    ASSERT_NE(screen, nullptr);
    press(screen->scriptButtons().front().second);  // close
    platform.runFrame();
    EXPECT_EQ(eng::Director::instance().runningScene(), scene);
    ASSERT_TRUE(menuIsOpen());
    // The state describes the selected key and not the enlarged book: the key has had one press,
    // so it counts as selected though another item's picture is showing.
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kItemSelected);
    EXPECT_EQ(state::itemName(menu->selectedItemTag()), "item3_7");
    EXPECT_EQ(state::itemName(menu->enlargedItemTag()), "item3_25a");
    EXPECT_TRUE(shown(MenuGame2Layer::kEnlargedTag));
    // It takes touches again: the next press enlarges the selected key.
    press("item3_7");
    EXPECT_EQ(menu->selectState(), MenuGame2Layer::kSelectedEnlarged);
    EXPECT_EQ(probe->touches, 0);
}

TEST_F(ItemCombination, AReleasedItemStillAnswersATapWhereItsPictureStood) {
    hold({"item3_25a"});
    open();
    // The three presses select the item, enlarge it and release it. The picture is then hidden but
    // remains a child of the menu, so tapEnlarged can still find its place. No item3_7 is held, so
    // the puzzle opens without the key.
    press("item3_25a");
    press("item3_25a");
    press("item3_25a");
    ASSERT_FALSE(shown(MenuGame2Layer::kEnlargedTag));
    tapEnlarged();
    EXPECT_EQ(incomingScene(), "Escape1Riddle1LScene");
}

// The order must match inventory::lampFilms(), because LampFilmOrder uses one index for both
// lists. If they differed, the test would press one film and check the overlay and save key of
// another.
std::vector<std::string> kFilms{"item3_3", "item3_4", "item3_2", "item3_1"};  // blue, green, red, yellow

// The parameter is a permutation of 0 to 3, the order in which the films go into the lamp.
class LampFilmOrder : public ItemMenuTest, public testing::WithParamInterface<std::vector<int>> {};

TEST_P(LampFilmOrder, TheLampLightsOnlyAfterTheFourthFilm) {
    std::vector<std::string> items{"item3_16a"};
    items.insert(items.end(), kFilms.begin(), kFilms.end());
    hold(items);
    open();
    // Two presses leave the lamp enlarged for the whole loop. Each film then needs a single press,
    // since a second one would enlarge the film in place of the lamp.
    press("item3_16a");
    press("item3_16a");
    const std::vector<int>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        const inventory::LampFilm& film = inventory::lampFilms()[order[i]];
        press(kFilms[order[i]]);
        eng::Audio::instance().clearHistory();
        recorder.posted.clear();
        tapEnlarged();
        EXPECT_EQ(menu->getChildByTag(film.overlayTag)->opacity(), 255) << film.saveKey;
        // The default is true, so an unwritten key fails here and only a stored false passes.
        EXPECT_FALSE(eng::saveStore().getBool(std::string(film.saveKey), true)) << film.saveKey;
        // The film row holds a pointer to a member, which picks this film's flag out of the menu's
        // own set. That set has to agree with the store after each tap.
        EXPECT_TRUE(menu->lampFilmsLit().*film.lit);
        // The first three films give the insert sound and leave the lamp's picture alone; the
        // fourth takes the other path. With the order 2, 0, 3, 1 the lamp stays dark through
        // item3_2, item3_3 and item3_1 and lights with item3_4.
        if (i + 1 < order.size()) {
            EXPECT_EQ(effects(), std::vector<std::string>{"se_riddle135.mp3"});
            EXPECT_EQ(enlargedPicture(), "item3_16a.png");
            EXPECT_EQ(recorder.posted, std::vector<std::string>{"Escape1GameScenemakeItemSelectedFrameOff"});
            // The same film again does nothing.
            eng::Audio::instance().clearHistory();
            tapEnlarged();
            EXPECT_TRUE(effects().empty());
            continue;
        }
        // The comparison is exact, so the last film must play the lighting sound in place of the
        // insert sound, not after it.
        EXPECT_EQ(effects(), std::vector<std::string>{"se_riddle305.mp3"});
        EXPECT_EQ(enlargedPicture(), "item3_16a_2.png");
    }
    platform.runSeconds(1.1);
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(recorder.posted.back(), "Escape1GameSceneMakeEscapeEvent319");
}

// Four of the 24 possible orders are enough to put each film once at each position, so each is
// once the film that lights the lamp. Keep that property when changing the rows.
INSTANTIATE_TEST_SUITE_P(Orders, LampFilmOrder,
                         testing::Values(std::vector<int>{0, 1, 2, 3}, std::vector<int>{3, 2, 1, 0},
                                         std::vector<int>{2, 0, 3, 1}, std::vector<int>{1, 3, 0, 2}));

TEST_F(ItemCombination, TheOverlaysShowTheFilmsAlreadySetAndOnlyWithTheLampEnlarged) {
    hold({"item3_16a", "item3_7"});
    eng::saveStore().setBool("item3_16aRed", false);
    open();
    press("item3_16a");
    press("item3_16a");
    for (const inventory::LampFilm& film : inventory::lampFilms()) {
        eng::Node* overlay = menu->getChildByTag(film.overlayTag);
        ASSERT_NE(overlay, nullptr) << film.saveKey;
        // All overlays become visible with the lamp, whether or not their film is set. Opacity
        // alone tells them apart: 255 for the red one stored above, 0 for the others.
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->zOrder(), film.z);
        // The table gives positions as fractions of the 854 by 480 window, so 0.5 would mean x 427
        // or y 240.
        EXPECT_EQ(overlay->position(), eng::Vec2(film.fx * 854, film.fy * 480));
        const bool set = film.saveKey == "item3_16aRed";
        EXPECT_EQ(overlay->opacity(), set ? 255 : 0) << film.saveKey;
        EXPECT_EQ(menu->lampFilmsLit().*film.lit, set) << film.saveKey;
    }
    // The description was chosen before the overlays looked at the store.
    auto* label = dynamic_cast<eng::Label*>(menu->getChildByTag(MenuGame2Layer::kDescriptionTag));
    EXPECT_EQ(label->text(), "洋灯。好像可以点亮。");

    // The first press only selects the key and leaves the lamp enlarged; the second one swaps the
    // enlarged picture.
    press("item3_7");
    press("item3_7");  // another item enlarged: the overlays go
    for (const inventory::LampFilm& film : inventory::lampFilms()) {
        EXPECT_FALSE(menu->getChildByTag(film.overlayTag)->isVisible());
        EXPECT_EQ(menu->getChildByTag(film.overlayTag)->zOrder(), 0);
    }
    press("item3_16a");
    press("item3_16a");
    // The store has not changed since the first enlargement, yet the text differs: the menu's film
    // flags were filled in then, so this time the description is chosen with red known to be set.
    EXPECT_EQ(label->text(), "能嵌在哪里呢…。");
    EXPECT_EQ(menu->getChildByTag(343)->zOrder(), 10);
    press("item3_16a");  // released
    EXPECT_FALSE(menu->getChildByTag(343)->isVisible());
}

TEST_F(ItemCombination, ClosingWhileTheResultShowsStillHandsOverToTheRoom) {
    lightTheLamp();
    // Drops the frame notification posted by the lighting tap, so the list below holds only what
    // closing the menu posts.
    recorder.posted.clear();
    platform.runSeconds(0.5);
    // Half a second in, the event is still waiting. Closing must deliver it at once, after the
    // return notification, and not lose it.
    press(menu->closeButton());
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(recorder.posted,
              (std::vector<std::string>{"Escape1GameSceneReturning", "Escape1GameSceneMakeEscapeEvent319"}));
    // This runs to 1.5 seconds after the tap, past the moment the delayed close was due, so a
    // timer that still fired would add a third entry.
    platform.runSeconds(1.0);
    EXPECT_EQ(recorder.posted.size(), 2u) << "the hand-over comes once";
}

// One run of repeated taps. The flags are stored before the menu opens, as in RuleCase, and
// handOver is the single event the room must receive.
struct RepeatedTapCase {
    const char* name;
    const char* enlarged;
    const char* selected;
    std::map<std::string, bool> flags;
    int taps;           // on the enlarged result, 0.3 s apart
    bool closeEarly;    // the close button 0.2 s after the last tap
    const char* handOver;
};

void PrintTo(const RepeatedTapCase& c, std::ostream* os) { *os << c.name; }

class ItemEventRepeatedTaps : public ItemMenuTest, public testing::WithParamInterface<RepeatedTapCase> {};

// However often the result is tapped, and however the menu closes, the room gets its event once.
TEST_P(ItemEventRepeatedTaps, HandOverOnce) {
    const RepeatedTapCase& c = GetParam();
    hold({c.enlarged, c.selected});
    for (const auto& [key, value] : c.flags) eng::saveStore().setBool(key, value);
    open();
    combine(c.enlarged, c.selected);
    for (int i = 0; i < c.taps; ++i) {
        // Taps have to stay inside the first event's second. Three taps fall at about 0, 0.3 and
        // 0.6 seconds, and an early close follows at about 0.8, before the menu would close by
        // itself.
        if (i > 0) platform.runSeconds(0.3);
        ASSERT_TRUE(menuIsOpen()) << "tap " << i + 1;
        tapEnlarged();
    }
    if (c.closeEarly) {
        platform.runSeconds(0.2);
        press(menu->closeButton());
    }
    // Waiting 1.1 seconds from the last action is long enough for an event started by the last tap
    // to run out too, so a second hand-over would show in the counts.
    platform.runSeconds(1.1);
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(std::count(recorder.posted.begin(), recorder.posted.end(), c.handOver), 1) << c.handOver;
    EXPECT_EQ(std::count(recorder.posted.begin(), recorder.posted.end(), "Escape1GameSceneReturning"), 1);
    EXPECT_EQ(recorder.posted.back(), c.handOver) << "the hand-over follows the close";
}

// Each box is run both ways, closing by itself and by the button. The small box needs its flag
// stored as false, because true would lead to a puzzle scene instead of an event.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemEventRepeatedTaps,
    testing::Values(
        RepeatedTapCase{"WoodenBoxTwice", "item3_17", "item3_7", {}, 2, false, "Escape1GameSceneMakeEscapeEvent312"},
        RepeatedTapCase{"WoodenBoxTwiceClosedEarly", "item3_17", "item3_7", {}, 2, true,
                        "Escape1GameSceneMakeEscapeEvent312"},
        RepeatedTapCase{"SmallBoxThrice", "item3_21b", "item3_7", {{"item3_21blocked", false}}, 3, false,
                        "Escape1GameSceneMakeEscapeEvent321"},
        RepeatedTapCase{"SmallBoxThriceClosedEarly", "item3_21b", "item3_7", {{"item3_21blocked", false}}, 3, true,
                        "Escape1GameSceneMakeEscapeEvent321"}),
    [](const testing::TestParamInfo<RepeatedTapCase>& info) { return std::string(info.param.name); });

TEST_F(ItemCombination, AnEventStartedWhileAnotherShowsLapsesWhenTheFirstHandsOver) {
    hold({"item3_17", "item3_21a"});
    open();
    // Neither item is the key: the wooden box opens with item3_21a selected as well. That
    // selection is needed next, because a single press then enlarges the small box.
    combine("item3_17", "item3_21a");
    tapEnlarged();  // the wooden box opens: event 312 in a second
    press("item3_21a");
    press("item3_17");  // the small box enlarged, the wooden box selected
    // Confirms the swapped roles before the second tap; with the wooden box still enlarged, the
    // tap would not reach the small box's rule.
    ASSERT_EQ(menu->enlargedItemTag(), state::itemButtonTag("item3_21a"));
    tapEnlarged();
    ASSERT_EQ(enlargedPicture(), "item3_21b.png") << "the second event showed its result";
    // Both events are waiting, started shortly after one another. The first closes the menu at one
    // second, and the second must not post anything after that.
    platform.runSeconds(1.1);
    EXPECT_FALSE(menuIsOpen());
    EXPECT_EQ(std::count(recorder.posted.begin(), recorder.posted.end(), "Escape1GameSceneMakeEscapeEvent312"), 1);
    EXPECT_EQ(std::count(recorder.posted.begin(), recorder.posted.end(), "Escape1GameSceneMakeEscapeEvent320"), 0)
        << "the menu closed before its second was up";
}

TEST_F(ItemCombination, TheLitLampEventNeedsAllFourFilms) {
    lightTheLamp();
    EXPECT_EQ(enlargedPicture(), "item3_16a_2.png") << "the last film lights the lamp";
    platform.runSeconds(1.1);
    EXPECT_EQ(recorder.posted.back(), "Escape1GameSceneMakeEscapeEvent319");
}

// The tables refer to one another by text keys, which the compiler cannot check. This test follows
// each such reference, so a misspelt name fails here and not as a rule that silently never
// matches.
TEST(ItemCombinationTables, EveryRowNamesThingsThatExist) {
    auto isItem = [](std::string_view name) { return state::itemIndex(name) >= 0; };
    // The count is fixed on purpose: adding or removing a rule means changing it here, and the
    // assertion stops the test before the rows are walked.
    ASSERT_EQ(inventory::combinationRules().size(), 17u);
    for (const inventory::CombinationRule& rule : inventory::combinationRules()) {
        // A rule may leave the selected item empty, but it must name an enlarged one.
        EXPECT_TRUE(rule.selected.empty() || isItem(rule.selected)) << rule.selected;
        EXPECT_TRUE(isItem(rule.enlarged)) << rule.enlarged;
        for (const room::Condition& c : rule.when.all) {
            // These checks read as "if the condition is of this kind, its key must exist";
            // conditions of other kinds pass untouched.
            EXPECT_TRUE(c.fact != room::Fact::FilmOutOfLamp || inventory::findLampFilm(c.key)) << c.key;
            EXPECT_TRUE(c.fact != room::Fact::NotObtained || isItem(c.key)) << c.key;
        }
        // Both branches are checked, since a rule may act differently when its condition fails, as
        // the small box does when locked and unlocked.
        for (const inventory::CombinationAction* action : {&rule.then, &rule.otherwise}) {
            using inventory::Verb;
            EXPECT_TRUE(action->event.empty() || inventory::findItemEvent(action->event)) << action->event;
            EXPECT_TRUE(action->verb != Verb::SetFilm || inventory::findLampFilm(action->name)) << action->name;
            EXPECT_TRUE(action->verb != Verb::Reselect || isItem(action->name)) << action->name;
            // The number picks one of the four puzzle scenes, Escape1Riddle1LScene to
            // Escape1Riddle4LScene, so 0 or 5 would have no scene to open.
            EXPECT_TRUE(action->verb != Verb::OpenPuzzle || (action->number >= 1 && action->number <= 4));
        }
    }
    for (const inventory::ItemEventRow& event : inventory::itemEvents()) {
        // An event has both a follow-up and a notification or neither; a row with only one of them
        // fails.
        EXPECT_EQ(event.followUp.empty(), event.notification.empty()) << event.name;
        EXPECT_TRUE(event.picture.ends_with(".png")) << event.picture;
    }
    for (const inventory::ItemDescription& row : inventory::itemDescriptions()) EXPECT_TRUE(isItem(row.item)) << row.item;
    for (const inventory::LampFilm& film : inventory::lampFilms())
        EXPECT_EQ(film.image, std::string(film.saveKey) + ".png");
}

// The flag switches the lamp's text, while the key keeps its description even when it is true.
// Items without a text give an empty string, so callers must accept one.
TEST(ItemCombinationTables, DescriptionsByItem) {
    EXPECT_EQ(inventory::itemDescription("item3_17c", false), "天窗掉下来的木盒。");
    EXPECT_EQ(inventory::itemDescription("item3_16a", false), "洋灯。好像可以点亮。");
    EXPECT_EQ(inventory::itemDescription("item3_16a", true), "能嵌在哪里呢…。");
    EXPECT_EQ(inventory::itemDescription("item3_7", true), "黄铜钥匙。\n是用在什么地方的呢？");
    EXPECT_EQ(inventory::itemDescription("item3_25b", false), "");
    EXPECT_EQ(inventory::itemDescription("item3_2b", false), "");
}

}  // namespace
}  // namespace item_menu_test
