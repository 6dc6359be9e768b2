// The hint over the sub menu, where no hint page has an address: the player's next goal, decided from
// the save, and help with it in three steps, each "more" showing the next in place of the last
// (where to look, what it needs, the answer). Close leaves the sub menu open beneath.
#pragma once

#include <string>

#include "app/scripted_screen.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "inventory/hint_goals.h"

class HintLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kShadeZ = 1, kFrameZ = 2, kTextZ = 3, kButtonZ = 4;
    static constexpr float kTextNominalSize = 10;
    static constexpr int kColumns = 40;  // a line's width, in columns of Latin letters (a Chinese character is two)
    static constexpr float kHeadingScale = 1.1f;
    static constexpr float kHeadingNominalSize = kTextNominalSize * kHeadingScale;
    static constexpr int kHeadingColumns = 36;

    static HintLayer* create();
    const char* className() const override { return "HintLayer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }

    void menuMoreButtonOn(eng::Node* sender);
    void menuCloseButtonOn(eng::Node* sender);

    // The goal shown (null when everything is done) and how many of its steps show.
    const hint_goals::Goal* goal() const { return goal_; }
    int step() const { return step_; }

    bool isOverlay() const override { return true; }
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;
    // "hint": {"goal": KEY, "step": 1..3}; the goal is null once everything is done.
    void describe(nlohmann::json& state) const override;

    // The heading and the text of step `step` of `goal` (null: everything is done), in their lines
    // as the layer shows them, broken as the story's lines are in the language in use.
    static std::string headingText(const hint_goals::Goal* goal);
    static std::string stepText(const hint_goals::Goal& goal, int step);

private:
    void showSteps();

    const hint_goals::Goal* goal_ = nullptr;
    int step_ = 1;
    eng::Label* heading_ = nullptr;
    eng::Label* steps_ = nullptr;
    eng::MenuItem* moreButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
};
