/*
 * Adds the shared pieces of a text page as children of a screen the caller supplies. Background
 * and text have fixed z orders, 3 and 8, so lines stay above the background whichever is added
 * first.
 */
#include "app/text_screen.h"

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/scene/sprite.h"

namespace text_screen {

void addBackground(eng::Node& screen) {
    eng::Sprite* background = eng::Sprite::create("background0.png");
    background->setPosition(windowPoint(0.5f, 0.5f));
    screen.addChild(background, kBackgroundZ, kBackgroundTag);
}

void addLine(eng::Node& screen, const std::string& text, float nominalSize, float fy, int tag) {
    eng::Label* label = game_label::create(text, nominalSize);
    label->setPosition(windowPoint(0.5f, fy));
    screen.addChild(label, kTextZ, tag);
}

}  // namespace text_screen
