// The close-up puzzle scenes: pictures, the page viewer, the white-film view and the box puzzle.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/store/save_store.h"
#include "screens/escape1_riddle1l_scene.h"
#include "screens/escape1_riddle2l_scene.h"
#include "screens/escape1_riddle3l_scene.h"
#include "screens/escape1_riddle4l_scene.h"
#include "support/log_capture.h"
#include "support/screen_fixture.h"

namespace {

// Scenes place their nodes by fractions of this area, so the expected positions are fractions
// times these sizes.
constexpr float kW = 854, kH = 480;

// A base scene (the room with the item menu, as far as these scenes know) with a puzzle pushed over it.
class RiddleSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The sizes matter to the tests that tap: a piece is hit at the centre of its bounding
        // box, which comes from its picture's size.
        usePlaceholderSizes({
            {"item3_21blPiece*.png", {110, 110}},
            {"item3_*l.png", {480, 480}},
            {"menusubbutton*.png", {90, 50}},
            {"arrow_*.png", {60, 80}},
        });
        // Kept so that backAtBase() can tell this very scene from another one that happens to be
        // running.
        base = run(eng::Scene::create());
    }

    // Pushes the scene as the item menu does and waits for the fade to end; returns its layer.
    template <class Layer>
    Layer* push() {
        // The fade takes 1.0 s and the run 1.1 s, so the transition is over before a test presses
        // anything. The layer is taken as the scene's first child; the cast gives null if that
        // child has another type, which is why callers assert on the result.
        eng::Director::instance().pushScene(Layer::scene(), 1.0f);
        platform.runSeconds(1.1);
        EXPECT_FALSE(eng::Director::instance().isTransitioning());
        return dynamic_cast<Layer*>(eng::Director::instance().runningScene()->children().front().get());
    }

    // The picture the puzzle shows (its sprite at tag 1).
    static std::string puzzlePicture(eng::Node* layer) { return pictureOf(layer->getChildByTag(1)); }
    // Both halves are needed: the base must be running again, and the puzzle must have left the
    // stack rather than stay on it.
    bool backAtBase() { return eng::Director::instance().runningScene() == base && eng::Director::instance().sceneStack().size() == 1; }

    eng::Scene* base = nullptr;
};

TEST_F(RiddleSceneTest, ThePictureBookShowsItsPictureAndClosesBack) {
    auto* layer = push<Escape1Riddle1LScene>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(puzzlePicture(layer), "item3_25bl.png");
    EXPECT_EQ(layer->getChildByTag(1)->position(), eng::Vec2(0.5f * kW, 0.5f * kH));
    eng::Node* closeMenu = layer->getChildByTag(Escape1RiddleLayer::kCloseMenuTag);
    ASSERT_NE(closeMenu, nullptr);
    EXPECT_EQ(closeMenu->zOrder(), 3);
    eng::Node* close = scriptButton(*layer, "close");
    EXPECT_EQ(close->position(), eng::Vec2(0.98f * kW, 0.9f * kH));
    EXPECT_EQ(close->anchorPoint(), eng::Vec2(1, 0.5f));
    EXPECT_FALSE(layer->isTouchEnabled()) << "only the buttons react";
    press(*layer, "close");
    EXPECT_TRUE(backAtBase());
}

// One arrow press with the page number and picture expected after it.
struct PageTurn {
    const char* arrow;
    int page;
    const char* picture;
};

