// The lines that the libraries under SDL print on their own go to the engine's debug log instead
// of the terminal: ALSA's ("ALSA lib pcm.c: ... Unknown PCM default") on a machine without a sound
// card, and Wayland's ("error: XDG_RUNTIME_DIR is invalid") on one without a display. The engine's
// own warning ("no sound", "no display") says what matters in one line.
#pragma once

namespace eng {

// Safe to call more than once; in effect for the whole process.
void routeLibraryMessagesToDebugLog();

}  // namespace eng
