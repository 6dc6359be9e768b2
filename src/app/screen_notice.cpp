/*
 * Puts a short-lived strip of text over the running screen by handing it to the director, and
 * words the volume settings for such a strip.
 */
#include "app/screen_notice.h"

#include "app/game_label.h"
#include "app/game_text.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace screen_notice {
namespace {

constexpr float kStripHeight = 40;
constexpr float kNominalTextSize = 12;

}  // namespace

void show(const std::string& text, float seconds) {
    eng::Director& director = eng::Director::instance();
    const eng::Size design = director.designSize();
    eng::LayerColor* strip = eng::LayerColor::create(eng::Color4B{0, 0, 0, 200});
    strip->setContentSize(eng::Size(design.width, kStripHeight));
    // Heights count from the bottom, so the strip starts its own height below the top edge: 440 on
    // a design 480 high.
    strip->setPosition(eng::Vec2(0, design.height - kStripHeight));
    eng::Label* label = game_label::create(text, kNominalTextSize);
    label->setPosition(eng::Vec2(design.width / 2, kStripHeight / 2));
    strip->addChild(label);
    director.showNotice(strip, seconds);
}

std::string volumeText(const eng::Volume& volume) {
    // Muting is tested first, so the levels are not named while the sound is off. Equal levels
    // share one figure; 7 and 5 are shown apart.
    if (volume.muted) return game_text::get("notice.sound_off");
    auto of = [](int step) { return " " + std::to_string(step) + "/" + std::to_string(eng::Volume::kLoudest); };
    if (volume.music == volume.effects) return game_text::get("notice.volume") + of(volume.music);
    return game_text::get("notice.music") + of(volume.music) + "   " + game_text::get("notice.effects") + of(volume.effects);
}

}  // namespace screen_notice
