/*
 * Puts one fixed picture at z 0 and the inherited close button above it at z 3.
 */
#include "screens/escape1_riddle1l_scene.h"

#include "app/layer_scene.h"

eng::Scene* Escape1Riddle1LScene::scene() { return sceneWithLayer<Escape1Riddle1LScene>(); }

Escape1Riddle1LScene* Escape1Riddle1LScene::create() { return eng::createWithInit<Escape1Riddle1LScene>(); }

bool Escape1Riddle1LScene::init() {
    makePicture(kPicture, 0);
    makeCloseButton(3);
    return true;
}
