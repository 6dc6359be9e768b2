/*
 * Runs the story's text box: it shows a step's portrait, speaker and message, reveals the message
 * over up to three lines and moves on by tap, timer or skipping. showStep() fills the box and
 * scheduleCompletion() times the moment when the step may be turned. All ways of moving on meet in
 * act(), which turns a completed step or finishes a running reveal by calling makeNovel() again.
 * messageAnimating_ tells a reveal from its hurried second showing, and canAdvance_ is set once
 * the step is complete. Read steps are gathered in memory and stored when the layer exits or the
 * app goes to the background.
 */
#include "story/text_box.h"

#include "app/game_label.h"
#include "app/layer_scene.h"
#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch.h"
#include "engine/scene/menu.h"
#include "engine/store/save_store.h"
#include "story/line_cutter.h"
#include "story/original_animation.h"
#include "story/story_catalogue.h"

namespace story {
namespace {

constexpr const char* kFrameImage = "novelframe1.png";
constexpr const char* kArrowImage = "novel_arrow.png";

// Each line starts its reveal this long after the top one.
constexpr std::array<float, kMaxLines> kLineRevealDelay{0.0f, 1.0f, 2.0f};
// Lines sit 1.1 font sizes apart below the top one.
constexpr std::array<double, kMaxLines> kLineDrop{0.0, 1.1, 2.2};
// From a new message to its completion, by the lines it fills.
constexpr std::array<float, kMaxLines> kCompletionSeconds{1.0f, 2.0f, 3.0f};

// The fractions are applied in double precision, the results kept in single precision.
eng::Vec2 linePosition(int index) {
    // Lines are placed from the window's size and the font's, with y growing upwards. In a window
    // 1000 high with a font size of 40, the top line is at 230 and the third at 230 - 2.2 * 40 =
    // 142.
    const eng::Size window = eng::Director::instance().winSize();
    const double size = game_label::fontSize(kStoryFontSize);
    return eng::Vec2(static_cast<float>(0.2 * window.width),
                     static_cast<float>(0.23 * window.height - kLineDrop[index] * size));
}

// While skipping, a step is completed and turned at once.
constexpr float kSkipFinishingSeconds = 0;

eng::FiniteTimeAction* revealAfter(float delay, const std::string& text, float pace) {
    eng::Animate* reveal = OriginalAnimation::MessageAnimation(text, pace);
    // The top line needs no wait, so its reveal runs without a sequence around it.
    if (delay <= 0) return reveal;
    return eng::Sequence::create({eng::DelayTime::create(delay), reveal});
}

}  // namespace

// The parts of the box are found by tag each time instead of being kept as pointers. Each look-up
// gives null until its part has been made, so callers test for that.
eng::Sprite* TextBoxLayer::frame() const { return dynamic_cast<eng::Sprite*>(getChildByTag(layout_.frame.tag)); }
eng::Sprite* TextBoxLayer::arrow() const { return dynamic_cast<eng::Sprite*>(getChildByTag(layout_.arrow.tag)); }
eng::Sprite* TextBoxLayer::portrait() const {
    return dynamic_cast<eng::Sprite*>(getChildByTag(layout_.portrait.tag));
}
eng::Label* TextBoxLayer::nameLabel() const { return dynamic_cast<eng::Label*>(getChildByTag(layout_.name.tag)); }
MessageLine* TextBoxLayer::line(int index) const {
    return dynamic_cast<MessageLine*>(getChildByTag(layout_.lines.at(index).tag));
}

const std::string& TextBoxLayer::readMarks() {
    // The store is read once, on first use; after that the marks in memory are the newer ones.
    if (!readMarks_) readMarks_ = eng::saveStore().getString(kReadStepsKey, "");
    return *readMarks_;
}

void TextBoxLayer::markRead() {
    // readMarks() has filled readMarks_ by the time the next line dereferences it.
    const std::string marks = withRead(readMarks(), readHost(), readNumber(), pageStep_);
    // A step read in an earlier play leaves the words as they were, and then nothing needs
    // storing.
    if (marks == *readMarks_) return;
    readMarks_ = marks;
    readMarksChanged_ = true;
}

void TextBoxLayer::keepReadMarks() {
    // Called both on going to the background and on exit, so the flag keeps the same marks from
    // being stored twice.
    if (!readMarksChanged_ || !readMarks_) return;
    keepReadSteps(*readMarks_);
    readMarksChanged_ = false;
}

void TextBoxLayer::enableStoryTouches() {
    setTouchPriority(eng::Menu::kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // A phone may end an app in the background without a word.
    eng::NotificationCenter::instance().addObserver(this, "backGrounding", [this] { keepReadMarks(); });
    // Where a key can be held to skip, its hold is looked at every frame.
    if (pacing().skipHeld)
        schedule(kSkipKey, [this](float) { skipTick(); }, 0, eng::Scheduler::kRepeatForever, 0);
}

bool TextBoxLayer::skipping() const {
    const Pacing& p = pacing();
    // skipAllowed overrules both the button's switch and the held key.
    return p.skipAllowed && (skipOn_ || (p.skipHeld && p.skipHeld()));
}

void TextBoxLayer::toggleSkip() {
    skipOn_ = !skipOn_;
    // Where a key can be held, enableStoryTouches() already runs the tick every frame. Elsewhere
    // the tick exists only while the button has skipping switched on.
    if (skipOn_ && !pacing().skipHeld)
        schedule(kSkipKey, [this](float) { skipTick(); }, 0, eng::Scheduler::kRepeatForever, 0);
    if (!skipOn_ && !pacing().skipHeld) unschedule(kSkipKey);
    // Acts at once instead of a frame later. After switching off, this does nothing unless the key
    // is held.
    skipTick();
}

// A read step is completed, then turned; an unread one ends the skipping.
void TextBoxLayer::skipTick() {
    if (!skipping()) return;
    if (!stepRead()) {
        // toggleSkip() calls skipTick() again, but skipOn_ is off by then, so the inner call can't
        // toggle it back.
        if (skipOn_) toggleSkip();
        return;
    }
    // A read step takes two acts: the first hurries its reveal, and the second, in a later tick
    // after the completion has fired, turns it. Between them neither flag is set and the tick just
    // waits.
    if (canAdvance_ || messageAnimating_) act();
}

void TextBoxLayer::showSkipButton() {
    const bool shown = pacing().skipAllowed && stepRead();
    eng::Node* button = getChildByTag(kSkipButtonTag);
    // The button is made only when it is first needed; from then on it is hidden and shown.
    if (!button && !shown) return;
    if (!button) {
        button = eng::Sprite::create(kSkipButtonImage);
        // Inside the box's top right, on its dark ground: on its top edge it stood over the picture.
        button->setPosition(windowPoint(0.9f, 0.322f));
        addChild(button, kSkipButtonZ, kSkipButtonTag);
    }
    button->setVisible(shown);
}

bool TextBoxLayer::onSkipButton(eng::Vec2 at) const {
    const eng::Node* button = getChildByTag(kSkipButtonTag);
    // Visibility counts, as a hidden button keeps its place and would otherwise swallow taps meant
    // to turn the step.
    return button && button->isVisibleInTree() && button->worldBoundingBox().containsPoint(at);
}

std::vector<std::pair<std::string, eng::Node*>> TextBoxLayer::scriptButtons() {
    // The node is null until the button has been shown for the first time.
    return {{"skip", getChildByTag(kSkipButtonTag)}};
}

void TextBoxLayer::makeNovelFrame() {
    eng::Sprite* sprite = eng::Sprite::create(kFrameImage);
    sprite->setPosition(windowPoint(0.5f, 0.22f));
    addChild(sprite, layout_.frame.z, layout_.frame.tag);
}

void TextBoxLayer::makeNovelArrow() {
    eng::Sprite* sprite = eng::Sprite::create(kArrowImage);
    sprite->setPosition(windowPoint(0.8f, 0.13f));
    sprite->runAction(OriginalAnimation::novelArrowAnimation());
    addChild(sprite, layout_.arrow.z, layout_.arrow.tag);
}

eng::Sprite* TextBoxLayer::showPicture(const std::string& file, TextBoxElement at, eng::Vec2 position,
                                       eng::Vec2 anchor) {
    // A picture already in place only changes its texture and keeps the position and anchor it was
    // made with; the ones passed now are ignored.
    if (auto* shown = dynamic_cast<eng::Sprite*>(getChildByTag(at.tag))) {
        shown->setTexture(file);
        return shown;
    }
    eng::Sprite* sprite = eng::Sprite::create(file);
    // When no sprite can be made for the file, nothing is added and the next call tries again.
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    addChild(sprite, at.z, at.tag);
    return sprite;
}

void TextBoxLayer::makeChara(const std::string& file) {
    showPicture(file, layout_.portrait, windowPoint(0.56f, 0.48f), eng::Vec2(0, 0.5f));
}

void TextBoxLayer::makeCharaName(const std::string& text) {
    if (eng::Label* label = nameLabel()) {
        // The font is chosen from the text, so it has to be set again with every new name.
        label->setFontName(game_label::fontName(text));
        label->setString(text);
        return;
    }
    eng::Label* label = game_label::create(text, kStoryFontSize);
    // Anchored at its right edge, so a longer name grows to the left and its end stays in place.
    label->setAnchorPoint(eng::Vec2(1, 0));
    label->setPosition(windowPoint(0.28f, 0.29f));
    addChild(label, layout_.name.z, layout_.name.tag);
}

void TextBoxLayer::makeMessage(const std::string& text) {
    if (text.find(kLineMark) != std::string::npos) {
        eng::log::debug("发现");
        textAnimationMessageEx1(text);
        return;
    }
    eng::log::debug("未发现");
    textAnimationMessage(text);
}

// Cuts a text without marks in the manner now in use. The width depends on portraitShown_, so
// showStep() must set that first. The line methods below repeat the cut and get the same lines, as
// neither the text nor the flag changes between them.
MessageLines TextBoxLayer::cutUnmarked(const std::string& text) const {
    if (breakingInUse() == Breaking::spaces) return cutAtSpaces(text, lineColumns(portraitShown_));
    return cutByLength(text, lineBytes(portraitShown_));
}

void TextBoxLayer::textAnimationMessage(const std::string& text) {
    const MessageLines cut = cutUnmarked(text);
    if (cut.overflow)
        eng::log::warning("story message of %zu bytes is longer than three lines; its end is not shown: %s",
                          text.size(), text.c_str());
    textAnimationMessageUP(text);
    if (cut.count >= 2) textAnimationMessageMiddle(text);
    if (cut.count >= 3) textAnimationMessageDown(text);
    // The lines are shown before this call because it flips messageAnimating_, which showLine()
    // reads. The index needs a count of at least 1; two lines take 2 seconds, before the pace is
    // applied.
    scheduleCompletion(kCompletionSeconds[cut.count - 1]);
}

void TextBoxLayer::textAnimationMessageUP(const std::string& text) {
    showLine(0, std::string(cutUnmarked(text).lines[0]));
}

void TextBoxLayer::textAnimationMessageMiddle(const std::string& text) {
    showLine(1, std::string(cutUnmarked(text).lines[1]));
}

void TextBoxLayer::textAnimationMessageDown(const std::string& text) {
    showLine(2, std::string(cutUnmarked(text).lines[2]));
}

void TextBoxLayer::textAnimationMessageEx1(const std::string& text) {
    const MessageLines cut = cutAtMarks(text);
    const std::string first(cut.lines[0]), second(cut.lines[1]);
    eng::log::debug("段落测试1:%s", first.c_str());
    eng::log::debug("段落测试2:%s", second.c_str());
    textAnimationMessageUPEX1(first);
    // Needs no test, unlike the third line: a text that gets here holds a mark, and one mark
    // already makes two lines.
    textAnimationMessageMiddleEX1(second);
    if (cut.count == kMaxLines) {
        const std::string third(cut.lines[2]);
        eng::log::debug("段落测试3:%s", third.c_str());
        textAnimationMessageDownEX1(third);
    }
    scheduleCompletion(kCompletionSeconds[cut.count - 1]);
}

void TextBoxLayer::textAnimationMessageUPEX1(const std::string& paragraph) { showLine(0, paragraph); }
void TextBoxLayer::textAnimationMessageMiddleEX1(const std::string& paragraph) { showLine(1, paragraph); }
void TextBoxLayer::textAnimationMessageDownEX1(const std::string& paragraph) { showLine(2, paragraph); }

// Shows one line of the message, making its label on first use. A new message is revealed step by
// step; with messageAnimating_ set, this is the second showing of the same message, and the
// running reveal is replaced by the whole text.
void TextBoxLayer::showLine(int index, const std::string& text) {
    MessageLine* label = line(index);
    const bool made = !label;
    if (made) {
        label = MessageLine::create();
        label->setAnchorPoint(eng::Vec2(0, 0));
        label->setPosition(linePosition(index));
    }
    const float pace = pacing().textPace;
    if (!messageAnimating_ && pace > 0) {
        // The pace scales the wait as well as the reveal: at 0.5 the second line starts after half
        // a second instead of one.
        label->runAction(revealAfter(kLineRevealDelay[index] * pace, text, pace));
    } else {
        label->stopAllActions();
        label->setString(text);
    }
    if (made) addChild(label, layout_.lines[index].z, layout_.lines[index].tag);
}

// Called once for each showing of a message. The first call sets the full time and the flag: three
// lines at a pace of 0.5 complete after 1.5 seconds. A second call during the reveal replaces that
// with a short wait and clears the flag.
void TextBoxLayer::scheduleCompletion(float seconds) {
    seconds *= pacing().textPace;
    if (messageAnimating_) {
        unschedule(kCompletionKey);
        seconds = skipping() ? kSkipFinishingSeconds : kFinishingSeconds;
    }
    scheduleOnce(kCompletionKey, [this] { frameTochiAbleChenge(); }, seconds);
    // After a second showing both flags are off until the completion fires, so a tap in that gap
    // does nothing and can't restart the reveal.
    messageAnimating_ = !messageAnimating_;
}

// Blanks the lines but keeps their labels, so that showLine() finds them again and a shorter
// message leaves no old text below it.
void TextBoxLayer::textAnimationClear() {
    for (int index = 0; index < kMaxLines; ++index) {
        MessageLine* label = line(index);
        if (!label) continue;
        // A reveal still running (a long line outlasts its completion) would uncover the old text again.
        label->stopAllActions();
        label->runAction(OriginalAnimation::MessageAnimation(""));
    }
}

// The end of a step's showing, reached through the completion timer: from here on act() may turn
// the step.
void TextBoxLayer::frameTochiAbleChenge() {
    canAdvance_ = true;
    messageAnimating_ = false;
    if (!arrow()) makeNovelArrow();
    arrow()->setVisible(true);
    showSkipButton();
    // act() cancels this timer when the player is faster, and the test of canAdvance_ covers a
    // step that is no longer complete when it fires.
    if (pacing().autoAdvanceSeconds > 0)
        scheduleOnce(kAutoAdvanceKey, [this] { if (canAdvance_) act(); }, pacing().autoAdvanceSeconds);
}

void TextBoxLayer::makeNovelClear() {
    canAdvance_ = false;
    if (eng::Sprite* shown = arrow()) shown->setVisible(false);
    // A step that names no picture leaves this off, and its message is then cut at the width
    // without a portrait.
    portraitShown_ = false;
    textAnimationClear();
}

void TextBoxLayer::showStep(std::string_view portraitImage, std::string_view speakerName, std::string_view message) {
    // During a reveal this is the second showing of the same step, whose portrait and name are
    // already in place; only the message is shown again.
    if (!messageAnimating_) {
        // The transparent picture replaces the one before it but counts as no portrait, so the
        // message gets the full width.
        if (portraitImage == kTransparentPortrait) {
            makeChara(std::string(portraitImage));
            portraitShown_ = false;
        } else if (!portraitImage.empty()) {
            makeChara(std::string(portraitImage));
            portraitShown_ = true;
        }
        makeCharaName(std::string(speakerName));
    }
    // Comes after the portrait, because the cut depends on portraitShown_.
    makeMessage(std::string(message));
    showSkipButton();
}

bool TextBoxLayer::onTouchBegan(eng::Touch*) { return true; }

void TextBoxLayer::onExit() {
    // Stores the marks read since the last store before the layer is taken down.
    keepReadMarks();
    eng::Layer::onExit();
}

void TextBoxLayer::onTouchEnded(eng::Touch* touch) {
    // Tested first, so a tap on the button switches skipping without also turning the step.
    if (onSkipButton(touch->location)) {
        toggleSkip();
        return;
    }
    act();
}

void TextBoxLayer::act() {
    // Any action ends the pending turn; left running, it could fire early into the following step.
    unschedule(kAutoAdvanceKey);
    beforeTap();
    if (canAdvance_) {
        // A step is read once it was shown whole and the player moved on from it.
        markRead();
        // Must follow markRead(), which marks the current pageStep_: turning step 3 marks 3 as
        // read and then sets 4. makeNovelClear() comes next, so canAdvance_ is already off when
        // onAdvance() and makeNovel() run.
        setPageStep(pageStep_ + 1);
        makeNovelClear();
        onAdvance();
        makeNovel();
        return;
    }
    // With the flag still set, showing the step again puts its lines up whole. When neither flag
    // is set, the action is dropped.
    if (messageAnimating_) makeNovel();
}

void TextBoxLayer::describeStory(nlohmann::json& state, int number) const {
    nlohmann::json lines = nlohmann::json::array();
    for (int index = 0; index < kMaxLines; ++index) {
        const MessageLine* label = line(index);
        // The list has an entry for every line of the box, "" for one not made yet, so a reader
        // can rely on its length.
        lines.push_back(label ? label->shownText() : std::string());
    }
    const eng::Label* name = nameLabel();
    const eng::Sprite* shownArrow = arrow();
    state["story"] = {{"host", className()},
                      {"page", number},
                      {"step", pageStep_},
                      {"lines", lines},
                      {"name", name ? name->text() : std::string()},
                      {"arrow", shownArrow && shownArrow->isVisible()}};
}

}  // namespace story
