// The lit lamp's four pictures, paged with a left and a right arrow that wrap around.
#pragma once

#include "screens/escape1_riddle_layer.h"

class Escape1Riddle2LScene : public Escape1RiddleLayer {
public:
    static constexpr int kLeftMenuTag = 4, kRightMenuTag = 5;
    static constexpr int kPageCount = 4;

    static eng::Scene* scene();
    static Escape1Riddle2LScene* create();
    const char* className() const override { return "Escape1Riddle2LScene"; }
    bool init() override;

    void menuNextLeftButtonON(eng::Node* sender);
    void menuNextRightButtonON(eng::Node* sender);
    // Shows the picture of `riddlePage`.
    void changeImage();
    int riddlePage() const { return riddlePage_; }
    // The picture of page 1..4.
    static const char* pagePicture(int page);

    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    int riddlePage_ = 1;
    eng::MenuItem* leftButton_ = nullptr;   // owned by the tree
    eng::MenuItem* rightButton_ = nullptr;
};