TEST_F(RiddleSceneTest, ThePageViewerWrapsBothWays) {
    auto* layer = push<Escape1Riddle2LScene>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->riddlePage(), 1);
    EXPECT_EQ(puzzlePicture(layer), "item3_16bl.png");
    for (int tag : {Escape1Riddle2LScene::kLeftMenuTag, Escape1Riddle2LScene::kRightMenuTag})
        EXPECT_EQ(layer->getChildByTag(tag)->zOrder(), 3);
    EXPECT_EQ(scriptButton(*layer, "prev")->position(), eng::Vec2(0.11f * kW, 0.5f * kH));
    EXPECT_EQ(scriptButton(*layer, "next")->position(), eng::Vec2(0.89f * kW, 0.5f * kH));
    EXPECT_FLOAT_EQ(scriptButton(*layer, "next")->scale(), 1.5f);

    // The presses build on each other, starting from page 1. The first "prev" wraps from 1 to 4
    // and the "next" after it from 4 to 1; the list then walks all four pages forwards, wraps once
    // more and ends on page 3.
    const PageTurn turns[] = {
        {"prev", 4, "item3_16hl.png"}, {"next", 1, "item3_16bl.png"}, {"next", 2, "item3_16dl.png"},
        {"next", 3, "item3_16fl.png"}, {"next", 4, "item3_16hl.png"}, {"next", 1, "item3_16bl.png"},
        {"prev", 4, "item3_16hl.png"}, {"prev", 3, "item3_16fl.png"},
    };
    // Drops whatever was played while the scene opened, so the check after the loop sees the arrow
    // presses alone.
    eng::Audio::instance().clearHistory();
    for (const PageTurn& turn : turns) {
        press(*layer, turn.arrow);
        EXPECT_EQ(layer->riddlePage(), turn.page) << turn.arrow;
        EXPECT_EQ(puzzlePicture(layer), turn.picture) << turn.arrow;
    }
    EXPECT_TRUE(eng::Audio::instance().history().empty()) << "the arrows are silent";
    press(*layer, "close");
    EXPECT_TRUE(backAtBase());
}

TEST_F(RiddleSceneTest, TheWhiteFilmViewShowsTheFilmAndClearsItsNumberOnClosing) {
    const char* pictures[] = {"item3_1bl.png", "item3_2bl.png", "item3_3bl.png", "item3_4bl.png"};
    for (int film = 1; film <= 4; ++film) {
        // The number has to be stored before the push, because the scene picks its picture from
        // it: 1 gives item3_1bl.png and 4 gives item3_4bl.png.
        eng::saveStore().setInt("item3_5No", film);
        auto* layer = push<Escape1Riddle4LScene>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(puzzlePicture(layer), pictures[film - 1]);
        press(*layer, "close");
        // The fallback of -1 tells a stored 0 from a missing key: closing must write the 0, not
        // leave the key out.
        EXPECT_EQ(eng::saveStore().getInt("item3_5No", -1), 0);
        EXPECT_TRUE(backAtBase());
    }
}

TEST_F(RiddleSceneTest, TheWhiteFilmViewWithoutAFilmNumberShowsNoPicture) {
    // Created before the push so that it catches the warning given while the scene is set up.
    LogCapture log;
    // The films are numbered 1 to 4, so 7 selects none. The scene must still open without the
    // sprite at tag 1, and its close button must still work.
    eng::saveStore().setInt("item3_5No", 7);
    auto* layer = push<Escape1Riddle4LScene>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildByTag(1), nullptr);
    EXPECT_FALSE(log.warnings.empty());
    press(*layer, "close");
    EXPECT_TRUE(backAtBase());
}

// Opens the box puzzle on a locked box for each test. Tests name pieces by number, from 1 to 6,
// and follow the puzzle through three things: the step counter, each piece's moved state and the
// lock in the save store.
class BoxPuzzleTest : public RiddleSceneTest {
protected:
    void SetUp() override {
        RiddleSceneTest::SetUp();
        // The solution is recognised by this key turning false, so it has to start out true.
        eng::saveStore().setBool(Escape1Riddle3LScene::kLockedKey, true);
        box = push<Escape1Riddle3LScene>();
        ASSERT_NE(box, nullptr);
        // Leaves only the sounds of the test's own taps in the history.
        eng::Audio::instance().clearHistory();
    }
    // Piece numbers count from 1 and the table from 0, so piece 1 is pieces()[0]. The sprite is
    // then found by the tag in its table entry.
    eng::Node* piece(int p) { return box->getChildByTag(Escape1Riddle3LScene::pieces()[p - 1].tag); }
    // Taps the piece and lets its move finish.
    void move(int p) {
        // The centre is worked out at each tap, so the piece is hit wherever it lies now. The wait
        // that follows is needed because the puzzle ignores taps while a piece is moving; without
        // it the next move would be lost.
        platform.tap(piece(p)->worldBoundingBox().center());
        platform.runSeconds(Escape1Riddle3LScene::kMoveSeconds);
    }
    bool locked() { return eng::saveStore().getBool(Escape1Riddle3LScene::kLockedKey, false); }

