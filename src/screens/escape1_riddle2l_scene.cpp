/*
 * Shows one of four pictures and lets two arrows page through them in a ring. init puts up page 1;
 * each arrow steps the shared page number and then calls changeImage, which swaps the texture of
 * the existing sprite instead of adding a new one.
 */
#include "screens/escape1_riddle2l_scene.h"

#include <array>

#include "app/layer_scene.h"
#include "engine/scene/sprite.h"

namespace {
constexpr std::array<const char*, Escape1Riddle2LScene::kPageCount> kPagePictures{
    "item3_16bl.png", "item3_16dl.png", "item3_16fl.png", "item3_16hl.png"};
constexpr float kArrowScale = 1.5f;
}  // namespace

eng::Scene* Escape1Riddle2LScene::scene() { return sceneWithLayer<Escape1Riddle2LScene>(); }

Escape1Riddle2LScene* Escape1Riddle2LScene::create() { return eng::createWithInit<Escape1Riddle2LScene>(); }

const char* Escape1Riddle2LScene::pagePicture(int page) {
    // Pages count from 1 and the array from 0, so page 4 reads entry 3; the range test keeps 0 and
    // 5 out of the array.
    return page >= 1 && page <= kPageCount ? kPagePictures[page - 1] : "";
}

bool Escape1Riddle2LScene::init() {
    riddlePage_ = 1;
    makePicture(pagePicture(riddlePage_), 0);
    makeCloseButton(3);
    leftButton_ = addButton("arrow_left2.png", windowPoint(0.11f, 0.5f), kLeftMenuTag, 3,
                            [this](eng::Node* sender) { menuNextLeftButtonON(sender); });
    rightButton_ = addButton("arrow_right2.png", windowPoint(0.89f, 0.5f), kRightMenuTag, 3,
                             [this](eng::Node* sender) { menuNextRightButtonON(sender); });
    leftButton_->setScale(kArrowScale);
    rightButton_->setScale(kArrowScale);
    return true;
}

void Escape1Riddle2LScene::menuNextLeftButtonON(eng::Node*) {
    // Page 1 goes to 4, and page 3 goes to 2.
    riddlePage_ = riddlePage_ <= 1 ? kPageCount : riddlePage_ - 1;
    changeImage();
}

void Escape1Riddle2LScene::menuNextRightButtonON(eng::Node*) {
    riddlePage_ = riddlePage_ >= kPageCount ? 1 : riddlePage_ + 1;
    changeImage();
}

void Escape1Riddle2LScene::changeImage() {
    // picture() looks the sprite up by tag and may return null; then only the page number has
    // changed.
    if (eng::Sprite* sprite = picture()) sprite->setTexture(pagePicture(riddlePage_));
}

std::vector<std::pair<std::string, eng::Node*>> Escape1Riddle2LScene::scriptButtons() {
    return {{"prev", leftButton_}, {"next", rightButton_}, {"close", closeButton_}};
}
