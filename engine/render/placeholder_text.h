// The file name written across a placeholder picture, so that a player can tell missing art apart.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace eng {

// `pixels` with `fileName` written in its middle, white with a dark shadow, shrunk to fit its width.
// Uses the engine's text backend; the pixels come back unchanged when it renders no text.
Image writeNameOnPlaceholder(Image pixels, const std::string& fileName);

}  // namespace eng
