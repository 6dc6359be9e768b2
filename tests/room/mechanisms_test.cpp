// The room's mechanisms played on a room: the counters' rings, pictures and solutions, the key code
// with its comparison 0.3 s after a press, the dial with its turning controls, and the figure.
#include <algorithm>
#include <cmath>

#include "app/layer_scene.h"
#include "room/mechanisms.h"
#include "room/room_play_fixture.h"

namespace {

// Plays the counters, the key code, the dial and the figure by tapping their tags, then reads the
// result from the nodes, from room->mechanisms(), from the flags and from the view reached. The
// digits and stages are kept in the mechanisms' state and not in the nodes, which is why they
// outlast a change of view. The rule tests further down call the same logic directly, without a
// room.
class MechanismsTest : public RoomPlayFixture {
protected:
    // The node is not checked for null, here or in the two other helpers that look one up, so the
    // tag must belong to the view now built.
    int opacityOf(int tag) { return room->getChildByTag(tag)->opacity(); }
    std::string pictureOfTag(int tag) { return pictureOf(room->getChildByTag(tag)); }
    void pressTimes(int tag, int times) {
        for (int i = 0; i < times; ++i) tapTag(tag);
    }
    // Key tags start after 108: key 1 is tag 109 and key 9 is tag 117. The wait of 0.4 s outlasts
    // the comparison, due 0.3 s after a press, so each key is judged before the next one is
    // pressed.
    void pressKey(int key) {
        tapTag(108 + key);
        waitSeconds(0.4);
    }
    // Turns pixels into fractions of the 854 by 480 screen, the form in which the dial's layout is
    // given: x = 427 becomes 0.5.
    eng::Vec2 placeOf(int tag) {
        eng::Vec2 at = room->getChildByTag(tag)->position();
        return eng::Vec2(at.x / 854.0f, at.y / 480.0f);
    }
};

TEST_F(MechanismsTest, ACounterButtonStepsRoundItsRingAndShowsItsDigitsPicture) {
    struct Case {
        const char* view;
        int tag;
        int ring;
        const char* firstPicture;
    };
    const Case cases[] = {
        {"bg3-3-2a-3a-1a.png", 77, 4, "riddle2button1count1.png"},
        {"bg3-3-6a-1a.png", 106, 10, "riddle5button4count1.png"},
        {"bg3-4-5a-1a.png", 152, 15, "riddle3button3count1.png"},
        {"bg3-5-1a-1a.png", 162, 10, "riddle6button2count1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        goToCloseUp(c.view);
        // A digit of 0 is shown by hiding the button's picture; any other digit shows it in full.
        EXPECT_EQ(opacityOf(c.tag), 0);
        tapTag(c.tag);
        EXPECT_EQ(pictureOfTag(c.tag), c.firstPicture);
        EXPECT_EQ(opacityOf(c.tag), 255);
        // One press has been made, so ring - 2 more reach the highest digit: in a ring of 4 that
        // is 1 + 2 = 3.
        pressTimes(c.tag, c.ring - 2);
        std::string last = c.firstPicture;
        // The character fifth from the end is the digit before ".png". For the ring of 15 that
        // single character gives way to two, and count1.png becomes count14.png.
        last.replace(last.size() - 5, 1, std::to_string(c.ring - 1));
        EXPECT_EQ(pictureOfTag(c.tag), last);
        tapTag(c.tag);  // back to 0: hidden, with its last picture kept
        EXPECT_EQ(opacityOf(c.tag), 0);
        EXPECT_EQ(pictureOfTag(c.tag), last);
    }
}

TEST_F(MechanismsTest, TheThreeButtonCounterOpensAtZeroOneTwoInAnyOrder) {
    goToCloseUp("bg3-3-2a-3a-1a.png");
    // The solution is 0 on tag 77, 1 on 78 and 2 on 79. After the first two taps the digits are 0,
    // 1, 1, so the room is still free; the third tap makes them 0, 1, 2.
    tapTag(79);
    tapTag(78);
    EXPECT_TRUE(room->isTouchEnabled());
    tapTag(79);
    EXPECT_FALSE(room->isTouchEnabled());
    // The flag is cleared and the room locked by the solving press itself; the pictures follow at
    // 1 s and 2 s.
    EXPECT_FALSE(flag("event309a"));
    EXPECT_EQ(effectsPlayed("se_riddle128.mp3"), 1);
    // The first button was never pressed: its 0 is already right, so it counts towards the
    // solution while hidden.
    EXPECT_EQ(opacityOf(77), 0);
    waitSeconds(1.1);
    EXPECT_EQ(room->currentBackground(), "bg3-3-2a-3b.png");
    waitSeconds(1.0);
    EXPECT_EQ(room->currentBackground(), "bg3-3-2a-3c.png");
    EXPECT_EQ(std::ranges::count(held(), "item3_13"), 1);
    EXPECT_TRUE(room->isTouchEnabled());
}

TEST_F(MechanismsTest, TheFourCountersSolutions) {
    struct Case {
        const char* view;
        std::vector<std::pair<int, int>> presses;  // tag, times
        const char* flagCleared;
        const char* settles;
        double seconds;
    };
    // Each digit starts at 0 and each number of presses is below its ring, so the presses are also
    // the solution's digits: 12, 14, 14, 13 in the rings of 15. A null flag means that the case
    // has none to check right after the last press.
    const Case cases[] = {
        {"bg3-3-6a-1a.png", {{103, 2}, {104, 1}, {105, 3}, {106, 1}}, nullptr, "bg3-3-6d.png", 1.1},
        {"bg3-4-5a-1a.png", {{150, 12}, {151, 14}, {152, 14}, {153, 13}}, "event313a", "bg3-4-5b.png", 1.1},
        {"bg3-5-1a-1a.png", {{162, 1}, {163, 7}}, nullptr, "bg3-5-1d.png", 4.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        goToCloseUp(c.view);
        for (auto [tag, times] : c.presses) pressTimes(tag, times);
        // Checked before the clock moves: the last press alone must lock the room.
        EXPECT_FALSE(room->isTouchEnabled());
        if (c.flagCleared) {
            EXPECT_FALSE(flag(c.flagCleared));
        }
        waitSeconds(c.seconds);
        EXPECT_EQ(room->currentBackground(), c.settles);
        EXPECT_TRUE(room->isTouchEnabled());
    }
    // Looked at only here, after the three chains have settled.
    EXPECT_FALSE(flag("event330a"));
}

TEST_F(MechanismsTest, AFifteenthPressBringsTheBigRingBackToZero) {
    goToCloseUp("bg3-4-5a-1a.png");
    // Digits run from 0 to 14, so the fifteenth press comes round to 0 and hides the picture
    // again.
    pressTimes(150, 15);
    EXPECT_EQ(room->mechanisms().event313Digits[0], 0);
    EXPECT_EQ(opacityOf(150), 0);
    // Leaving and coming back keeps the digits.
    pressTimes(151, 3);
    // Going to the neighbouring view and back builds the buttons anew. The second button must then
    // be drawn from its stored digit 3, not from the hidden state of a fresh one.
    goToCloseUp("bg3-4-5a.png");
    goToCloseUp("bg3-4-5a-1a.png");
    EXPECT_EQ(room->mechanisms().event313Digits[1], 3);
    EXPECT_EQ(opacityOf(151), 255);
}

TEST_F(MechanismsTest, TheKeyCodeIgnoresWrongKeysAndKeepsItsStageWhenTheKeysClear) {
    goToCloseUp("bg3-3-7c.png");
    // Wrong keys are among these five, as the code begins with 2, yet none of them sets the stage
    // back. The stage already reads 1 before any key has matched, as the next test shows.
    for (int key : {1, 2, 5, 7, 9}) pressKey(key);
    // Five presses: the keys shown go dark, the stage stays.
    for (int tag = room::kFirstKeyTag; tag <= room::kLastKeyTag; ++tag) EXPECT_EQ(opacityOf(tag), 0) << tag;
    EXPECT_EQ(room->mechanisms().event306Stage, 4);
    pressKey(9);
    // Tag 117 is key 9. The clearing was no lock: a key pressed after it lights up as before.
    EXPECT_EQ(opacityOf(117), 255);
    pressKey(8);
    EXPECT_EQ(room->currentBackground(), "bg3-3-7c.png");
    pressKey(3);
    EXPECT_EQ(room->currentBackground(), "bg3-3-7d.png");
    EXPECT_FALSE(flag("event306a"));
    EXPECT_FALSE(room->isWallView());
    // Five presses in the loop and three after it: wrong keys sound like right ones.
    EXPECT_EQ(effectsPlayed("se_riddle135.mp3"), 8);
}

TEST_F(MechanismsTest, KeysPressedWithinACompareSeeOnlyTheLatestKeyAtTheFirstKeysTime) {
    goToCloseUp("bg3-3-7c.png");
    // Counted from this tap, key 4 comes at 0.1 s, the first look is at 0.28 s and the second at
    // 0.33 s, on either side of the comparison at 0.3 s. The right key 2 is lost, because key 4
    // has replaced it by then.
    tapTag(110);  // key 2, the code's first
    waitSeconds(0.1);
    tapTag(112);  // key 4 before the comparison has run
    waitSeconds(0.18);
    EXPECT_EQ(room->mechanisms().event306Stage, 1) << "the comparison is still pending";
    waitSeconds(0.05);
    // The comparison uses up the pressed key, so 0 here is the sign that it has run.
    EXPECT_EQ(room->mechanisms().event306Pressed, 0) << "compared 0.3 s after the first key";
    EXPECT_EQ(room->mechanisms().event306Stage, 1) << "it saw key 4";
    // Both presses are counted, although they share one comparison.
    EXPECT_EQ(room->mechanisms().event306Presses, 2);
    // A comparison of key 4's own would fall at 0.4 s, within this wait.
    waitSeconds(1);
    EXPECT_EQ(room->mechanisms().event306Stage, 1) << "one comparison only";
}

TEST_F(MechanismsTest, TheDialTurnsWithItsControlsAndResetsOnlyWhenItLandsAtZero) {
    goTo("bg3-1-7a.png");
    tapTag(55);
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3a.png");
    // A picture is 45 degrees, and a left turn from picture 0 goes round to picture 7: 7 * 45 =
    // 315.
    tapTag(56);  // number 1 turns left: 315 degrees
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3a315.png");
    EXPECT_EQ(room->mechanisms().event307Stage, 1);
    // At 315 degrees the controls sit on the diamond: 58 at the top, 56 on the left.
    EXPECT_NEAR(placeOf(58).x, 0.5f, 1e-4);
    EXPECT_NEAR(placeOf(58).y, 0.9f, 1e-4);
    EXPECT_NEAR(placeOf(56).x, 0.26f, 1e-4);
    EXPECT_NEAR(placeOf(57).y, 0.2f, 1e-4);
    // The control is found by its tag, wherever the last turn has put it. A right turn from
    // picture 7 wraps round to 0.
    tapTag(58);  // number 2 turns right, back to 0: wrong, and at 0 it resets
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3a.png");
    EXPECT_EQ(room->mechanisms().event307Stage, 0);
    // Back at 0 degrees the controls leave the diamond for the square, where 56 stands at the top
    // left.
    EXPECT_NEAR(placeOf(56).x, 0.3f, 1e-4);
    EXPECT_NEAR(placeOf(56).y, 0.9f, 1e-4);
    EXPECT_EQ(effectsPlayed("se_riddle109.mp3"), 2);
}

TEST_F(MechanismsTest, TheDialsSequenceOpensTheDrawerTwoSecondsLater) {
    goTo("bg3-1-7a.png");
    tapTag(55);
    // Seven turns of 45 degrees from 0 must end on an odd multiple of 45, here 45 itself.
    for (int tag : {57, 58, 56, 57, 59, 59, 58}) tapTag(tag);
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3a45.png");
    // The last tap clears the flag and locks the room at once. The dial then goes back to 0 after
    // 1 s with its controls hidden, and the drawer's view follows after 2 s.
    EXPECT_FALSE(flag("event307a"));
    EXPECT_FALSE(room->isTouchEnabled());
    waitSeconds(1.1);
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3a.png");
    EXPECT_FALSE(room->getChildByTag(56)->isVisible());
    waitSeconds(1.0);
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3b.png");
    EXPECT_TRUE(room->isTouchEnabled());
    EXPECT_EQ(visibleButtons(*room), (std::vector<std::string>{"submenu", "itemmenu", "back"}));
}

TEST_F(MechanismsTest, TheFigureTakesItsPiecesAndCompletesFromTheEarOnly) {
    goTo("bg3-1-7a-3b.png");
    goToCloseUp("bg3-1-7a-3b-1a.png");
    // The ear's place, tag 62, is left out on purpose: it is the one that both refuses and
    // completes the figure below.
    const std::pair<int, const char*> pieces[] = {{61, "item3_8"}, {63, "item3_9"}, {64, "item3_10"}, {65, "item3_11"}};
    for (auto [tag, item] : pieces) {
        // A piece is placed only from the hand, so each is selected just before its place is
        // tapped; once placed, it is shown there and gone from the box.
        hold(item);
        tapTag(tag);
        EXPECT_EQ(opacityOf(tag), 255);
        EXPECT_EQ(std::ranges::count(held(), item), 0);
    }
    EXPECT_FALSE(flag("event316Arm"));
    tapTag(62);  // the ear's place with nothing in hand, four placed
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 321);
    // The message's story has to go first, or it would take the tap meant for the ear's place.
    closeStory();
    hold("item3_12");
    tapTag(62);
    EXPECT_TRUE(room->mechanisms().allPiecesPlaced());
    // Wipes out the 321 of the earlier message, so that a 0 after the next tap proves that no new
    // message was asked for.
    store().setInt(state::kMessageProgress, 0);
    tapTag(61);  // all placed: the arm's place does nothing
    EXPECT_EQ(store().getInt(state::kMessageProgress, 0), 0);
    EXPECT_TRUE(room->isTouchEnabled());
    tapTag(62);  // the ear's place completes the figure
    EXPECT_FALSE(room->isTouchEnabled());
    // Eight beats of 0.9 s make 7.2 s, so 7.1 s lies just before the last call and the further 0.2
    // s just after it.
    waitSeconds(7.1);  // seven frames 0.9 s apart, then the last call
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3b-1a.png");
    waitSeconds(0.2);
    EXPECT_EQ(room->currentBackground(), "bg3-1-7a-3b-1i.png");
    EXPECT_FALSE(flag("event316a"));
    EXPECT_EQ(effectsPlayed("se_riddle307.mp3"), 8);
}

TEST(MechanismRulesTest, DialPicturesTurnRoundAndControlsFollowThePictures) {
    // The second argument is true for a left turn. Pictures are numbered 0 to 7, and both ends
    // wrap: left from 0 gives 7, right from 7 gives 0.
    EXPECT_EQ(room::dialTurn(0, true), 7);
    EXPECT_EQ(room::dialTurn(7, false), 0);
    EXPECT_EQ(room::dialTurn(3, false), 4);
    // Spot checks of the layout: where each control stands at 90, 180 and 270 degrees.
    struct Case {
        int index, tag;
        float x, y;
    };
    // An index is the angle divided by 45, so the last two rows, 3 and 5, are 135 and 225 degrees
    // and take their places from the diamond.
    const Case cases[] = {{2, 57, 0.3f, 0.9f}, {2, 58, 0.7f, 0.3f}, {4, 56, 0.7f, 0.3f}, {4, 59, 0.3f, 0.9f},
                          {6, 58, 0.3f, 0.9f}, {6, 56, 0.3f, 0.3f}, {3, 56, 0.74f, 0.6f}, {5, 59, 0.5f, 0.9f}};
    for (const Case& c : cases) {
        eng::Vec2 place = room::dialControlPlace(c.index, c.tag);
        EXPECT_FLOAT_EQ(place.x, c.x) << c.index << " " << c.tag;
        EXPECT_FLOAT_EQ(place.y, c.y) << c.index << " " << c.tag;
    }
}

}  // namespace

namespace {

// The dial's whole layout, as the design's table gives it: for each picture, the control at each
// of the square's places (0, 90, 180, 270 degrees) or the diamond's (the angles between).
TEST(MechanismRulesTest, TheDialsControlsStandWhereTheDesignsTablePutsThem) {
    // The order of the places matters, as the table below is read by it: top left, bottom left,
    // top right, bottom right for the square; top, left, right, bottom for the diamond.
    const eng::Vec2 square[] = {{0.3f, 0.9f}, {0.3f, 0.3f}, {0.7f, 0.9f}, {0.7f, 0.3f}};
    const eng::Vec2 diamond[] = {{0.5f, 0.9f}, {0.26f, 0.6f}, {0.74f, 0.6f}, {0.5f, 0.2f}};
    // One row for each picture, naming the control at each place. Rows come in equal pairs, as a
    // square picture and the diamond after it share their order. Picture 5, place 0 is control 59
    // at the diamond's top, (0.5, 0.9).
    const int controls[8][4] = {{56, 57, 58, 59}, {56, 57, 58, 59}, {57, 59, 56, 58}, {57, 59, 56, 58},
                                {59, 58, 57, 56}, {59, 58, 57, 56}, {58, 56, 59, 57}, {58, 56, 59, 57}};
    for (int picture = 0; picture < 8; ++picture) {
        for (int place = 0; place < 4; ++place) {
            const eng::Vec2 expected = picture % 2 == 0 ? square[place] : diamond[place];
            const eng::Vec2 got = room::dialControlPlace(picture, controls[picture][place]);
            EXPECT_FLOAT_EQ(got.x, expected.x) << picture * 45 << " degrees, control " << controls[picture][place];
            EXPECT_FLOAT_EQ(got.y, expected.y) << picture * 45 << " degrees, control " << controls[picture][place];
        }
    }
}

// A button a counter does not have changes no digit.
TEST(MechanismRulesTest, APressOfAButtonOutsideTheCounterChangesNothing) {
    // This is the counter with three buttons, numbered from 1, so 0, 4 and -1 lie just outside it
    // or below zero.
    const room::CounterRow* counter = room::findCounter("309");
    ASSERT_NE(counter, nullptr);
    room::Mechanisms state;
    for (int button : {0, 4, -1}) EXPECT_EQ(room::pressCounter(state, *counter, button), 0) << button;
    EXPECT_EQ(state.event309Digits, (std::array<int, 3>{0, 0, 0}));
    // The same counter does move for a button it has, so the zeros above come from the button
    // numbers.
    EXPECT_EQ(room::pressCounter(state, *counter, 3), 1);
}

// What a success runs is an escape-event step or animation of that name.
TEST(MechanismRulesTest, EverySuccessRunsAnEscapeEventThatExists) {
    // Gathers the names from the three kinds of puzzle; a name that matches neither table is
    // reported here without the puzzle having to be solved on a room.
    std::vector<std::string_view> solved = {room::kKeyCodeSolved, room::kDialSolved};
    for (const room::CounterRow& counter : room::counterTable()) solved.push_back(counter.solved);
    for (std::string_view name : solved)
        EXPECT_TRUE(room::findEventStep(name) || room::findAnimationByStart(name)) << name;
}

}  // namespace
