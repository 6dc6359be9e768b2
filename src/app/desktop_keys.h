// What the desktop's keys do in the game beyond the phone's: Escape closes the front-most overlay.
#pragma once

namespace desktop_keys {

// Escape: the front-most overlay of the running scene (sub menu, item menu, help, settings, hint, a
// got-item picture) closes as its own way out would; true when one did. With no overlay open, or
// while a fade runs, nothing happens here and the key goes on as the back key.
bool closeFrontOverlay();

}  // namespace desktop_keys
