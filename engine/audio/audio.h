// Background music and sound effects.
//
// The front end keeps the game's view of what plays (the music asked for, paused or not) and a
// history of every call, which headless runs and tests read. A backend plays the files; a file that
// cannot be found plays nothing and is logged once.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace eng {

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

    const std::vector<AudioCall>& history() const { return history_; }
    // Sound files asked for that the asset search path does not have, sorted, each once.
    const std::set<std::string>& missingFiles() const { return missing_; }
    void clearHistory() { history_.clear(); }
    // Not owned; null selects the silent backend.
    void setBackend(AudioBackend* backend);
    void reset();

private:
    std::string resolve(const std::string& file) const;

    std::string music_;
    bool paused_ = false;
    std::vector<AudioCall> history_;
    mutable std::set<std::string> missing_;
    AudioBackend* backend_ = nullptr;
};

}  // namespace eng
