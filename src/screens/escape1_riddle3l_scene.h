// The box puzzle on the small wooden box "item3_21b": six pieces, each switching between its home and
// its moved position when tapped. Moving piece 1, piece 3, piece 2 and piece 1 back (4, 5 and 6 left
// home) solves it: "item3_21blocked" becomes false and the scene closes. A wrong move only restarts
// the count of right moves; the pieces stay where they are.
#pragma once

#include <array>
#include <span>

#include "screens/escape1_riddle_layer.h"

class Escape1Riddle3LScene : public Escape1RiddleLayer {
public:
    static constexpr int kPieceCount = 6;
    static constexpr float kMoveSeconds = 0.7f;
    static constexpr const char* kLockedKey = "item3_21blocked";

    struct Piece {
        int tag;
        const char* image;
        float homeX, homeY;    // fractions of the window
        float movedX, movedY;
        int z;
    };
    static std::span<const Piece> pieces();

    static eng::Scene* scene();
    static Escape1Riddle3LScene* create();
    const char* className() const override { return "Escape1Riddle3LScene"; }
    bool init() override;
    void returnScene(eng::Node* sender) override;

    bool onTouchBegan(eng::Touch* touch) override;

    // Builds the six pieces at home (or shows and re-orders those that exist).
    void makeRiddleBgItem3_21b();
    // After a move: touches come back unless the box is solved, then the sequence is checked.
    void touchable();
    // Checks the moved pieces against the next step of the solution.
    void makeEscapeEvent1();
    // The box is open: unlock it for the item menu and close.
    void makeEscapeEvent1a();

    bool pieceMoved(int piece) const { return pieceMoved_[piece - 1]; }  // piece 1..6
    int puzzleStep() const { return puzzleStep_; }
    bool puzzleSolved() const { return puzzleSolved_; }

private:
    void movePiece(int index);

    std::array<bool, kPieceCount> pieceMoved_{};  // pieceMoved1..pieceMoved6
    int puzzleStep_ = 1;
    bool puzzleSolved_ = false;
};
