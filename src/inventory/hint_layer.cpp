#include "inventory/hint_layer.h"

#include "app/game_label.h"
#include "app/game_text.h"
#include "app/label_button.h"
#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"

namespace {


std::string goalText(const hint_goals::Goal* goal, const std::string& part) {
    return game_text::get("hint." + std::string(goal->key) + "." + part);
}

// Columns of one UTF-8 character starting with `lead`: two for the wide scripts, one for Latin.
int columnsOf(unsigned char lead) { return lead >= 0xE0 ? 2 : 1; }
// Chinese punctuation that may not begin a line: it stays at the end of the one before.
bool closesALine(const std::string& text, size_t at) {
    static const std::string_view kMarks[] = {"，", "。", "、", "；", "：", "！", "？", "）"};
    for (std::string_view mark : kMarks)
        if (text.compare(at, mark.size(), mark) == 0) return true;
    return false;
}

int byteLength(unsigned char lead) { return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

}  // namespace

HintLayer* HintLayer::create() { return eng::createWithInit<HintLayer>(); }

bool HintLayer::init() {
    makeFramedOverlay(*this, kShadeZ, kFrameZ);

    goal_ = hint_goals::nextGoal(eng::saveStore());
    step_ = 1;
    const std::string heading = game_text::get("hint.title") + "\n" +
                                (goal_ ? goalText(goal_, "goal") : game_text::get("hint.none"));
    heading_ = game_label::create(wrap(heading, kHeadingColumns), kTextNominalSize * kHeadingScale);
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
    showSteps();
    return true;
}

// One step shows at a time, the latest, so that the answer never shows before it is asked for.
void HintLayer::showSteps() {
    const std::string n = std::to_string(step_);
    steps_->setString(goal_ ? wrap("(" + n + "/3) " + game_text::get("hint.step." + n) + goalText(goal_, n), kColumns) : "");
    moreButton_->setVisible(goal_ && step_ < hint_goals::kSteps);
}

void HintLayer::menuMoreButtonOn(eng::Node*) {
    if (!goal_ || step_ >= hint_goals::kSteps) return;
    eng::Audio::instance().playEffect("se_button2.mp3");
    ++step_;
    showSteps();
}

// Opened inside the sub menu, the close posts nothing: the sub menu is still open beneath.
void HintLayer::menuCloseButtonOn(eng::Node*) {
    setTouchEnabled(false);
    eng::Audio::instance().playEffect("se_button.mp3");
    removeFromParent(true);
}

std::vector<std::pair<std::string, eng::Node*>> HintLayer::scriptButtons() {
    return {{"more", moreButton_}, {"close", closeButton_}};
}

void HintLayer::describe(nlohmann::json& state) const {
    state["hint"] = {{"goal", goal_ ? nlohmann::json(std::string(goal_->key)) : nlohmann::json(nullptr)}, {"step", step_}};
}

std::string HintLayer::wrap(const std::string& text, int columns) {
    std::string out;
    int used = 0;          // columns on the line being made
    size_t lineStart = 0;  // where it begins in `out`
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == '\n') {
            out += '\n';
            lineStart = out.size();
            used = 0;
            ++i;
            continue;
        }
        // A Latin word goes whole onto the line, or onto the next.
        size_t end = i + byteLength(lead);
        int width = columnsOf(lead);
        if (lead != ' ' && columnsOf(lead) == 1)
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' &&
                   columnsOf(static_cast<unsigned char>(text[end])) == 1) {
                end += byteLength(static_cast<unsigned char>(text[end]));
                ++width;
            }
        if (used > 0 && used + width > columns && !closesALine(text, i)) {
            while (out.size() > lineStart && out.back() == ' ') out.pop_back();
            out += '\n';
            lineStart = out.size();
            used = 0;
            if (lead == ' ') {
                ++i;
                continue;
            }
        }
        out.append(text, i, end - i);
        used += width;
        i = end;
    }
    return out;
}
