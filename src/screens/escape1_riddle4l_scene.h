// A coloured film seen through the white film at full size; "item3_5No" (1..4, written by the item
// menu) says which film, and closing clears it to 0.
#pragma once

#include "screens/escape1_riddle_layer.h"

class Escape1Riddle4LScene : public Escape1RiddleLayer {
public:
    static constexpr const char* kFilmKey = "item3_5No";

    static eng::Scene* scene();
    static Escape1Riddle4LScene* create();
    const char* className() const override { return "Escape1Riddle4LScene"; }
    bool init() override;
    void returnScene(eng::Node* sender) override;

    // The picture for a "item3_5No" value; empty outside 1..4.
    static const char* filmPicture(int film);
};