    Escape1Riddle3LScene* box = nullptr;
};

TEST_F(BoxPuzzleTest, ThePiecesStartHome) {
    EXPECT_EQ(puzzlePicture(box), "item3_21bl.png");
    EXPECT_EQ(box->getChildByTag(1)->zOrder(), 1);
    EXPECT_EQ(box->getChildByTag(Escape1RiddleLayer::kCloseMenuTag)->zOrder(), 9);
    for (const Escape1Riddle3LScene::Piece& p : Escape1Riddle3LScene::pieces()) {
        eng::Node* sprite = box->getChildByTag(p.tag);
        ASSERT_NE(sprite, nullptr) << p.image;
        EXPECT_EQ(sprite->position(), eng::Vec2(p.homeX * kW, p.homeY * kH)) << p.image;
        EXPECT_EQ(sprite->zOrder(), p.z);
    }
    EXPECT_EQ(box->puzzleStep(), 1);
    EXPECT_TRUE(box->isTouchEnabled());
}

TEST_F(BoxPuzzleTest, APieceMovesOverSevenTenthsWithTouchOffAndBack) {
    const Escape1Riddle3LScene::Piece& p = Escape1Riddle3LScene::pieces()[0];
    // Tapped directly rather than through move(), so that the state in the middle of the move can
    // be checked. The piece counts as moved at once, while touch comes back when the time has run
    // out.
    platform.tap(piece(1)->worldBoundingBox().center());
    EXPECT_EQ(eng::Audio::instance().history().back().file, "se_button3.mp3");
    EXPECT_TRUE(box->pieceMoved(1));
    EXPECT_FALSE(box->isTouchEnabled());
    platform.tap(piece(3)->worldBoundingBox().center());  // during the move: ignored
    EXPECT_FALSE(box->pieceMoved(3));
    platform.runSeconds(Escape1Riddle3LScene::kMoveSeconds);
    EXPECT_TRUE(box->isTouchEnabled());
    EXPECT_EQ(piece(1)->position(), eng::Vec2(p.movedX * kW, p.movedY * kH));
    EXPECT_EQ(box->puzzleStep(), 2);
    // A second tap on the same piece takes it home again, so a tap toggles the piece.
    move(1);
    EXPECT_FALSE(box->pieceMoved(1));
    EXPECT_EQ(piece(1)->position(), eng::Vec2(p.homeX * kW, p.homeY * kH));
}

TEST_F(BoxPuzzleTest, TheSolutionOpensTheBoxAndReturns) {
    LogCapture log;
    // The full solution is 1, 3, 2, 1. The first three taps move pieces out and raise the step
    // from 1 to 4; the fourth, below, takes piece 1 home, so the puzzle is solved with pieces 2
    // and 3 moved.
    for (int p : {1, 3, 2}) move(p);
    EXPECT_EQ(box->puzzleStep(), 4);
    platform.tap(piece(1)->worldBoundingBox().center());
    platform.runSeconds(Escape1Riddle3LScene::kMoveSeconds);
    EXPECT_TRUE(box->puzzleSolved());
    EXPECT_EQ(eng::Audio::instance().history().back().file, "se_riddle128.mp3");
    EXPECT_FALSE(box->isTouchEnabled()) << "no more taps once solved";
    EXPECT_TRUE(locked()) << "the box opens when the scene closes";
    // The whole log is compared, so there must be one line for each of the three right steps, one
    // for the solution and no reset in between.
    EXPECT_EQ(log.debug, (std::vector<std::string>{"1回目", "2回目", "3回目", "附近"}));
    // The lock is still on after the last piece has arrived. It goes off, and the scene closes,
    // during this further wait and the frame after it.
    platform.runSeconds(Escape1Riddle3LScene::kMoveSeconds);
    platform.runFrame();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(backAtBase());
}

