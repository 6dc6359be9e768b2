/*
 * Builds the settings screen from rows of arrows or toggles and carries each press through to the
 * game. A press plays a sound, runs its row's change and then calls changed(), which saves,
 * applies and redraws. Most rows change settings_, the copy loaded in init(); language and full
 * screen are not part of it, so their rows write to the store themselves. The rows' labels and
 * toggles are kept by row index for showValues() to fill in.
 */
#include "app/settings_layer.h"

#include "app/game_label.h"
#include "app/game_text.h"
#include "app/layer_scene.h"
#include "app/window_setting.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"

namespace {

// Fractions of the window's height, going down: the first row is at 0.72 and a seventh at 0.72 - 6
// * 0.066 = 0.324, still above the close button at 0.24.
constexpr float kFirstRowY = 0.72f, kRowStep = 0.066f;
// These index values_ and toggles_, so a new row needs both arrays to grow. They don't set the
// height on screen, which follows the count of rows shown.
constexpr int kMusicRow = 0, kEffectsRow = 1, kSpeedRow = 2, kAutoRow = 3, kLanguageRow = 4, kFullscreenRow = 5,
              kSkipRow = 6;

float rowY(int index) { return kFirstRowY - kRowStep * static_cast<float>(index); }

std::string onOff(bool on) { return game_text::get(on ? "settings.on" : "settings.off"); }

// The index of `value` among `choices` moved by `step`, kept inside them.
template <class T>
T stepped(std::span<const T> choices, T value, int step) {
    // A value not among the choices leaves `at` one past the end, so a step either way lands on
    // the last choice.
    size_t at = 0;
    while (at < choices.size() && choices[at] != value) ++at;
    // Signed, so that stepping down from index 0 gives -1 and is clamped to 0 instead of wrapping.
    // `choices` must not be empty, or the upper bound falls below the lower.
    const long next = std::clamp(static_cast<long>(at) + step, 0L, static_cast<long>(choices.size()) - 1);
    return choices[static_cast<size_t>(next)];
}

}  // namespace

// One pair of functions shared by all layers, both empty until someone fills them in. That must
// happen before a layer is created, since init() decides then whether to add the row.
SettingsLayer::Fullscreen& SettingsLayer::fullscreen() {
    static Fullscreen instance;
    return instance;
}

SettingsLayer* SettingsLayer::create() { return eng::createWithInit<SettingsLayer>(); }

bool SettingsLayer::init() {
    makeFramedOverlay(*this, kShadeZ, kFrameZ);
    settings_ = settings::load(eng::saveStore());
    // Below the frame's gold rule, which a heading higher up would cross.
    heading_ = rowLabel(-1, game_text::get("settings.title"), windowPoint(0.5f, 0.77f));
    names_.emplace_back("settings.title", heading_);

    // Makes a row's change for one volume. The result holds a reference to the field, so it must
    // be given a member of settings_, not a local copy; a press past either end leaves the level
    // where it is.
    const auto volume = [](int& level) {
        return [&level](int step) { level = std::clamp(level + step, 0, eng::Volume::kLoudest); };
    };
    addRow(kMusicRow, "settings.music", "music_down", "music_up", nullptr, volume(settings_.musicVolume));
    addRow(kEffectsRow, "settings.effects", "effects_down", "effects_up", nullptr, volume(settings_.effectsVolume));
    addRow(kSpeedRow, "settings.speed", "speed_down", "speed_up", nullptr, [this](int step) {
        // The rows run from slowest to fastest, so the right arrow speeds the text up. stepped()
        // names its type outright because a vector converts to a span only when nothing has to be
        // deduced.
        std::vector<settings::TextSpeed> speeds;
        for (const settings::TextSpeedRow& row : settings::textSpeeds()) speeds.push_back(row.speed);
        settings_.textSpeed = stepped<settings::TextSpeed>(speeds, settings_.textSpeed, step);
    });
    addRow(kAutoRow, "settings.auto", "auto_down", "auto_up", nullptr, [this](int step) {
        settings_.autoAdvance = stepped<int>(settings::autoAdvanceChoices(), settings_.autoAdvance, step);
    });
    addRow(kLanguageRow, "settings.language", nullptr, nullptr, "language", [](int) {
        using game_text::Language;
        // A switch between two languages, so the step is ignored. The new one is set before
        // changed() runs, and showValues() then redraws the screen's texts in it.
        const Language next = game_text::current() == Language::Zh ? Language::En : Language::Zh;
        eng::saveStore().setString(game_text::kLanguageKey, std::string(game_text::code(next)));
        game_text::set(next);
    });
    // Without both functions the row is left out: its toggle stays null and the skip row moves up
    // into its place.
    if (fullscreen().set && fullscreen().get)
        addRow(kFullscreenRow, "settings.fullscreen", nullptr, nullptr, "fullscreen", [](int) {
            const bool full = !fullscreen().get();
            fullscreen().set(full);
            window_setting::setFullscreen(eng::saveStore(), full);
        });
    addRow(kSkipRow, "settings.skip_read", nullptr, nullptr, "skip_read", [this](int) { settings_.skipRead = !settings_.skipRead; });

    LabelButton* close = LabelButton::create("", kCloseWidth, kCloseHeight, kTextNominalSize, [this](eng::Node* s) { menuCloseButtonOn(s); });
    close->followText("settings.close");
    addChild(labelButtonMenu(close, windowPoint(0.5f, 0.24f)), kButtonZ);
    buttons_.emplace_back("close", close);
    // Comes after the rows, as it uses their labels and toggles, which were created with empty
    // text.
    showValues();
    return true;
}

