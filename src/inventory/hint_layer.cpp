/*
 * Shows the next goal as a heading with one step of help under it. init picks the goal from the
 * save and builds the labels and buttons; after that only step_ changes, and showSteps brings the
 * text and the "more" button into line with it. A null goal is a normal state, with its own
 * heading and no steps.
 */
#include "inventory/hint_layer.h"

#include "app/game_label.h"
#include "app/game_text.h"
#include "app/label_button.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "story/line_cutter.h"

namespace {

// For goal "item3_7" the part "goal" reads "hint.item3_7.goal" and the part "2" reads
// "hint.item3_7.2". The goal must not be null here, so callers test it first.
std::string goalText(const hint_goals::Goal* goal, const std::string& part) {
    return game_text::get("hint." + std::string(goal->key) + "." + part);
}

std::string wrapped(const std::string& text, int columns) { return story::wrapText(text, columns, story::breakingInUse()); }

}  // namespace

HintLayer* HintLayer::create() { return eng::createWithInit<HintLayer>(); }

bool HintLayer::init() {
    makeFramedOverlay(*this, kShadeZ, kFrameZ);

    // Chosen once for the layer's life, so step_ counts the steps of one and the same goal even if
    // the save changes.
    goal_ = hint_goals::nextGoal(eng::saveStore());
    step_ = 1;
    heading_ = game_label::create(headingText(goal_), kHeadingNominalSize);
    // Anchored at the top centre, so a heading that wraps into more lines grows downwards from its
    // point.
    heading_->setAnchorPoint(eng::Vec2(0.5f, 1));
    // Its top a little below the frame's gold rule, which it would otherwise cross.
    heading_->setPosition(windowPoint(0.5f, 0.775f));
    addChild(heading_, kTextZ);
    steps_ = game_label::create("", kTextNominalSize);
    steps_->setAnchorPoint(eng::Vec2(0.5f, 1));
    steps_->setPosition(windowPoint(0.5f, 0.62f));
    addChild(steps_, kTextZ);

    addChild(singleButtonMenu("arrow_right2.png", windowPoint(0.64f, 0.25f), [this](eng::Node* s) { menuMoreButtonOn(s); },
                              &moreButton_),
             kButtonZ);
    addChild(singleButtonMenu("menusubbutton5.png", windowPoint(0.4f, 0.25f), [this](eng::Node* s) { menuCloseButtonOn(s); },
                              &closeButton_),
             kButtonZ);
    // Comes last because it uses steps_ and moreButton_, which singleButtonMenu fills in above.
    showSteps();
    return true;
}

// One step shows at a time, the latest, so that the answer never shows before it is asked for.
void HintLayer::showSteps() {
    steps_->setString(goal_ ? stepText(*goal_, step_) : "");
    moreButton_->setVisible(goal_ && step_ < hint_goals::kSteps);
}

void HintLayer::menuMoreButtonOn(eng::Node*) {
    // The method is public and can be called while the button is hidden. This test keeps step_
    // within 1 to 3, the steps that have texts.
    if (!goal_ || step_ >= hint_goals::kSteps) return;
    eng::Audio::instance().playEffect("se_button2.mp3");
    ++step_;
    showSteps();
}

// Opened inside the sub menu, the close posts nothing: the sub menu is still open beneath.
void HintLayer::menuCloseButtonOn(eng::Node*) {
    setTouchEnabled(false);
    eng::Audio::instance().playEffect("se_button.mp3");
    // Stays the last statement: the removal can end the layer's life, so no member may be used
    // after it.
    removeFromParent(true);
}

std::vector<std::pair<std::string, eng::Node*>> HintLayer::scriptButtons() {
    return {{"more", moreButton_}, {"close", closeButton_}};
}

void HintLayer::describe(nlohmann::json& state) const {
    state["hint"] = {{"goal", goal_ ? nlohmann::json(std::string(goal_->key)) : nlohmann::json(nullptr)}, {"step", step_}};
}

std::string HintLayer::headingText(const hint_goals::Goal* goal) {
    // Title and goal are joined before wrapping, so the line break between them and the column
    // limit apply to the heading as a whole.
    return wrapped(game_text::get("hint.title") + "\n" + (goal ? goalText(goal, "goal") : game_text::get("hint.none")),
                   kHeadingColumns);
}

std::string HintLayer::stepText(const hint_goals::Goal& goal, int step) {
    const std::string n = std::to_string(step);
    // Step 2 gives "(2/3) ", then "hint.step.2", then the goal's own text 2, all wrapped as one.
    // The total is written out as 3 here and has to change together with hint_goals::kSteps.
    return wrapped("(" + n + "/3) " + game_text::get("hint.step." + n) + goalText(&goal, n), kColumns);
}
