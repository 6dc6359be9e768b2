// SDL2_mixer on SDL's dummy audio driver (no sound card needed), and on a driver that does not exist.
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using eng::SdlAudio;

// A second of a quiet 440 Hz tone, 16-bit mono WAV.
std::string writeTone(const std::string& path) {
    const int rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
    return path;
}

// A mixer on the dummy driver and a tone file for it.
class DummyAudio : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(audio.isOpen()); }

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

TEST_F(DummyAudio, EffectsAreDecodedOnce) {
    audio.preloadEffect(tone);
    audio.playEffect(tone);
    audio.playEffect(tone);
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
    ASSERT_EQ(log.warnings.size(), 2u) << "one for the music, one for the effect";
    EXPECT_NE(log.warnings[0].find(path), std::string::npos) << log.warnings[0];
}

TEST(SdlAudio, WithoutADeviceEverythingIsSilentAfterOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "escape1-no-such-driver");
    LogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.isOpen());
    audio.playMusic("/nonexistent.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.preloadEffect("/nonexistent.mp3");
    audio.playEffect("/nonexistent.mp3");
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace
