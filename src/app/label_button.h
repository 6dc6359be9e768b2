// A button drawn as the game's framed buttons are, out of colour layers and a label (no picture of
// its own): a gold edge, a dark brown face and its text, darker while pressed.
#pragma once

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/menu.h"

class LabelButton : public eng::MenuItem {
public:
    static constexpr float kEdgeWidth = 3;

    // `width` × `height` design points; the text's nominal size as game_label takes it.
    static LabelButton* create(const std::string& text, float width, float height, float nominalSize, Callback callback);
    const char* className() const override { return "LabelButton"; }

    void setText(const std::string& text);
    // Shows the game text `key`, and again in the new language whenever the language changes.
    void followText(const std::string& key);
    const std::string& text() const { return label_->text(); }
    void selected() override;
    void unselected() override;

private:
    LabelButton() = default;
    eng::Label* label_ = nullptr;
    eng::Node* face_ = nullptr;
    eng::Node* pressedFace_ = nullptr;
};

// An overlay's ground, as the item close-up's: the screen beneath dimmed, the frame "itemframe1.png"
// in the middle; the layer takes every touch from then on.
void makeFramedOverlay(eng::Layer& layer, int shadeZ, int frameZ);

// A menu at (0, 0) holding one label button centred on `at`.
eng::Menu* labelButtonMenu(LabelButton* button, eng::Vec2 at);
