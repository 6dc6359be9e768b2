/*
 * Picks a face and size for each label from the host, the language and the text itself. A label
 * made by create keeps what it got, while one that went through showText sets its face and text
 * together, at once and again on each kLanguageChanged notice.
 */
#include "app/game_label.h"

#include <algorithm>

#include "app/game_text.h"
#include "engine/core/notification_center.h"
#include "host/host_bridge.h"

namespace game_label {

std::string chineseFont() {
    return OriginalAndroidService::androidVersionCheck() < kOldHostApiLevel ? "fonts/ipamp.ttf" : "arial";
}

std::string fontName(std::string_view text) { return fontFor(chineseFont(), text); }

// A UTF-8 lead byte of 0xE3 or more starts a character from U+3000 on.
std::string fontFor(const std::string& chinese, std::string_view text) {
    if (game_text::current() != game_text::Language::En) return chinese;
    // In UTF-8 the later bytes of a character stay below 0xC0, so testing every byte is enough: an
    // en dash (E2 80 93) stays Latin. The cast matters where char is signed and 0xE3 would be
    // negative.
    const bool fullWidth =
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
    return fullWidth ? chinese : kLatinFont;
}

float fontSize(float nominal) {
    // A nominal 24 gives about 42.7.
    const float quotient = 854.0f / 480.0f;
    return nominal * quotient;
}

eng::Label* create(const std::string& text, float nominalSize) {
    return eng::Label::create(text, fontName(text), fontSize(nominalSize));
}

eng::Label* createText(const std::string& key, float nominalSize) {
    eng::Label* label = create(game_text::get(key), nominalSize);
    showText(label, key);
    return label;
}

// The label observes for itself, so it stops when it is destroyed.
void showText(eng::Label* label, const std::string& key, const std::string& chinese) {
    // Key and face are captured by value, since the observer runs long after this call has
    // returned.
    auto show = [label, key, chinese] {
        const std::string text = key.empty() ? std::string() : game_text::get(key);
        label->setFontName(fontFor(chinese, text));
        label->setString(text);
    };
    show();
    eng::NotificationCenter& center = eng::NotificationCenter::instance();
    // A second showText on the same label replaces the first; otherwise both observers would set
    // its text.
    center.removeObserver(label, game_text::kLanguageChanged);
    center.addObserver(label, game_text::kLanguageChanged, show);
}

}  // namespace game_label
