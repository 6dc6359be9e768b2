#include "app/title_popup_layer.h"

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "state/save_keys.h"

TitlePopupLayer* TitlePopupLayer::create() { return eng::createWithInit<TitlePopupLayer>(); }

bool TitlePopupLayer::init() {
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setTouchEnabled(true);

    eng::Sprite* dim = eng::Sprite::create("background0.png");
    dim->setPosition(windowPoint(0.5f, 0.5f));
    dim->setOpacity(200);
    addChild(dim, kDimZ, kDimTag);

    eng::Sprite* frame = eng::Sprite::create("popupbackground.png");
    frame->setPosition(windowPoint(0.5f, 0.6f));
    addChild(frame, kFrameZ, kFrameTag);

    addChild(singleButtonMenu("button_ok2.png", windowPoint(0.36f, 0.2f), [this](eng::Node* s) { menuOkOn(s); },
                              &okButton_),
             kButtonMenuZ);
    okButton_->setTag(kOkItemTag);
    addChild(singleButtonMenu("button_no2.png", windowPoint(0.64f, 0.2f), [this](eng::Node* s) { menuCloseOn(s); },
                              &noButton_),
             kButtonMenuZ);
    noButton_->setTag(kNoItemTag);

    // The question alone keeps the engine's default font.
    const float size = 854.0f / 480.0f * 14;
    eng::Label* question = eng::Label::create("", "", size);
    game_label::showText(question, "title.popup.question", "");
    question->setPosition(windowPoint(0.5f, 0.6f));
    addChild(question, kQuestionZ, kQuestionTag);
    return true;
}

void TitlePopupLayer::menuOkOn(eng::Node*) {
    eng::Audio::instance().stopBackgroundMusic();
    eng::Audio::instance().playEffect("se_button.mp3");
    removeFromParent(true);
    // The title hands over at once, and the new game's values are written as the hand-over scene is
    // made: with the cleared marker they are one write, so that a game killed in between keeps its
    // old save rather than an old save that no longer continues.
    eng::SaveStore::Batch batch(eng::saveStore());
    eng::saveStore().setBool(state::kMember, false);
    eng::NotificationCenter::instance().post("EscapeTitleScenesceneChange");
}

void TitlePopupLayer::menuCloseOn(eng::Node*) {
    eng::Audio::instance().playEffect("se_button.mp3");
    removeFromParent(true);
    setVisible(false);
}

std::vector<std::pair<std::string, eng::Node*>> TitlePopupLayer::scriptButtons() {
    return {{"ok", okButton_}, {"no", noButton_}};
}