// A list of taps that must not open the box, with the step expected after each; both lists need
// the same length.
struct WrongSequence {
    const char* name;
    std::vector<int> moves;
    std::vector<int> stepsAfter;  // puzzleStep after each move
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It prints the case by its name in test output.
void PrintTo(const WrongSequence& c, std::ostream* os) { *os << c.name; }

class BoxPuzzleWrong : public BoxPuzzleTest, public testing::WithParamInterface<WrongSequence> {};

TEST_P(BoxPuzzleWrong, ResetsTheCountButNotThePieces) {
    const WrongSequence& c = GetParam();
    // Stops a case with lists of different length before the loop indexes past the shorter one.
    ASSERT_EQ(c.moves.size(), c.stepsAfter.size());
    for (size_t i = 0; i < c.moves.size(); ++i) {
        move(c.moves[i]);
        EXPECT_EQ(box->puzzleStep(), c.stepsAfter[i]) << "after move " << i + 1 << " (piece " << c.moves[i] << ")";
    }
    EXPECT_FALSE(box->puzzleSolved());
    EXPECT_TRUE(locked());
    EXPECT_TRUE(box->isTouchEnabled());
}

// The step follows the set of moved pieces, not the last tap. In OneThenTwo the sets are {1},
// {1,2}, {1,2,3}, {1,3}, {1} and {1,2}, so the steps are 2, 1, 1, 1, 2, 1: {1,3} does not count
// while the step is 1, and getting back to {1} restarts the count. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BoxPuzzleWrong,
    testing::Values(
        // Piece 2 second: reset; the set must be exactly piece 1 again to restart.
        WrongSequence{"OneThenTwo", {1, 2, 3, 2, 3, 2}, {2, 1, 1, 1, 2, 1}},
        WrongSequence{"OneThenTwoThenBackToOne", {1, 2, 2, 3, 4}, {2, 1, 2, 3, 1}},
        // Piece 4 at any time resets; pieces 5 and 6 too.
        WrongSequence{"PieceFourInTheMiddle", {1, 3, 4, 4, 2}, {2, 3, 1, 1, 1}},
        WrongSequence{"PieceFiveOrSix", {5, 5, 1, 6}, {1, 1, 2, 1}},
        // The right set at the wrong step.
        WrongSequence{"TwoAndThreeTooEarly", {2, 3}, {1, 1}}),
    [](const testing::TestParamInfo<WrongSequence>& info) { return std::string(info.param.name); });

TEST_F(BoxPuzzleTest, AWrongMoveLogsTheReset) {
    LogCapture log;
    move(1);
    move(2);
    EXPECT_EQ(log.debug, (std::vector<std::string>{"1回目", "复原"}));
}

TEST_F(BoxPuzzleTest, ClosedUnsolvedTheNextOpeningStartsAfresh) {
    move(1);
    move(3);
    press(*box, "close");
    EXPECT_TRUE(backAtBase());
    EXPECT_TRUE(locked());
    // The new scene has a new layer, so box must be set again before piece() is used. The two
    // moves made before closing are gone: neither the step nor the places of the pieces carry
    // over.
    box = push<Escape1Riddle3LScene>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->puzzleStep(), 1);
    EXPECT_FALSE(box->pieceMoved(1));
    EXPECT_EQ(piece(1)->position(),
              eng::Vec2(Escape1Riddle3LScene::pieces()[0].homeX * kW, Escape1Riddle3LScene::pieces()[0].homeY * kH));
}

TEST_F(BoxPuzzleTest, ATapOffThePiecesDoesNothing) {
    // This is the point (42.7, 24), near a corner of the window. A tap that hit a piece would play
    // a sound, switch touch off and mark the piece as moved, so all three are checked.
    platform.tap(eng::Vec2(0.05f * kW, 0.05f * kH));
    EXPECT_TRUE(eng::Audio::instance().history().empty());
    EXPECT_TRUE(box->isTouchEnabled());
    for (int p = 1; p <= 6; ++p) EXPECT_FALSE(box->pieceMoved(p));
}

}  // namespace
