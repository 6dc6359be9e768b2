// The shipped music and effects (assets/sound): every file the game plays is there and nothing
// else; each decodes (with SDL2_mixer, as the game does) to a sound of a fitting length, at its
// loudness, below clipping, without a click or dead air at its ends; the music holds up folded to one
// speaker and the effects come through a phone's; the looping music joins its end to its start
// without a seam; all of it fits the download budget.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "assets/loudness.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { loopingMusic, musicOnce, effect };

struct SoundFile {
    const char* name;
    Kind kind;
};

// Every sound the game names, from the design's listings: music where it plays (looped or once),
// effects where they are heard.
constexpr SoundFile kSounds[] = {
    {"bgm_riddle2.mp3", Kind::loopingMusic},  // the closing story after its turn
    {"bgm_riddle5.mp3", Kind::loopingMusic},  // the title
    {"bgm_riddle6.mp3", Kind::loopingMusic},  // the room
    {"bgm_riddle7.mp3", Kind::loopingMusic},  // the story scenes
    {"bgm_riddle8.mp3", Kind::musicOnce},     // event 323, until the room's music comes back
    {"se_EscapeTitleSceneSe1.mp3", Kind::effect},
    {"se_button.mp3", Kind::effect},
    {"se_button2.mp3", Kind::effect},
    {"se_button3.mp3", Kind::effect},
    {"se_riddle101.mp3", Kind::effect},
    {"se_riddle102.mp3", Kind::effect},
    {"se_riddle103.mp3", Kind::effect},
    {"se_riddle104.mp3", Kind::effect},
    {"se_riddle105.mp3", Kind::effect},
    {"se_riddle106.mp3", Kind::effect},
    {"se_riddle107_1.mp3", Kind::effect},
    {"se_riddle107_2.mp3", Kind::effect},
    {"se_riddle107_3.mp3", Kind::effect},
    {"se_riddle107_4.mp3", Kind::effect},
    {"se_riddle107_5.mp3", Kind::effect},
    {"se_riddle107_6.mp3", Kind::effect},
    {"se_riddle107_7.mp3", Kind::effect},
    {"se_riddle107_8.mp3", Kind::effect},
    {"se_riddle107_1a.mp3", Kind::effect},
    {"se_riddle107_2a.mp3", Kind::effect},
    {"se_riddle107_4a.mp3", Kind::effect},
    {"se_riddle107_5a.mp3", Kind::effect},
    {"se_riddle107_6a.mp3", Kind::effect},
    {"se_riddle108.mp3", Kind::effect},
    {"se_riddle109.mp3", Kind::effect},
    {"se_riddle110.mp3", Kind::effect},
    {"se_riddle111.mp3", Kind::effect},
    {"se_riddle112.mp3", Kind::effect},
    {"se_riddle117.mp3", Kind::effect},
    {"se_riddle118.mp3", Kind::effect},
    {"se_riddle120.mp3", Kind::effect},
    {"se_riddle121.mp3", Kind::effect},
    {"se_riddle124.mp3", Kind::effect},
    {"se_riddle127.mp3", Kind::effect},
    {"se_riddle128.mp3", Kind::effect},
    {"se_riddle129.mp3", Kind::effect},
    {"se_riddle133.mp3", Kind::effect},
    {"se_riddle135.mp3", Kind::effect},
    {"se_riddle137.mp3", Kind::effect},
    {"se_riddle138.mp3", Kind::effect},
    {"se_riddle201.mp3", Kind::effect},
    {"se_riddle213.mp3", Kind::effect},
    {"se_riddle221.mp3", Kind::effect},
    {"se_riddle301.mp3", Kind::effect},
    {"se_riddle302.mp3", Kind::effect},
    {"se_riddle303.mp3", Kind::effect},
    {"se_riddle304.mp3", Kind::effect},
    {"se_riddle305.mp3", Kind::effect},
    {"se_riddle306.mp3", Kind::effect},
    {"se_riddle307.mp3", Kind::effect},
    {"se_riddle308.mp3", Kind::effect},
};

