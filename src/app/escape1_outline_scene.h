// The outline that opens a new game: two pages of synopsis lines, each tap turning to the next,
// then the prologue story scene.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/scene.h"

class Escape1OutlineScene : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kFirstLineTag = 16;
    static constexpr float kLineSize = 16;
    static constexpr float kStorySceneFadeSeconds = 2.0f;

    static Escape1OutlineScene* create();
    // A new scene with the outline layer at z 1, tag 1.
    static eng::Scene* scene();
    const char* className() const override { return "Escape1OutlineScene"; }

    bool init() override;
    void makeBackGround();
    void makeOutlineMessage();   // page 1
    void makeOutlineMessage2();  // page 2, in place of page 1
    // Leaves the outline for the prologue story scene.
    void sceneChange();
    // Every touch is claimed at its start and turns the page.
    bool onTouchBegan(eng::Touch* touch) override;

    // 1 and 2 while those pages show, 0 once the outline has handed over.
    int outlinePage() const { return outlinePage_; }

private:
    void addPage(int page);

    int outlinePage_ = 1;
};
