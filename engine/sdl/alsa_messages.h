// ALSA's own error lines ("ALSA lib pcm.c: ... Unknown PCM default") go to the engine's debug log
// instead of the terminal: on a machine without a sound card the one warning "no sound" says enough.
#pragma once

namespace eng {

// Safe to call more than once; in effect for the whole process.
void routeAlsaMessagesToDebugLog();

}  // namespace eng
