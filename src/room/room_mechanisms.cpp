// The room's side of the mechanisms: presses from the touch rules change the mechanisms' state
// (mechanisms.cpp decides), and the room shows the result and runs what a success starts.
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"
#include "state/game_service.h"

namespace {

constexpr const char* kCounterSound = "se_riddle110.mp3";
constexpr const char* kKeySound = "se_riddle135.mp3";
constexpr const char* kDialSound = "se_riddle109.mp3";
constexpr const char* kPieceSound = "se_riddle118.mp3";
// One line for each advance short of the full sequence of seven.
constexpr const char* kDialStageLogs[] = {"1回目", "2回目", "3回目", "4回目", "5回目", "6回目"};

}  // namespace

// The order matters: the digit steps first, the button then shows it, and the comparison comes
// last because a success may change the view. The digit steps even when the button has no sprite.
void Escape1GameScene::pressCounterButton(std::string_view event, int button) {
    const room::CounterRow* counter = room::findCounter(event);
    // Keeps button - 1 inside the used part of the tags; past the last button they are 0.
    if (!counter || button < 1 || button > room::buttonCount(*counter)) {
        eng::log::warning("room: counter %.*s has no button %d", int(event.size()), event.data(), button);
        return;
    }
    eng::Audio::instance().playEffect(kCounterSound);
    const int digit = room::pressCounter(mechanisms_, *counter, button);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(getChildByTag(counter->tags[static_cast<size_t>(button - 1)]))) {
        // A digit of 0 hides the button and keeps its last picture.
        if (digit != 0) sprite->setTexture(room::counterPicture(*counter, button, digit));
        // A digit other than 0 must restore the opacity, as the button may have been hidden by an
        // earlier 0.
        sprite->setOpacity(digit == 0 ? 0 : room::kOpaque);
    }
    // Tested after each press, so success starts the moment the digits match, even if the player
    // meant to press on.
    if (room::counterSolved(mechanisms_, *counter)) makeEscapeEvent(counter->solved);
}

void Escape1GameScene::pressKeyCodeKey(int key) {
    if (key < 1 || key > room::kLastKeyTag - room::kFirstKeyTag + 1) return;
    eng::Audio::instance().playEffect(kKeySound);
    // Key 1 has tag 109, so key 5 lights tag 113.
    if (eng::Node* sprite = getChildByTag(room::kFirstKeyTag + key - 1)) sprite->setOpacity(room::kOpaque);
    room::pressKey(mechanisms_, key);
    makeEscapeEvent306();
}

// A key pressed while a comparison is pending counts, and that comparison sees the latest key.
void Escape1GameScene::makeEscapeEvent306() {
    // A second press does not restart the delay: with 2 and then 7 tapped 0.1 s apart, one
    // comparison runs 0.2 s after the 7 and sees just the 7.
    if (isScheduled("makeEscapeEvent306a")) return;
    scheduleOnce("makeEscapeEvent306a", [this] { makeEscapeEvent306a(); }, room::kKeyCompareDelay);
}

void Escape1GameScene::makeEscapeEvent306a() {
    const room::KeyCompare compare = room::compareKey(mechanisms_);
    if (compare.result == room::KeyResult::Completed) makeEscapeEvent(room::kKeyCodeSolved);
    if (!compare.clearKeys) return;
    for (int tag = room::kFirstKeyTag; tag <= room::kLastKeyTag; ++tag)
        if (eng::Node* sprite = getChildByTag(tag)) sprite->setOpacity(0);
}

void Escape1GameScene::makeEscapeEvent307Left(int control) { turnDial(control, true); }

void Escape1GameScene::makeEscapeEvent307Right(int control) { turnDial(control, false); }

// Taps are tested against the bounding boxes of these nodes, so moving a control also moves the
// place where it can be tapped.
void Escape1GameScene::placeDialControls(int dialIndex) {
    for (int tag : room::kDialControlTags) {
        eng::Vec2 place = room::dialControlPlace(dialIndex, tag);
        if (eng::Node* control = getChildByTag(tag)) control->setPosition(windowPoint(place.x, place.y));
    }
}

// The dial turns, its controls with it, and the sequence is checked against the control tapped.
void Escape1GameScene::turnDial(int control, bool left) {
    // The dial's position is stored nowhere but in the name of the current view, so it must be
    // read before the picture changes: "bg3-1-7a-3a90.png" is index 2, and a right turn goes to 3,
    // 135 degrees.
    const int from = room::dialIndex(currentBackground_);
    if (from < 0) {
        eng::log::warning("room: \"%s\" is not a picture of the dial", currentBackground_.c_str());
        return;
    }
    mechanisms_.event307Pressed = control;
    const int to = room::dialTurn(from, left);
    eng::Audio::instance().playEffect(kDialSound);
    placeDialControls(to);
    changeBackGround1(std::string(room::kDialPictures[static_cast<size_t>(to)]));
    // Stage 0 means idle; the check compares from stage 1, the first control of the sequence.
    if (mechanisms_.event307Stage == 0) mechanisms_.event307Stage = 1;
    switch (room::checkDial(mechanisms_, to)) {
        case room::DialResult::Advanced:
            // An advance leaves the stage at 2 to 7, so the first logs entry 0 and the sixth entry
            // 5. The seventh match is Completed and does not come here.
            eng::log::debug("%s", kDialStageLogs[mechanisms_.event307Stage - 2]);
            return;
        case room::DialResult::Completed: makeEscapeEvent(room::kDialSolved); return;
        case room::DialResult::Reset: eng::log::debug("计数复位"); return;
        case room::DialResult::Unchanged: return;
    }
}

void Escape1GameScene::placePiece(std::string_view saveFlag) {
    const room::PieceRow* piece = room::findPiece(saveFlag);
    if (!piece) {
        eng::log::warning("room: the figure has no piece \"%.*s\"", int(saveFlag.size()), saveFlag.data());
        return;
    }
    // The piece is taken out of hand before its item leaves the inventory.
    makeItemSelectedFrameOff();
    GameService::create()->lostItemService(std::string(piece->item));
    eng::saveStore().setBool(std::string(piece->saveFlag), false);
    eng::Audio::instance().playEffect(kPieceSound);
    if (eng::Node* sprite = getChildByTag(piece->tag)) sprite->setOpacity(room::kOpaque);
    // The member pointer picks this piece's own bool. It belongs to the scene, while the flag
    // written above goes to the save store.
    mechanisms_.*piece->placed = true;
}
