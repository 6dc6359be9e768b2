// What the desktop's keys do in the game beyond the phone's: Escape closes the front-most overlay.
#pragma once

#include <string>

namespace desktop_keys {

// Escape: the front-most overlay of the running scene (sub menu, item menu, help, settings, hint, a
// got-item picture) closes as its own way out would; true when one did. With no overlay open, or
// while a fade runs, nothing happens here and the key goes on as the back key.
bool closeFrontOverlay();

// Escape as the window hands it over: closes the front-most overlay as above and names the button of
// scripted play whose press does the same ("close"), so that a recording replays it; empty when
// nothing closed and the key goes on as the back key.
std::string escape();

}  // namespace desktop_keys
