/*
 * Draws framed buttons from stacked colour layers and a label, and builds the overlay ground and
 * one-button menu that screens set them in. A button keeps pointers to its label and its two
 * faces; the edge is only a child. Pressing changes no colour: it swaps which face is visible,
 * while the label lies above both. The text can be set once or tied to a key, in which case a
 * language notification sets it again.
 */
#include "app/label_button.h"

#include "app/game_label.h"
#include "app/game_text.h"
#include "app/layer_scene.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/core/notification_center.h"
#include "engine/scene/scene.h"

namespace {

constexpr eng::Color4B kEdge{201, 164, 92, 255};
constexpr eng::Color4B kFace{104, 66, 40, 255};
constexpr eng::Color4B kPressedFace{60, 38, 24, 255};
constexpr eng::Color3B kText{240, 214, 150};
constexpr eng::Color4B kShade{0, 0, 0, 165};

eng::Node* colourLayer(eng::Color4B colour, float x, float y, float width, float height) {
    eng::LayerColor* layer = eng::LayerColor::create(colour);
    layer->setContentSize(eng::Size(width, height));
    layer->setPosition(eng::Vec2(x, y));
    return layer;
}

}  // namespace

// Children go in from back to front. The edge fills the whole button, so it must be added first or
// it would cover the faces, and the label last.
LabelButton* LabelButton::create(const std::string& text, float width, float height, float nominalSize,
                                 Callback callback) {
    auto* button = new LabelButton;
    button->autorelease();
    button->setCallback(std::move(callback));
    button->setContentSize(eng::Size(width, height));
    button->addChild(colourLayer(kEdge, 0, 0, width, height));
    // The edge shows on both sides, so the face loses twice its width: with kEdgeWidth 3, a 100 ×
    // 40 button gets a 94 × 34 face at (3, 3).
    const float inner = 2 * kEdgeWidth;
    button->face_ = colourLayer(kFace, kEdgeWidth, kEdgeWidth, width - inner, height - inner);
    button->pressedFace_ = colourLayer(kPressedFace, kEdgeWidth, kEdgeWidth, width - inner, height - inner);
    button->pressedFace_->setVisible(false);
    button->addChild(button->face_);
    button->addChild(button->pressedFace_);
    button->label_ = game_label::create(text, nominalSize);
    button->label_->setPosition(eng::Vec2(width / 2, height / 2));
    button->label_->setColor(kText);
    button->addChild(button->label_);
    return button;
}

void LabelButton::setText(const std::string& text) { label_->setString(text); }

// The text is set at once because the observer runs only when a change is posted. `key` is
// captured by value, since the observer is still in use after this call has returned.
void LabelButton::followText(const std::string& key) {
    setText(game_text::get(key));
    eng::NotificationCenter::instance().addObserver(this, game_text::kLanguageChanged,
                                                    [this, key] { setText(game_text::get(key)); });
}

void LabelButton::selected() {
    eng::MenuItem::selected();
    pressedFace_->setVisible(true);
    face_->setVisible(false);
}

void LabelButton::unselected() {
    eng::MenuItem::unselected();
    pressedFace_->setVisible(false);
    face_->setVisible(true);
}

// `shadeZ` has to be below `frameZ`, or the shade would dim the frame as well. The shade's alpha
// of 165 out of 255 makes it about 65% black.
void makeFramedOverlay(eng::Layer& layer, int shadeZ, int frameZ) {
    layer.setTouchPriority(eng::Menu::kMenuTouchPriority);
    layer.setTouchEnabled(true);
    eng::LayerColor* shade = eng::LayerColor::create(kShade);
    shade->setContentSize(eng::Director::instance().designSize());
    layer.addChild(shade, shadeZ);
    eng::Sprite* frame = eng::Sprite::create("itemframe1.png");
    frame->setPosition(windowPoint(0.5f, 0.5f));
    layer.addChild(frame, frameZ);
}

eng::Menu* labelButtonMenu(LabelButton* button, eng::Vec2 at) {
    button->setPosition(at);
    eng::Menu* menu = eng::Menu::create({button});
    // With the menu at the origin, `at` counts directly in the coordinates of the menu's parent.
    menu->setPosition(0, 0);
    return menu;
}
