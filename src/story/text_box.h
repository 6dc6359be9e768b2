// The visual-novel text box of both story hosts (the story layer over the room and the story
// scene): a frame, a portrait on the right, the speaker's name, three lines of text revealed letter
// by letter and a blinking continue arrow, with the message cycle that taps drive:
//
//   Idle      (messageAnimating false, canAdvance false)  a step is shown     -> Revealing
//   Revealing (true,  false)  the completion fires (1, 2 or 3 s)          -> Complete
//                             a tap shows every line at once                -> Finishing
//   Finishing (false, false)  the completion fires 0.3 s after the tap      -> Complete
//   Complete  (false, true)   the arrow shows; a tap blanks the lines and shows the next step
//
// Taps in Idle and Finishing are ignored. The player's pacing (story_pacing.h) scales the reveal and
// completion times, may turn a completed step by itself as a tap would, and skips: while skipping,
// a step read in an earlier play is completed and turned at once, and the first unread one stops it.
// The skip button (in the box, shown while the step shown was read before) switches skipping on and
// off for touch screens; the desktop holds a key. The hosts differ in the tags and z-orders of the
// elements and in their page builder, makeNovel(), which shows the step `pageStep` names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/scripted_screen.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "story/line_cutter.h"
#include "story/message_line.h"
#include "story/story_pacing.h"

namespace story {

struct TextBoxElement {
    int z;
    int tag;
};

struct TextBoxLayout {
    TextBoxElement frame;
    TextBoxElement arrow;
    TextBoxElement portrait;
    TextBoxElement name;
    std::array<TextBoxElement, 3> lines;  // top, middle, bottom
};

class TextBoxLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr float kFinishingSeconds = 0.3f;  // from a tap during the reveal to the arrow
    static constexpr const char* kCompletionKey = "frameTochiAbleChenge";
    static constexpr const char* kAutoAdvanceKey = "autoAdvance";
    static constexpr const char* kSkipKey = "skipReadSteps";
    static constexpr int kSkipButtonTag = 40, kSkipButtonZ = 40;
    static constexpr const char* kSkipButtonImage = "novel_skip.png";

    int pageStep() const { return pageStep_; }
    bool canAdvance() const { return canAdvance_; }
    bool messageAnimating() const { return messageAnimating_; }
    bool portraitShown() const { return portraitShown_; }
    bool skipping() const;
    // The skip button: switches skipping on and off (a tap on it does nothing else).
    void toggleSkip();
    const TextBoxLayout& layout() const { return layout_; }

    // The elements, null until first made.
    eng::Sprite* frame() const;
    eng::Sprite* arrow() const;
    eng::Sprite* portrait() const;
    eng::Label* nameLabel() const;
    MessageLine* line(int index) const;  // 0 top, 1 middle, 2 bottom

    void makeNovelFrame();
    void makeNovelArrow();
    void makeChara(const std::string& file);
    void makeCharaName(const std::string& text);
    // By the marked path when the text has a "[r]", else by byte length (by words in English).
    void makeMessage(const std::string& text);
    void textAnimationMessage(const std::string& text);
    void textAnimationMessageUP(const std::string& text);
    void textAnimationMessageMiddle(const std::string& text);
    void textAnimationMessageDown(const std::string& text);
    void textAnimationMessageEx1(const std::string& text);
    void textAnimationMessageUPEX1(const std::string& paragraph);
    void textAnimationMessageMiddleEX1(const std::string& paragraph);
    void textAnimationMessageDownEX1(const std::string& paragraph);
    void textAnimationClear();
    // The completion: the message is whole and the arrow shows.
    void frameTochiAbleChenge();
    // Back to Idle with blank lines and the arrow hidden.
    void makeNovelClear();

    // Shows a step: the portrait ("" keeps it, "toumei.png" hides it) and the name only for a new
    // step, not for a tap that completes its message; then the message.
    void showStep(std::string_view portraitImage, std::string_view speakerName, std::string_view message);

    // The steps read so far go into the save store.
    void onExit() override;

    // Every touch is claimed; the tap acts when it ends, wherever it is but on the skip button.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // The page builder: shows step `pageStep` of the current page or story.
    virtual void makeNovel() = 0;

    // The skip button for scripted play ("skip") while it shows.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

protected:
    explicit TextBoxLayer(const TextBoxLayout& layout) : layout_(layout) {}

    // One-by-one touches at priority -128, swallowing.
    void enableStoryTouches();
    void setPageStep(int step) { pageStep_ = step; }
    // Every tap, before it acts.
    virtual void beforeTap() {}
    // An advancing tap, before the next step is built.
    virtual void onAdvance() {}
    // Shows picture `file` in the child under `at`: a new texture for the sprite already there, or a
    // new sprite at `position` with `anchor`. Null only for an empty file name.
    eng::Sprite* showPicture(const std::string& file, TextBoxElement at, eng::Vec2 position,
                             eng::Vec2 anchor = eng::Vec2(0.5f, 0.5f));
    // state["story"] for scripted play; `number` is the page or story shown.
    void describeStory(nlohmann::json& state, int number) const;
    // Which page or story shows, for the steps read: the host's letter and its number.
    virtual char readHost() const { return 'T'; }
    virtual int readNumber() const { return 0; }

private:
    // The lines of an unmarked message, broken as the language in use breaks them.
    MessageLines cutUnmarked(const std::string& text) const;
    void showLine(int index, const std::string& text);
    // Schedules the completion after `seconds`, or after kFinishingSeconds for a tap during the
    // reveal, and flips messageAnimating.
    void scheduleCompletion(float seconds);
    // What a tap does.
    void act();
    void skipTick();
    void showSkipButton();
    bool onSkipButton(eng::Vec2 at) const;

    TextBoxLayout layout_;
    int pageStep_ = 1;
    bool canAdvance_ = false;
    bool messageAnimating_ = false;
    bool portraitShown_ = false;
    bool skipOn_ = false;  // switched on by the skip button
    // The steps read, from the store at the first look; a step's mark is kept in the store when the
    // host closes or the app goes to the background (one write a story, not one a step).
    const std::string& readMarks();
    void markRead();
    void keepReadMarks();
    bool stepRead() { return wasRead(readMarks(), readHost(), readNumber(), pageStep_); }
    std::optional<std::string> readMarks_;
    bool readMarksChanged_ = false;
};

}  // namespace story
