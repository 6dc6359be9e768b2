/*
 * Forwards each audio call to the page's script and keeps no state here. Pause and resume share
 * one script function, as do preloading and playing an effect, told apart by a 0 or 1 flag.
 */
#include "engine/web/web_audio.h"

#include "engine/web/web_js.h"

namespace eng {

void WebAudio::playMusic(const std::string& path, bool loop) { escape1_audio_music(path.c_str(), loop ? 1 : 0); }
void WebAudio::stopMusic() { escape1_audio_stop(); }
void WebAudio::pauseMusic() { escape1_audio_pause(1); }
void WebAudio::resumeMusic() { escape1_audio_pause(0); }
void WebAudio::preloadEffect(const std::string& path) { escape1_audio_effect(path.c_str(), 0); }
void WebAudio::playEffect(const std::string& path) { escape1_audio_effect(path.c_str(), 1); }
void WebAudio::setVolume(const Volume& volume) { escape1_audio_gain(volume.musicGain(), volume.effectsGain()); }

}  // namespace eng
