// SDL2_mixer on SDL's dummy audio driver (no sound card needed), and on a driver that does not exist.
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <fstream>
#include <future>

#include "engine/sdl/mixer_library.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using eng::SdlAudio;

// A second of a quiet 440 Hz tone, 16-bit mono WAV.
std::string writeTone(const std::string& path) {
    // As many samples as the rate makes exactly one second.
    const int rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write a number's bytes in memory order, which is the little-endian order of WAV
    // on a little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers and 44100 of samples,
    // 44136 in all.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // A format block of 16 bytes: PCM, one channel, 22050 samples and 44100 bytes a second, 2
    // bytes a sample, 16 bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // The sign changes every 25 samples, so a wave takes 50 and the tone is 22050 / 50 = 441 Hz.
    // The cast keeps the bit pattern of the negative samples.
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
    return path;
}

// A mixer on the dummy driver and a tone file for it.
class DummyAudio : public testing::Test {
protected:
    void SetUp() override {
        // The device opens on a thread of its own, so its state means nothing until that has
        // finished.
        audio.waitUntilSettled();
        ASSERT_TRUE(audio.isOpen());
    }

    // Declared before the audio so that the variable is set when the device opens, and put back
    // only after the audio is destroyed.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    SdlAudio audio;
    TempDir dir;
    std::string tone = writeTone(dir.file("tone.wav"));
};

TEST_F(DummyAudio, MusicPlaysPausesResumesAndStops) {
    audio.playMusic(tone, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(tone, false);
    EXPECT_TRUE(audio.isMusicPlaying()) << "once is still playing at first";
}

// A stop or a change of piece fades the music out first: what the mixer is asked to do shows at
// once, and the last request wins over one still waiting for its fade.
TEST_F(DummyAudio, AChangeOfPieceWaitsForItsFadeAndAStopCancelsIt) {
    const std::string other = writeTone(dir.file("other.wav"));
    audio.playMusic(tone, true);
    audio.playMusic(other, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused()) << "the next piece will start paused";
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "the piece still to come is dropped";
    audio.update();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(DummyAudio, EffectsAreDecodedOnce) {
    audio.preloadEffect(tone);
    audio.playEffect(tone);
    audio.playEffect(tone);
    // One preload and two plays of the same path share a single decoded effect.
    EXPECT_EQ(audio.loadedEffects(), 1u);
}

TEST_F(DummyAudio, UndecodableFileIsNamedOnceAndPlaysNothing) {
    std::string path = dir.file("not-music.mp3");
    std::ofstream(path) << "not music at all";
    LogCapture log;
    audio.playMusic(path, true);
    audio.playMusic(path, true);
    audio.playEffect(path);
    audio.playEffect(path);
    EXPECT_FALSE(audio.isMusicPlaying());
    // Four failed calls give two warnings: music and effects each report a bad file the first time
    // and keep quiet about it afterwards.
    ASSERT_EQ(log.warnings.size(), 2u) << "one for the music, one for the effect";
    EXPECT_NE(log.warnings[0].find(path), std::string::npos) << log.warnings[0];
}

TEST(SdlAudio, WithoutADeviceEverythingIsSilentAfterOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "escape1-no-such-driver");
    LogCapture log;
    SdlAudio audio;
    audio.waitUntilSettled();
    EXPECT_FALSE(audio.isOpen());
    audio.playMusic("/nonexistent.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.preloadEffect("/nonexistent.mp3");
    audio.playEffect("/nonexistent.mp3");
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The one warning is about the device. The missing files add none, since without a device the
    // requests end quietly.
    EXPECT_EQ(log.warnings.size(), 1u);
}

// A machine without the mixer plays on silently, and says once which library it lacks.
TEST(SdlAudio, WithoutTheMixerEverythingIsSilentAfterOneWarningNamingIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    SdlAudio audio([] {
        eng::mixer::Library lib{};
        std::string error;
        eng::mixer::load("libescape1-no-such-mixer.so.0", lib, error);
        return error;
    });
    audio.waitUntilSettled();
    EXPECT_FALSE(audio.isOpen());
    audio.playMusic("/nonexistent.ogg", true);
    audio.playEffect("/nonexistent.mp3");
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("libescape1-no-such-mixer.so.0"), std::string::npos) << log.warnings[0];
}

// The window starts the opening once its first frame is shown: nothing is opened before, what was
// asked for meanwhile plays once the device is open, and a backend never started opens nothing.
TEST(SdlAudio, ABackendStartedLaterOpensOnlyWhenAskedAndKeepsTheMusicMeanwhile) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    const std::string tone = writeTone(dir.file("tone.wav"));
    int openings = 0;
    auto open = [&openings] {
        ++openings;
        return SdlAudio::openDevice();
    };
    {
        SdlAudio audio(open, SdlAudio::Start::later);
        audio.playMusic(tone, true);
        audio.pauseMusic();
        EXPECT_FALSE(audio.update());
        EXPECT_EQ(openings, 0);
        audio.startOpening();
        audio.startOpening();
        audio.waitUntilSettled();
        ASSERT_TRUE(audio.isOpen());
        EXPECT_EQ(openings, 1);
        EXPECT_TRUE(audio.isMusicPaused()) << "the music kept, with its pause";
    }
    { SdlAudio never(open, SdlAudio::Start::later); }
    EXPECT_EQ(openings, 1);
}