eng::Label* SettingsLayer::rowLabel(int, const std::string& text, eng::Vec2 at) {
    eng::Label* label = game_label::create(text, kTextNominalSize);
    label->setPosition(at);
    addChild(label, kTextZ);
    return label;
}

// Adds a toggle when `toggleName` is given, and otherwise two arrows with the value between them,
// which then need `downName` and `upName`. Rows appear in the order of the calls.
void SettingsLayer::addRow(int index, const std::string& nameKey, const char* downName, const char* upName,
                           const char* toggleName, std::function<void(int)> change) {
    const float y = rowY(shownRows_++);
    eng::Label* name = rowLabel(index, game_text::get(nameKey), windowPoint(kNameX, y));
    // Anchored at its right edge, so names of different lengths all end at kNameX.
    name->setAnchorPoint(eng::Vec2(1, 0.5f));
    names_.emplace_back(nameKey, name);
    // Builds the handler for one button. `change` is captured by value because the handler
    // outlives this call.
    auto press = [this, change](int step) {
        return [this, change, step](eng::Node*) {
            eng::Audio::instance().playEffect("se_button2.mp3");
            change(step);
            changed();
        };
    };
    if (toggleName) {
        LabelButton* toggle = LabelButton::create("", kToggleWidth, kArrowHeight, kTextNominalSize, press(1));
        addChild(labelButtonMenu(toggle, windowPoint(kValueX, y)), kButtonZ);
        buttons_.emplace_back(toggleName, toggle);
        toggles_[index] = toggle;
        return;
    }
    for (auto [name, step, x] : {std::tuple{downName, -1, kDownX}, std::tuple{upName, 1, kUpX}}) {
        LabelButton* arrow = LabelButton::create(step < 0 ? "<" : ">", kArrowWidth, kArrowHeight, kTextNominalSize, press(step));
        addChild(labelButtonMenu(arrow, windowPoint(x, y)), kButtonZ);
        buttons_.emplace_back(name, arrow);
    }
    values_[index] = rowLabel(index, "", windowPoint(kValueX, y));
}

// Writes and applies the whole of settings_ after any press, even one that changed nothing or only
// the language or full screen.
void SettingsLayer::changed() {
    settings::save(eng::saveStore(), settings_);
    settings::apply(settings_);
    showValues();
}

void SettingsLayer::showValues() {
    // Looked up again by key each time, which is how the heading and row names follow a change of
    // language.
    for (auto& [key, label] : names_) label->setString(game_text::get(key));
    auto of = [](int level) { return std::to_string(level) + "/" + std::to_string(eng::Volume::kLoudest); };
    values_[kMusicRow]->setString(of(settings_.musicVolume));
    values_[kEffectsRow]->setString(of(settings_.effectsVolume));
    values_[kSpeedRow]->setString(game_text::get(settings::rowOf(settings_.textSpeed).textKey));
    values_[kAutoRow]->setString(settings_.autoAdvance == 0
                                     ? game_text::get("settings.off")
                                     : std::to_string(settings_.autoAdvance) + game_text::get("settings.seconds"));
    toggles_[kLanguageRow]->setText(game_text::get("settings.language_name"));
    // Asks the window itself, so the toggle shows the state it reports and not merely the one
    // requested.
    if (toggles_[kFullscreenRow]) toggles_[kFullscreenRow]->setText(onOff(fullscreen().get()));
    toggles_[kSkipRow]->setText(onOff(settings_.skipRead));
}

// Has nothing to save or undo: changed() has already kept each press.
void SettingsLayer::menuCloseButtonOn(eng::Node*) {
    setTouchEnabled(false);
    eng::Audio::instance().playEffect("se_button.mp3");
    removeFromParent(true);
}

std::vector<std::pair<std::string, eng::Node*>> SettingsLayer::scriptButtons() { return buttons_; }
