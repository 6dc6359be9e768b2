// What the four close-up puzzle scenes share: the picture (tag 1) in the middle of the window and
// the close button (menu tag 3) at the top right, which pops the scene back to the item menu.
#pragma once

#include <string>

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"

class Escape1RiddleLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kPictureTag = 1;
    static constexpr int kCloseMenuTag = 3;

    // The close button: removes the layer and pops its scene.
    virtual void returnScene(eng::Node* sender);

    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

protected:
    // No sprite for an empty file name.
    void makePicture(const std::string& file, int z);
    void makeCloseButton(int z);
    eng::Sprite* picture() const;
    // Pops first, then removes the layer (the box puzzle's order).
    void popThenRemove();
    // A button alone in a menu at the window origin, as the scenes place their controls.
    eng::MenuItem* addButton(const std::string& image, eng::Vec2 at, int menuTag, int z, eng::MenuItem::Callback onPress);

    eng::MenuItem* closeButton_ = nullptr;  // owned by the tree
};