// Music at the loudness phone games play at, under the effects: the pieces at -18 LUFS, each
// effect's loudest tenth of a second around -12.
constexpr double kMusicLoudness = -18, kMusicTolerance = 1, kEffectLoudness = -12, kEffectTolerance = 2.5;
constexpr double kPeakCeilingDb = -0.5;
constexpr double kMaxEffectSeconds = 3.0;
// Event 323 waits 20 s with bgm_riddle8 playing, then changes the picture eight times a second
// apart before the room's music comes back.
constexpr double kEvent323Seconds = 29.0;
constexpr double kLoopSeconds[] = {30, 180};
constexpr double kRoomLoopSeconds[] = {120, 180};  // heard for the whole of a session
// Folded to one speaker, channels that move together keep their sound; opposed ones cancel.
constexpr double kLeastChannelCorrelation = 0.3;
constexpr double kBudgetBytes = 8.0 * 1024 * 1024;
// A phone's speaker gives next to nothing under 500 Hz: an effect must still be heard through it.
constexpr double kPhoneSpeakerHz = 500, kMostPhoneSpeakerLossDb = 12;

const fs::path kSoundDir = fs::path(ESCAPE1_SOURCE_DIR) / "assets" / "sound";

// The file shipped for a name the game asks for: music ships as Ogg Vorbis under the same stem,
// whose loops join without the tick MP3 leaves; effects as they are named.
std::string shippedFile(const SoundFile& sound) {
    if (sound.kind == Kind::effect) return sound.name;
    return fs::path(sound.name).replace_extension(".ogg").string();
}

double db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }
size_t frames(double seconds) { return static_cast<size_t>(seconds * 44100); }

// SDL2_mixer on the dummy driver at 44.1 kHz float stereo, exactly: decoding happens at load.
class SoundFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static StereoSound decode(const SoundFile& file) { return decode(shippedFile(file)); }
    static StereoSound decode(const std::string& name) {
        StereoSound sound;
        Mix_Chunk* chunk = Mix_LoadWAV((kSoundDir / name).c_str());
        if (!chunk) {
            ADD_FAILURE() << name << " does not decode: " << Mix_GetError();
            return sound;
        }
        const float* data = reinterpret_cast<const float*>(chunk->abuf);
        sound.samples.assign(data, data + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        return sound;
    }
};

TEST_F(SoundFiles, HoldEverySoundTheGameNamesAndNothingElse) {
    std::set<std::string> listed, shipped;
    for (const SoundFile& s : kSounds) listed.insert(shippedFile(s));
    ASSERT_EQ(listed.size(), std::size(kSounds)) << "a name is listed twice";
    for (const auto& entry : fs::directory_iterator(kSoundDir)) shipped.insert(entry.path().filename().string());
    for (const std::string& name : listed) EXPECT_TRUE(shipped.contains(name)) << name << " is missing";
    for (const std::string& name : shipped) EXPECT_TRUE(listed.contains(name)) << name << " is not a sound the game plays";
}

// Each shipped file is rendered from a source in sound/: a score or a row of the effects table.
TEST_F(SoundFiles, EachComeFromASourceInTheRepository) {
    const fs::path sources = fs::path(ESCAPE1_SOURCE_DIR) / "sound";
    std::set<std::string> effectRows;
    std::ifstream table(sources / "effects.tsv");
    ASSERT_TRUE(table) << sources / "effects.tsv";
    for (std::string line; std::getline(table, line);)
        if (!line.empty() && line[0] != '#') effectRows.insert(line.substr(0, line.find('\t')) + ".mp3");
    for (const SoundFile& file : kSounds) {
        const std::string stem = fs::path(file.name).stem().string();
        if (file.kind == Kind::effect) EXPECT_TRUE(effectRows.contains(file.name)) << file.name << " has no recipe";
        else EXPECT_TRUE(fs::exists(sources / "scores" / (stem + ".score"))) << file.name << " has no score";
    }
}

TEST_F(SoundFiles, FitTheDownloadBudget) {
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(kSoundDir)) total += entry.file_size();
    EXPECT_LE(static_cast<double>(total), kBudgetBytes) << total << " bytes";
}

std::vector<SoundFile> ofKind(bool looping) {
    std::vector<SoundFile> out;
    for (const SoundFile& s : kSounds)
        if ((s.kind == Kind::loopingMusic) == looping) out.push_back(s);
    return out;
}

std::vector<SoundFile> effects() {
    std::vector<SoundFile> out;
    for (const SoundFile& s : kSounds)
        if (s.kind == Kind::effect) out.push_back(s);
    return out;
}

class EachSoundFile : public SoundFiles, public testing::WithParamInterface<SoundFile> {};
class EachSoundPlayedOnce : public EachSoundFile {};
class EachLoop : public EachSoundFile {};
class EachEffect : public EachSoundFile {};

