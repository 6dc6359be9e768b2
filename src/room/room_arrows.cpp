// The left, right and back arrows: the step comes from the arrow tables, the room carries it out.
#include "engine/audio/audio.h"
#include "room/escape1_game_scene.h"

// The builder runs before the picture changes; currentBackground changes last, in changeBackGround1.
std::string Escape1GameScene::takeArrowStep(room::Arrow arrow, const std::string& name) {
    // The step is worked out while closeUpEntryWall_ still holds its value, since the clearing
    // below would lose the way back.
    room::ArrowStep step = room::arrowStep(arrow, name, storeFlags(), closeUpEntryWall_);
    // The empty string tells pressArrow to stay; nothing has been removed or built yet.
    if (step.kind == room::StepKind::None) return {};
    removeViewOf(name);
    // Besides swapping the arrows this sets isWallView_, which menuButtonAllOn later relies on.
    if (step.kind == room::StepKind::Wall) switchArrowsToWall();
    if (step.clearsCloseUpEntryWall) closeUpEntryWall_.clear();
    buildViewOf(step.target);
    return std::string(step.target);
}

// Does more than calculate: the old view is removed and the target built by the time it returns,
// so call it once per press and follow it with changeBackGround1.
std::string Escape1GameScene::backGroundLeftChangeImgCalc(const std::string& name) {
    return takeArrowStep(room::Arrow::Left, name);
}

std::string Escape1GameScene::backGroundRightChangeImgCalc(const std::string& name) {
    return takeArrowStep(room::Arrow::Right, name);
}

std::string Escape1GameScene::backGroundBottomChangeImgCalc(const std::string& name) {
    return takeArrowStep(room::Arrow::Back, name);
}

void Escape1GameScene::pressArrow(std::string (Escape1GameScene::*targetCalc)(const std::string&)) {
    // The sound plays even when the arrow leads nowhere.
    eng::Audio::instance().playEffect("se_button2.mp3");
    std::string target = (this->*targetCalc)(currentBackground_);
    if (!target.empty()) changeBackGround1(target);
}

void Escape1GameScene::menuButtonOn3(eng::Node*) { pressArrow(&Escape1GameScene::backGroundLeftChangeImgCalc); }

void Escape1GameScene::menuButtonOn4(eng::Node*) { pressArrow(&Escape1GameScene::backGroundRightChangeImgCalc); }

void Escape1GameScene::menuButtonOn5(eng::Node*) { pressArrow(&Escape1GameScene::backGroundBottomChangeImgCalc); }
