// The settings, over the title or the sub menu: music and effects volume, the text's speed,
// auto-advance, the language, full screen (where the window can switch) and whether read story text
// may be skipped. Each change is kept in the save store and takes effect at once; close leaves the
// screen beneath as it was.
#pragma once

#include <functional>
#include <string>

#include "app/label_button.h"
#include "app/scripted_screen.h"
#include "app/settings.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"

class SettingsLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kShadeZ = 1, kFrameZ = 2, kTextZ = 3, kButtonZ = 4;
    static constexpr float kTextNominalSize = 8;
    // A row: its name ends at kNameX, its value stands between the arrows at kDownX and kUpX, or a
    // toggle at kValueX (fractions of the window's width).
    static constexpr float kNameX = 0.43f, kDownX = 0.5f, kValueX = 0.585f, kUpX = 0.67f;
    static constexpr float kArrowWidth = 30, kArrowHeight = 24, kToggleWidth = 120;
    static constexpr float kCloseWidth = 90, kCloseHeight = 30;

    // Where the window can fill the screen (the desktop): how to switch it and whether it does.
    struct Fullscreen {
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    static Fullscreen& fullscreen();

    static SettingsLayer* create();
    const char* className() const override { return "SettingsLayer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }

    void menuCloseButtonOn(eng::Node* sender);
    const settings::Settings& current() const { return settings_; }

    bool isOverlay() const override { return true; }
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;

private:
    struct Row;
    void addRow(int index, const std::string& nameKey, const char* downName, const char* upName, const char* toggleName,
                std::function<void(int)> change);
    // Keeps, applies and shows the settings after a change.
    void changed();
    void showValues();
    eng::Label* rowLabel(int index, const std::string& text, eng::Vec2 at);

    settings::Settings settings_;
    std::vector<std::pair<std::string, eng::Node*>> buttons_;
    std::vector<std::pair<std::string, eng::Label*>> names_;  // by text key, to follow the language
    eng::Label* heading_ = nullptr;
    int shownRows_ = 0;  // rows shown above the next one (the full screen's only where it can switch)
    eng::Label* values_[7] = {};
    LabelButton* toggles_[7] = {};
};