// The device opening on its thread, held back until the test lets it go.
class OpeningAudio : public testing::Test {
protected:
    // A test that stops before openNow would otherwise leave the opening thread waiting at the
    // gate.
    void TearDown() override { release(); }
    void release() {
        // Setting a promise twice throws, and both openNow and TearDown come through here.
        if (!released_) gate_.set_value();
        released_ = true;
    }
    // Settles with the real device once released.
    void openNow() {
        release();
        audio.waitUntilSettled();
        ASSERT_TRUE(audio.isOpen());
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    // Must stay above the audio, whose initialiser takes the future from it.
    std::promise<void> gate_;
    bool released_ = false;
    // A shared future can be copied along with the lambda that holds it, which a plain future
    // cannot.
    SdlAudio audio{[opened = gate_.get_future().share()] {
        opened.wait();
        return SdlAudio::openDevice();
    }};
    TempDir dir;
    std::string tone = writeTone(dir.file("tone.wav"));
};

TEST_F(OpeningAudio, MusicAskedForMeanwhileStartsOnceTheDeviceIsOpen) {
    audio.playMusic(tone, true);
    EXPECT_FALSE(audio.update()) << "still opening";
    EXPECT_FALSE(audio.isMusicPlaying());
    openNow();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicPaused());
}

TEST_F(OpeningAudio, TheLastMusicRequestWinsWithItsPause) {
    audio.playMusic("/nonexistent-first.mp3", true);
    audio.playMusic(tone, false);
    audio.pauseMusic();
    openNow();
    // The first request names a file that does not exist, so music playing shows that the second
    // replaced it. Paused music still counts as playing.
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
}

TEST_F(OpeningAudio, StoppedMeanwhileLeavesNothingToStart) {
    audio.playMusic(tone, true);
    audio.stopMusic();
    openNow();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(OpeningAudio, EffectsMeanwhileAreDroppedAndPreloadsKept) {
    audio.playEffect(dir.file("dropped.wav"));
    audio.preloadEffect(tone);
    openNow();
    // The dropped effect's file was never written; the count comes from the preload, which waited
    // for the device.
    EXPECT_EQ(audio.loadedEffects(), 1u) << "only the preloaded effect was decoded";
}

TEST_F(OpeningAudio, TheVolumeSetMeanwhileAppliesOnOpening) {
    audio.setVolume(eng::Volume{0, false});
    openNow();
    EXPECT_EQ(audio.musicVolume(), 0);
    EXPECT_EQ(audio.effectVolume(), 0);
    audio.setVolume(eng::Volume{eng::Volume::kLoudest, false});
    EXPECT_EQ(audio.musicVolume(), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.effectVolume(), MIX_MAX_VOLUME);
    audio.setVolume(eng::Volume{eng::Volume::kLoudest - 2, false});
    EXPECT_EQ(audio.musicVolume(), 64) << "two steps of 3 dB halve the amplitude";
    audio.setVolume(eng::Volume{eng::Volume::kLoudest, true});
    EXPECT_EQ(audio.musicVolume(), 0);
    // Music and effects each at a step of their own.
    audio.setVolume(eng::Volume{eng::Volume::kLoudest, false, eng::Volume::kLoudest - 2, 0});
    EXPECT_EQ(audio.musicVolume(), 64);
    EXPECT_EQ(audio.effectVolume(), 0);
    audio.setVolume(eng::Volume{eng::Volume::kLoudest - 2, false, eng::Volume::kLoudest, eng::Volume::kLoudest - 2});
    EXPECT_EQ(audio.musicVolume(), 64);
    EXPECT_EQ(audio.effectVolume(), 32) << "the level and the effects' own step together: four steps";
}

}  // namespace
