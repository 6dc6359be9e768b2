/*
 * Keeps the game's view of its sound and passes requests on to a backend that does the playing.
 * Play and preload calls go into the history first, then the name is turned into a path, and the
 * backend gets only paths that were found. The volume is held as clamped steps and handed whole to
 * the backend, at each change and when a backend is set. A shared silent backend stands in for
 * null, so calls need no check.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/missing_files.h"

namespace eng {
namespace {
AudioBackend gSilent;

// Formats a sound may ship in under the name the game asks for: music is Ogg Vorbis, whose loops
// join without the tick MP3 leaves, while the game still names "bgm_riddle6.mp3".
constexpr const char* kSoundFormats[] = {".ogg", ".mp3", ".wav"};

// The file shipped for `file`: itself, else the first of the same stem in another sound format.
std::string standInFor(const std::string& file) {
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathFor(file);
    const size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/click" has no extension to swap, so
    // its empty path is returned.
    if (!path.empty() || dot == std::string::npos || file.find('/', dot) != std::string::npos) return path;
    for (const char* format : kSoundFormats) {
        path = files.fullPathFor(file.substr(0, dot) + format);
        if (!path.empty()) return path;
    }
    return {};
}
}  // namespace

Audio& Audio::instance() {
    static Audio* audio = [] {
        auto* a = new Audio;
        // Replaces the null backend_ with the silent one before any caller can reach it.
        a->setBackend(nullptr);
        return a;
    }();
    return *audio;
}

namespace {

float stepGain(int step) {
    step = std::clamp(step, 0, Volume::kLoudest);
    if (step == 0) return 0.0f;
    // Step 8 is 6 dB down, 10^(-6/20) or about 0.5. Step 0 returns earlier because this formula
    // would still leave it audible, at about 0.03.
    return std::pow(10.0f, -3.0f * static_cast<float>(Volume::kLoudest - step) / 20.0f);
}

}  // namespace

float Volume::gain() const { return muted ? 0.0f : stepGain(level); }
float Volume::musicGain() const { return gain() * stepGain(music); }
float Volume::effectsGain() const { return gain() * stepGain(effects); }

void Audio::setBackend(AudioBackend* backend) {
    backend_ = backend ? backend : &gSilent;
    backend_->setVolume(volume_);
}

void Audio::setVolume(Volume volume) {
    volume.level = std::clamp(volume.level, 0, Volume::kLoudest);
    volume.music = std::clamp(volume.music, 0, Volume::kLoudest);
    volume.effects = std::clamp(volume.effects, 0, Volume::kLoudest);
    volume_ = volume;
    backend_->setVolume(volume_);
}

std::string Audio::resolve(const std::string& file) {
    std::string path = standInFor(file);
    if (path.empty()) missing_files::note(missing_files::Kind::Sound, file);
    return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    history_.push_back({"playMusic", file, loop});
    music_ = file;
    paused_ = false;
    std::string path = resolve(file);
    // music_ already names the piece that was not found; the previous one is stopped so that it
    // does not play on under that name.
    if (path.empty()) {
        backend_->stopMusic();
        return;
    }
    backend_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic(bool) {
    history_.push_back({"stopMusic", "", false});
    music_.clear();
    paused_ = false;
    backend_->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    history_.push_back({"pauseMusic", "", false});
    // Without music the call is recorded but isMusicPaused() stays false.
    if (music_.empty()) return;
    paused_ = true;
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    history_.push_back({"resumeMusic", "", false});
    if (music_.empty()) return;
    paused_ = false;
    backend_->resumeMusic();
}

void Audio::preloadEffect(const std::string& file) {
    history_.push_back({"preloadEffect", file, false});
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

void Audio::playEffect(const std::string& file) {
    history_.push_back({"playEffect", file, false});
    std::string path = resolve(file);
    if (!path.empty()) backend_->playEffect(path);
}

void Audio::reset() {
    music_.clear();
    paused_ = false;
    history_.clear();
}

}  // namespace eng
