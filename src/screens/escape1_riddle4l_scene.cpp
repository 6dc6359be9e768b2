/*
 * Reads a film number from the save store and shows the matching picture with a close button.
 * Closing resets the number to 0 before the base class removes the layer and pops the scene.
 */
#include "screens/escape1_riddle4l_scene.h"

#include <array>

#include "app/layer_scene.h"
#include "engine/core/log.h"
#include "engine/store/save_store.h"

namespace {
constexpr std::array<const char*, 4> kFilmPictures{"item3_1bl.png", "item3_2bl.png", "item3_3bl.png", "item3_4bl.png"};
}  // namespace

eng::Scene* Escape1Riddle4LScene::scene() { return sceneWithLayer<Escape1Riddle4LScene>(); }

Escape1Riddle4LScene* Escape1Riddle4LScene::create() { return eng::createWithInit<Escape1Riddle4LScene>(); }

const char* Escape1Riddle4LScene::filmPicture(int film) {
    // Film 1 is entry 0 and film 4 is entry 3; the range test comes first so that a stored 0 never
    // becomes index -1.
    return film >= 1 && film <= static_cast<int>(kFilmPictures.size()) ? kFilmPictures[film - 1] : "";
}

bool Escape1Riddle4LScene::init() {
    const int film = eng::saveStore().getInt(kFilmKey, 0);
    if (!*filmPicture(film)) eng::log::warning("\"%s\" is %d, not 1..4: no film to show", kFilmKey, film);
    makePicture(filmPicture(film), 0);
    makeCloseButton(3);
    return true;
}

void Escape1Riddle4LScene::returnScene(eng::Node* sender) {
    eng::saveStore().setInt(kFilmKey, 0);
    Escape1RiddleLayer::returnScene(sender);
}
