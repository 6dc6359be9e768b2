/*
 * Checks how the shared Audio object turns a game's sound requests into backend calls, and how a
 * Volume becomes a gain. A request takes two paths: it goes into the history under the name the
 * game used, and it reaches the backend only if there is something to do, with the path of the
 * file that was found. The fixture supplies small sound files and a recording backend, so tests
 * compare both paths as lists of strings. Audio is a singleton, so backends must be detached
 * before they die and a changed volume put back.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/missing_files.h"
#include "engine/headless/headless_platform.h"
#include "support/asset_folder.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using eng::Audio;
namespace missing_files = eng::missing_files;
using Ops = std::vector<std::string>;

// Notes each call as a short string in order, so one comparison covers calls, arguments and
// sequence. It doesn't override setVolume, so volume changes leave no entry in ops.
class RecordingBackend : public eng::AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override { ops.push_back("play " + name(path) + (loop ? " loop" : "")); }
    void stopMusic() override { ops.push_back("stop"); }
    void pauseMusic() override { ops.push_back("pause"); }
    void resumeMusic() override { ops.push_back("resume"); }
    void preloadEffect(const std::string& path) override { ops.push_back("preload " + name(path)); }
    void playEffect(const std::string& path) override { ops.push_back("effect " + name(path)); }
    // Drops the folder, which depends on where the assets were written, but keeps the extension,
    // so a test can see which format was picked.
    static std::string name(const std::string& path) { return fs::path(path).filename().string(); }
    Ops ops;
};

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The content needn't be real audio: the recording backend notes the path and never opens
        // the file.
        for (const char* f : {"bgm_title.mp3", "bgm_room.mp3", "se_riddle117.mp3"}) assets.write(f, "sound");
        audio.setBackend(&backend);
    }
    // Runs before the fixture's members are destroyed, so the singleton doesn't keep a pointer to
    // a dead backend.
    void TearDown() override { audio.setBackend(nullptr); }
    // Flattens each entry to "op file", plus " loop" if set. A call without a file keeps the
    // separating space, hence "pauseMusic " in the expected lists.
    Ops history() const {
        Ops out;
        for (const auto& call : audio.history()) out.push_back(call.op + " " + call.file + (call.loop ? " loop" : ""));
        return out;
    }

    eng::HeadlessPlatform platform;
    Audio& audio = Audio::instance();
    RecordingBackend backend;
    AssetFolder assets;
};

TEST_F(AudioTest, FrontEndRecordsEveryCallAndKnowsWhatIsPlaying) {
    audio.playBackgroundMusic("bgm_title.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "bgm_title.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentBackgroundMusic(), "bgm_title.mp3") << "paused music is still the music";
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("bgm_room.mp3", false);
    audio.preloadEffect("se_riddle117.mp3");
    audio.playEffect("se_riddle117.mp3");
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "");

    EXPECT_EQ(history(), (Ops{"playMusic bgm_title.mp3 loop", "pauseMusic ", "resumeMusic ",
                              "playMusic bgm_room.mp3", "preloadEffect se_riddle117.mp3",
                              "playEffect se_riddle117.mp3", "stopMusic "}));
    // Starting the second track sends no "stop" first: a backend gets a bare "play" while music is
    // on and must replace it itself.
    EXPECT_EQ(backend.ops, (Ops{"play bgm_title.mp3 loop", "pause", "resume", "play bgm_room.mp3",
                                "preload se_riddle117.mp3", "effect se_riddle117.mp3", "stop"}));
}

// With no music the front end keeps both calls from the backend, yet the history still gets them.
TEST_F(AudioTest, PauseAndResumeWithoutMusicDoNothingButAreRecorded) {
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(backend.ops.empty());
    EXPECT_EQ(history(), (Ops{"pauseMusic ", "resumeMusic "}));
}

TEST_F(AudioTest, MissingFilePlaysNothingAndIsNotedOnceWithoutALogLine) {
    LogCapture log;
    audio.playBackgroundMusic("bgm_title.mp3", true);
    audio.playEffect("se_enginetest_missing.mp3");
    audio.playEffect("se_enginetest_missing.mp3");
    audio.preloadEffect("se_enginetest_missing.mp3");
    audio.playBackgroundMusic("bgm_enginetest_missing.mp3", true);
    EXPECT_EQ(backend.ops, (Ops{"play bgm_title.mp3 loop", "stop"})) << "the old music stops, nothing new plays";
    EXPECT_EQ(audio.currentBackgroundMusic(), "bgm_enginetest_missing.mp3") << "what the game asked for";
    EXPECT_EQ(log.warnings, std::vector<std::string>{}) << "missing files are summed up at the end, not each logged";
    std::vector<std::string> missing = missing_files::list(missing_files::Kind::Sound);
    for (const char* file : {"se_enginetest_missing.mp3", "bgm_enginetest_missing.mp3"})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), file), 1) << file;
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "bgm_title.mp3"), 0) << "it is there";
    EXPECT_EQ(audio.history().size(), 5u) << "every call is recorded, found or not";
    // The effect was asked for first but is listed second, so the list doesn't follow the order of
    // the requests.
    EXPECT_EQ(missing, (std::vector<std::string>{"bgm_enginetest_missing.mp3", "se_enginetest_missing.mp3"}))
        << "each missing name once, found ones not at all";
}

// Music ships as Ogg Vorbis under the stem the game names: "x.mp3" finds x.ogg, a file of the very name
// wins over its stand-in, and the history keeps the name the game asked for.
TEST_F(AudioTest, ASoundAskedForByNameIsFoundInTheFormatItShipsIn) {
    assets.write("bgm_loop.ogg", "sound");
    assets.write("se_both.mp3", "sound");
    assets.write("se_both.ogg", "sound");
    assets.write("se_wave.wav", "sound");
    // A trap for the last request: cutting "sub.mp3/se_gone" at its last dot would leave "sub" and
    // wrongly find this file.
    assets.write("sub.ogg", "sound");
    audio.playBackgroundMusic("bgm_loop.mp3", true);
    audio.playEffect("se_both.mp3");
    audio.playEffect("se_wave.mp3");
    audio.playEffect("sub.mp3/se_gone");
    EXPECT_EQ(backend.ops, (Ops{"play bgm_loop.ogg loop", "effect se_both.mp3", "effect se_wave.wav"}))
        << "a dot in a folder's name is not the file's extension";
    EXPECT_EQ(audio.currentBackgroundMusic(), "bgm_loop.mp3");
    EXPECT_EQ(missing_files::list(missing_files::Kind::Sound), (std::vector<std::string>{"sub.mp3/se_gone"}));
}

TEST_F(AudioTest, EngineResetForgetsMusicAndHistory) {
    audio.playBackgroundMusic("bgm_room.mp3", true);
    audio.playEffect("se_enginetest_missing.mp3");
    eng::resetEngine();
    EXPECT_TRUE(audio.history().empty());
    EXPECT_TRUE(missing_files::list(missing_files::Kind::Sound).empty());
    EXPECT_EQ(audio.currentBackgroundMusic(), "");
}

// Each step down multiplies the gain by 10^(-3/20), about 0.7079, so two steps give 0.5012. Level
// 1 gives 0.0447, which is 27 dB or nine steps below the top. Level 0 is true silence, not one
// more step, mute overrides the level, and levels outside the range count as the nearest end.
TEST(Volume, StepsOf3dBFromSilentToAsRendered) {
    struct Case {
        eng::Volume volume;
        float gain;
    };
    const int top = eng::Volume::kLoudest;
    for (const Case& c : {Case{{top, false}, 1.0f}, Case{{top - 1, false}, 0.7079f}, Case{{top - 2, false}, 0.5012f},
                          Case{{1, false}, 0.0447f}, Case{{0, false}, 0.0f}, Case{{top, true}, 0.0f},
                          Case{{top + 5, false}, 1.0f}, Case{{-3, false}, 0.0f}})
        EXPECT_NEAR(c.volume.gain(), c.gain, 1e-3) << "level " << c.volume.level << (c.volume.muted ? " muted" : "");
}

TEST_F(AudioTest, VolumeReachesTheBackendStaysInRangeAndOutlastsAReset) {
    struct VolumeBackend : eng::AudioBackend {
        void setVolume(const eng::Volume& v) override { seen.push_back(v); }
        std::vector<eng::Volume> seen;
    } volumes;
    audio.setBackend(&volumes);
    // 14 is above the range, so the level is cut to kLoudest while the mute flag is kept.
    audio.setVolume(eng::Volume{14, true});
    EXPECT_EQ(audio.volume(), (eng::Volume{eng::Volume::kLoudest, true}));
    eng::resetEngine();
    EXPECT_EQ(audio.volume(), (eng::Volume{eng::Volume::kLoudest, true})) << "the player's setting, not the game's";
    audio.setBackend(&backend);
    audio.setBackend(&volumes);
    // The reset adds no fourth entry: it neither changes the volume nor sends it again.
    ASSERT_EQ(volumes.seen.size(), 3u) << "on being set, on the change, and on becoming the backend again";
    EXPECT_EQ(volumes.seen.back(), (eng::Volume{eng::Volume::kLoudest, true}));
    // The setting outlasts even a reset, so without this later tests would start muted.
    audio.setVolume(eng::Volume{});
    // The local backend is destroyed when the test body ends, before TearDown, so it has to be
    // detached here.
    audio.setBackend(nullptr);
}

}  // namespace