TEST_P(EachSoundFile, HasItsLengthLoudnessAndHeadroom) {
    const SoundFile file = GetParam();
    const StereoSound sound = decode(file);
    ASSERT_GT(sound.frames(), 0u);
    const double seconds = sound.seconds();
    switch (file.kind) {
    case Kind::effect:
        EXPECT_GE(seconds, 0.02);
        EXPECT_LE(seconds, kMaxEffectSeconds) << "an effect is short";
        EXPECT_NEAR(loudestWindowLoudness(sound, 0.1), kEffectLoudness, kEffectTolerance);
        break;
    case Kind::musicOnce:
        EXPECT_GE(seconds, kEvent323Seconds) << "ends before the event it plays over";
        EXPECT_LE(seconds, kEvent323Seconds + 5);
        EXPECT_NEAR(integratedLoudness(sound), kMusicLoudness, kMusicTolerance);
        break;
    case Kind::loopingMusic:
        EXPECT_GE(seconds, kLoopSeconds[0]) << "a loop heard for minutes must not be a short one";
        EXPECT_LE(seconds, kLoopSeconds[1]);
        EXPECT_NEAR(integratedLoudness(sound), kMusicLoudness, kMusicTolerance);
        break;
    }
    if (file.kind != Kind::effect) {
        EXPECT_GE(channelCorrelation(sound), kLeastChannelCorrelation) << "its channels cancel folded to mono";
    }
    EXPECT_LE(samplePeakDb(sound), kPeakCeilingDb) << "too close to clipping";
}

// Through a phone's speaker an effect keeps its loudest moment within 12 dB: it is voiced with content
// between 300 Hz and 3 kHz, not only a low thump the speaker cannot give.
TEST_P(EachEffect, IsHeardThroughAPhoneSpeaker) {
    const SoundFile file = GetParam();
    const StereoSound sound = decode(file);
    ASSERT_GT(sound.frames(), 0u);
    const double loss = loudestWindowLoudness(sound, 0.1) - loudestWindowLoudness(highPassed(sound, kPhoneSpeakerHz), 0.1);
    EXPECT_LE(loss, kMostPhoneSpeakerLossDb) << file.name << " loses " << loss << " dB through a phone's speaker";
}

// The ends of a sound that plays once: it starts at once from nothing, and fades to nothing by its
// last sample, without a long quiet tail.
TEST_P(EachSoundPlayedOnce, StartsAtOnceAndEndsWithoutAClick) {
    const SoundFile file = GetParam();
    const StereoSound sound = decode(file);
    ASSERT_GT(sound.frames(), frames(0.02));
    const std::vector<float>& s = sound.samples;
    size_t first = 0;
    while (first < s.size() && std::fabs(s[first]) < 0.01f) ++first;
    EXPECT_LE(first / 2, frames(0.03)) << "silence before the sound: " << first / 2 << " frames";
    size_t last = s.size();
    while (last > 0 && std::fabs(s[last - 1]) < 0.003f) --last;
    const double quietTail = file.kind == Kind::effect ? 0.3 : 1.0;
    EXPECT_GE(last / 2 + frames(quietTail), sound.frames())
        << "a tail of " << double(sound.frames() - last / 2) / 44100 << " s under -50 dBFS";
    EXPECT_LT(db(std::max(std::fabs(s[0]), std::fabs(s[1]))), -30) << "the first sample steps out of silence";
    EXPECT_LT(db(std::max(std::fabs(s[s.size() - 1]), std::fabs(s[s.size() - 2]))), -40) << "the last sample steps into silence";
    EXPECT_LT(rmsDb(sound, 0, frames(0.0005)), -20) << "the first half millisecond clicks";
    EXPECT_LT(rmsDb(sound, sound.frames() - frames(0.002), frames(0.002)), -40) << "the last 2 ms click";
}

