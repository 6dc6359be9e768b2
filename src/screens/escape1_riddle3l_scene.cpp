/*
 * Runs the piece puzzle as a small state machine. A tap reaches movePiece, which flips the piece's
 * flag, starts its animation and turns touches off. When the move time is up, touchable has
 * makeEscapeEvent1 compare all six flags with the row for the current step. The last match keeps
 * touches off, and makeEscapeEvent1a then writes the lock flag and closes the scene.
 */
#include "screens/escape1_riddle3l_scene.h"

#include "app/layer_scene.h"
#include "engine/action/action.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/director/touch.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"

namespace {

// Pieces are looked up by tag, so 4..9 must stay clear of the picture's 1 and the close menu's 3.
// The z values 3..8 lie between the picture at 1 and the close button at 9.
constexpr std::array<Escape1Riddle3LScene::Piece, Escape1Riddle3LScene::kPieceCount> kPieces{{
    {4, "item3_21blPiece1.png", 0.61f,  0.76f,  0.66f,  0.768f, 3},
    {5, "item3_21blPiece2.png", 0.6f,   0.53f,  0.607f, 0.46f,  5},
    {6, "item3_21blPiece3.png", 0.432f, 0.63f,  0.425f, 0.7f,   6},
    {7, "item3_21blPiece4.png", 0.415f, 0.4f,   0.36f,  0.389f, 8},
    {8, "item3_21blPiece5.png", 0.71f,  0.55f,  0.719f, 0.47f,  4},
    {9, "item3_21blPiece6.png", 0.315f, 0.613f, 0.309f, 0.68f,  7},
}};

// The solution as steps: the exact set of moved pieces (bit p-1 for piece p) expected at each step.
struct SolutionStep {
    unsigned moved;
    int step;
    const char* log;  // development output
};
// Step 2 wants 0b000101, pieces 1 and 3 moved; step 4 wants 0b000110, reached from 0b000111 when
// piece 1 goes home.
constexpr std::array<SolutionStep, 4> kSolution{{
    {0b000001, 1, "1回目"},
    {0b000101, 2, "2回目"},
    {0b000111, 3, "3回目"},
    {0b000110, 4, "附近"},
}};
constexpr int kSolvedStep = 4;

}  // namespace

std::span<const Escape1Riddle3LScene::Piece> Escape1Riddle3LScene::pieces() { return kPieces; }

eng::Scene* Escape1Riddle3LScene::scene() { return sceneWithLayer<Escape1Riddle3LScene>(); }

Escape1Riddle3LScene* Escape1Riddle3LScene::create() { return eng::createWithInit<Escape1Riddle3LScene>(); }

bool Escape1Riddle3LScene::init() {
    setTouchEnabled(true);
    makePicture("item3_21bl.png", 1);
    makeCloseButton(9);
    makeRiddleBgItem3_21b();
    pieceMoved_.fill(false);
    puzzleStep_ = 1;
    puzzleSolved_ = false;
    return true;
}

void Escape1Riddle3LScene::returnScene(eng::Node*) { popThenRemove(); }

void Escape1Riddle3LScene::makeRiddleBgItem3_21b() {
    for (const Piece& piece : kPieces) {
        if (eng::Node* existing = getChildByTag(piece.tag)) {
            existing->setVisible(true);
            reorderChild(existing, piece.z);
            continue;
        }
        eng::Sprite* sprite = eng::Sprite::create(piece.image);
        sprite->setPosition(windowPoint(piece.homeX, piece.homeY));
        addChild(sprite, piece.z, piece.tag);
    }
}

bool Escape1Riddle3LScene::onTouchBegan(eng::Touch* touch) {
    for (size_t i = 0; i < kPieces.size(); ++i) {
        eng::Node* sprite = getChildByTag(kPieces[i].tag);
        // Where boxes overlap, table order picks the piece, not z, and the break limits a tap to
        // one piece.
        if (sprite && sprite->worldBoundingBox().containsPoint(touch->location)) {
            movePiece(static_cast<int>(i));
            break;
        }
    }
    return true;
}

void Escape1Riddle3LScene::movePiece(int index) {
    const Piece& piece = kPieces[index];
    eng::Audio::instance().playEffect("se_button3.mp3");
    bool& moved = pieceMoved_[index];
    // The target depends on the old state, so it must be chosen before the flag flips.
    eng::Vec2 to = moved ? windowPoint(piece.homeX, piece.homeY) : windowPoint(piece.movedX, piece.movedY);
    moved = !moved;
    getChildByTag(piece.tag)->runAction(eng::MoveTo::create(kMoveSeconds, to));
    setTouchEnabled(false);
    scheduleOnce("touchable", [this] { touchable(); }, kMoveSeconds);
}

void Escape1Riddle3LScene::touchable() {
    // Touches come back before the check so that solving, inside makeEscapeEvent1, can turn them
    // off again.
    if (!puzzleSolved_) setTouchEnabled(true);
    makeEscapeEvent1();
}

void Escape1Riddle3LScene::makeEscapeEvent1() {
    unsigned moved = 0;
    for (int i = 0; i < kPieceCount; ++i)
        if (pieceMoved_[i]) moved |= 1u << i;
    for (const SolutionStep& step : kSolution) {
        if (step.moved != moved || step.step != puzzleStep_) continue;
        if (step.step == kSolvedStep) {
            eng::Audio::instance().playEffect("se_riddle128.mp3");
            setTouchEnabled(false);
            puzzleSolved_ = true;
            scheduleOnce("makeEscapeEvent1a", [this] { makeEscapeEvent1a(); }, kMoveSeconds);
        } else {
            puzzleStep_ = step.step + 1;
        }
        eng::log::debug("%s", step.log);
        return;
    }
    // A wrong move at step 3, say piece 4 giving 0b001101, lands here. Tapping it home gives
    // 0b000101, but the step is now 1, so nothing matches until piece 1 alone is moved.
    puzzleStep_ = 1;
    eng::log::debug("复原");
}

void Escape1Riddle3LScene::makeEscapeEvent1a() {
    eng::saveStore().setBool(kLockedKey, false);
    returnScene(nullptr);
}
