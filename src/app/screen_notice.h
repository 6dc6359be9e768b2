// A line of text over whatever screen is up, for a moment: what a desktop key did ("volume 7/10").
#pragma once

#include <string>

#include "engine/audio/audio.h"

namespace screen_notice {

inline constexpr float kSeconds = 1.5f;

// Shows `text` in a dark strip along the top of the screen for `seconds`, in place of any notice up.
void show(const std::string& text, float seconds = kSeconds);

// What M and the volume keys say: "Sound off", "Volume 7/10", or "Music 7/10   Effects 5/10" when the
// settings set them apart, in the language in use.
std::string volumeText(const eng::Volume& volume);

}  // namespace screen_notice
