// Background music and sound effects.
//
// The front end keeps the game's view of what plays (the music asked for, paused or not) and a
// history of every call, which headless runs and tests read. A backend plays the files; a file that
// cannot be found plays nothing and is logged once. A sound is asked for by its name ("x.mp3") and
// found in whichever sound format it ships with that stem (x.ogg, x.mp3, x.wav).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace eng {

// The player's volume: steps of 3 dB from silent (0) to as rendered (kLoudest) for music and effects
// alike, a step of each kind's own below that, and a mute that keeps the steps.
struct Volume {
    static constexpr int kLoudest = 10;
    int level = kLoudest;
    bool muted = false;
    int music = kLoudest;
    int effects = kLoudest;
    // The factor the samples are played at, 0 to 1: of both kinds by `level`; of each by its own too.
    float gain() const;
    float musicGain() const;
    float effectsGain() const;
    bool operator==(const Volume&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Full paths of existing files.
    virtual void playMusic(const std::string& path, bool loop) {}
    virtual void stopMusic() {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void preloadEffect(const std::string& path) {}
    virtual void playEffect(const std::string& path) {}
    virtual void setVolume(const Volume& volume) {}
};

struct AudioCall {
    std::string op;    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "preloadEffect", "playEffect"
    std::string file;  // as the game named it; empty for calls without a file
    bool loop = false;
};

class Audio {
public:
    static Audio& instance();

    void playBackgroundMusic(const std::string& file, bool loop);
    // `releaseData` frees the decoded music; the game passes true when it will not need it again.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !music_.empty() && !paused_; }
    // The music now playing (paused or not), empty when none.
    const std::string& currentBackgroundMusic() const { return music_; }
    bool isMusicPaused() const { return paused_; }

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);

    // Applies to what plays now and later; kept over a change of backend and an engine reset.
    void setVolume(Volume volume);
    const Volume& volume() const { return volume_; }

    const std::vector<AudioCall>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // Not owned; null selects the silent backend.
    void setBackend(AudioBackend* backend);
    void reset();

private:
    std::string resolve(const std::string& file);

    std::string music_;
    bool paused_ = false;
    std::vector<AudioCall> history_;
    Volume volume_;
    AudioBackend* backend_ = nullptr;
};

}  // namespace eng