// A loop played over and over: no dead air at either end, and the step from the last sample to the
// first is no bigger than the steps around it.
TEST_P(EachLoop, JoinsItsEndToItsStart) {
    const SoundFile file = GetParam();
    const StereoSound sound = decode(file);
    ASSERT_GT(sound.frames(), frames(1));
    const size_t n = sound.frames(), span = frames(0.02);
    EXPECT_GT(rmsDb(sound, 0, span), -45) << "silence at the start";
    EXPECT_GT(rmsDb(sound, n - span, span), -45) << "silence at the end";
    for (int c = 0; c < 2; ++c) {
        auto at = [&](size_t frame) { return sound.samples[2 * (frame % n) + c]; };
        float around = 0;
        for (size_t i = n - span; i < n + span; ++i)
            if (i != n - 1) around = std::max(around, std::fabs(at(i + 1) - at(i)));
        const float join = std::fabs(at(0) - at(n - 1));
        EXPECT_LE(join, 1.5f * around + 0.002f) << "channel " << c << ": the join steps " << join
                                                << ", the samples around it at most " << around;
    }
}

// A tick at the join is heard in the treble: the band above 5 kHz in the 2 ms around the join stands
// no more than 1.5 dB over the 80 ms on each side of it (MP3s ticked there 3-9 dB over).
TEST_P(EachLoop, JoinsWithoutATickInTheTreble) {
    const SoundFile file = GetParam();
    const StereoSound sound = decode(file);
    const size_t n = sound.frames(), side = frames(0.5);
    ASSERT_GT(n, 2 * side);
    StereoSound round;  // the end running on into the start, the join in the middle
    round.samples.assign(sound.samples.end() - 2 * side, sound.samples.end());
    round.samples.insert(round.samples.end(), sound.samples.begin(), sound.samples.begin() + 2 * side);
    const StereoSound treble = highPassed(round, 5000);
    const size_t ms = frames(0.001);
    const double join = rmsDb(treble, side - ms, 2 * ms);
    const double before = rmsDb(treble, side - 100 * ms, 80 * ms), after = rmsDb(treble, side + 20 * ms, 80 * ms);
    const double around = 10 * std::log10((std::pow(10, before / 10) + std::pow(10, after / 10)) / 2);
    EXPECT_LE(join, std::max(around + 1.5, -80.0)) << "the treble at the join " << join << " dB, around it " << around;
}

std::string fileName(const testing::TestParamInfo<SoundFile>& info) {
    std::string name = info.param.name;
    name = name.substr(0, name.find('.'));
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachSoundFile, testing::ValuesIn(kSounds), fileName);
INSTANTIATE_TEST_SUITE_P(Shipped, EachSoundPlayedOnce, testing::ValuesIn(ofKind(false)), fileName);
INSTANTIATE_TEST_SUITE_P(Shipped, EachLoop, testing::ValuesIn(ofKind(true)), fileName);
INSTANTIATE_TEST_SUITE_P(Shipped, EachEffect, testing::ValuesIn(effects()), fileName);

// Effects that a timed chain plays again and again end before the next one starts.
// The room's music plays the whole session long: it lasts minutes, not seconds, before it comes round.
TEST_F(SoundFiles, TheRoomsLoopLastsMinutes) {
    const double seconds = decode(SoundFile{"bgm_riddle6.mp3", Kind::loopingMusic}).seconds();
    EXPECT_GE(seconds, kRoomLoopSeconds[0]);
    EXPECT_LE(seconds, kRoomLoopSeconds[1]);
}

TEST_F(SoundFiles, RepeatedEffectsEndBeforeTheyComeAgain) {
    struct Repeat {
        const char* name;
        double interval;  // seconds between two plays
    };
    for (const Repeat& r : {Repeat{"se_riddle303.mp3", 1.0},    // the motor's steps of events 310 and 324
                            Repeat{"se_riddle307.mp3", 0.9},    // the figure's steps of event 316
                            Repeat{"se_riddle138.mp3", 0.7},    // the opening's picture changes
                            Repeat{"se_riddle110.mp3", 0.2}})  // a counter tapped five times a second
        EXPECT_LT(decode(r.name).seconds(), r.interval) << r.name;
}

TEST_F(SoundFiles, PutTheMusicUnderTheEffects) {
    double loudestMusic = -100, quietestEffect = 0;
    for (const SoundFile& file : kSounds) {
        const StereoSound sound = decode(file);
        if (file.kind == Kind::effect) quietestEffect = std::min(quietestEffect, loudestWindowLoudness(sound, 0.1));
        else loudestMusic = std::max(loudestMusic, integratedLoudness(sound));
    }
    EXPECT_LE(loudestMusic + 3, quietestEffect) << "the loudest music " << loudestMusic
                                                << " LUFS, the quietest effect " << quietestEffect << " LUFS";
}

}  // namespace
