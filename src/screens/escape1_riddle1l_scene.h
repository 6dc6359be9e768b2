// The picture book's picture at full size, opened from the item menu.
#pragma once

#include "screens/escape1_riddle_layer.h"

class Escape1Riddle1LScene : public Escape1RiddleLayer {
public:
    static constexpr const char* kPicture = "item3_25bl.png";

    static eng::Scene* scene();
    static Escape1Riddle1LScene* create();
    const char* className() const override { return "Escape1Riddle1LScene"; }
    bool init() override;
};
