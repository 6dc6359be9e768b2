// The ending after the closing story: "to be continued", then the next episode's teaser, then the
// title screen, all on timers; touches are taken and ignored.
#pragma once

#include "app/scripted_screen.h"
#include "engine/scene/scene.h"

class Escape1EndingScene : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kClosingWordsTag = 16;
    static constexpr int kTeaserHeadingTag = 16, kTeaserTitleTag = 17, kTeaserFooterTag = 18;
    static constexpr float kClosingWordsSize = 30;
    static constexpr float kTeaserSize = 24;
    static constexpr float kClosingWordsSeconds = 5.0f;
    static constexpr float kTeaserSeconds = 6.0f;
    static constexpr float kTitleFadeSeconds = 1.0f;

    static Escape1EndingScene* create();
    // A new scene with the ending layer at z 1, tag 1.
    static eng::Scene* scene();
    const char* className() const override { return "Escape1EndingScene"; }

    bool init() override;
    void makeBackGround();
    // The closing words, for kClosingWordsSeconds.
    void makeEndingMessage();
    // The teaser in their place, for kTeaserSeconds.
    void makeEndingMessage2();
    // Leaves the ending for the title screen.
    void sceneChange();
    bool onTouchBegan(eng::Touch* touch) override { return true; }
};
