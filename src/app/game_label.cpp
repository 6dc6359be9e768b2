/*
 * Creates labels whose font and scaled size are worked out here, so a caller passes only the text
 * and a nominal size.
 */
#include "app/game_label.h"

#include "host/host_bridge.h"

namespace game_label {

std::string fontName() {
    return OriginalAndroidService::androidVersionCheck() < kOldHostApiLevel ? "fonts/ipamp.ttf" : "arial";
}

float fontSize(float nominal) {
    // About 1.779, so a nominal 12 becomes roughly 21.35.
    const float quotient = 854.0f / 480.0f;
    return nominal * quotient;
}

eng::Label* create(const std::string& text, float nominalSize) {
    return eng::Label::create(text, fontName(), fontSize(nominalSize));
}

}  // namespace game_label
