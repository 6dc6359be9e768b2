#include "app/game_label.h"

#include "app/game_text.h"
#include "engine/core/notification_center.h"
#include "host/host_bridge.h"

namespace game_label {

std::string chineseFont() {
    return OriginalAndroidService::androidVersionCheck() < kOldHostApiLevel ? "fonts/ipamp.ttf" : "arial";
}

std::string fontName() { return fontFor(chineseFont()); }

std::string fontFor(const std::string& chinese) {
    return game_text::current() == game_text::Language::En ? kLatinFont : chinese;
}

float fontSize(float nominal) {
    const float quotient = 854.0f / 480.0f;
    return nominal * quotient;
}

eng::Label* create(const std::string& text, float nominalSize) {
    return eng::Label::create(text, fontName(), fontSize(nominalSize));
}

eng::Label* createText(const std::string& key, float nominalSize) {
    eng::Label* label = create(game_text::get(key), nominalSize);
    showText(label, key);
    return label;
}

// The label observes for itself, so it stops when it is destroyed.
void showText(eng::Label* label, const std::string& key, const std::string& chinese) {
    auto show = [label, key, chinese] {
        label->setFontName(fontFor(chinese));
        label->setString(key.empty() ? std::string() : game_text::get(key));
    };
    show();
    eng::NotificationCenter& center = eng::NotificationCenter::instance();
    center.removeObserver(label, game_text::kLanguageChanged);
    center.addObserver(label, game_text::kLanguageChanged, show);
}

}  // namespace game_label
