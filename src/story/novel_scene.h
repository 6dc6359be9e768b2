// The full-screen story scene: plays story 1 (the prologue) or story 2 (the closing story), chosen
// by "storyProgress", with backgrounds, portraits, music and sounds, in the text box. At the end of
// the story it replaces itself: story 1 with the room, story 2 with the ending.
#pragma once

#include <string>

#include "story/story_catalogue.h"
#include "story/text_box.h"

class NovelScene : public story::TextBoxLayer {
public:
    static constexpr int kBackgroundTag = 1, kBackgroundZ = 0;
    // frame, arrow, portrait, name, then the top, middle and bottom lines: {z, tag}
    static constexpr story::TextBoxLayout kLayout{{8, 6}, {12, 7}, {9, 8}, {11, 12}, {{{10, 9}, {10, 10}, {10, 11}}}};
    // From the scene entering the screen to the first step.
    static constexpr float kFirstStepSeconds = 1.5f;
    static constexpr float kBackgroundFadeSeconds = 1.0f;
    static constexpr float kSceneChangeFadeSeconds = 1.0f;

    static NovelScene* create();
    static eng::Scene* scene();
    NovelScene() : TextBoxLayer(kLayout) {}
    const char* className() const override { return "NovelScene"; }

    bool init() override;
    // Reads "storyProgress" and shows step `pageStep` of that story; other values do nothing.
    void makeNovel() override;
    // The builder of both stories.
    void makeNovel0story(const story::CatalogueStory& story);
    void makeBackGround(const std::string& file);
    // Shows `file` as the background, fading in over kBackgroundFadeSeconds.
    void makeFadeOutBackGround(const std::string& file);
    // Ends the story and replaces the scene by the next one.
    void sceneChange();

    int currentProgress() const { return currentProgress_; }
    bool fadeInBackground() const { return fadeInBackground_; }
    eng::Sprite* background() const;

    void describe(nlohmann::json& state) const override;
    char readHost() const override { return 'S'; }
    int readNumber() const override { return currentProgress_; }

protected:
    void beforeTap() override;
    void onAdvance() override { fadeInBackground_ = false; }

private:
    void startSound(const story::StepSound& sound);
    void showBackground(const story::Background& background);

    int currentProgress_ = 0;
    bool fadeInBackground_ = false;
    bool ended_ = false;  // sceneChange ran: the story is over
};
