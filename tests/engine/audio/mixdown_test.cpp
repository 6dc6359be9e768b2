// The mixer's last stage on the room's music as shipped: a stop, a start, a pause, a mute and a
// change of volume, each landing on the music's loudest sample, step the output by no more than the
// music steps on its own, and the fades take their 20-50 ms.
#include "engine/audio/mixdown.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/scoped_env.h"

namespace {

using eng::Mixdown;

constexpr int kRate = 44100, kChannels = 2;
constexpr size_t kBlock = 512;  // frames a callback, as a device asks for them
size_t frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

// The largest step from one sample to the next on either channel.
int largestStep(const std::vector<int16_t>& s, size_t first, size_t end) {
    int most = 0;
    for (size_t i = kChannels * (first + 1); i < kChannels * end; ++i) most = std::max(most, std::abs(s[i] - s[i - kChannels]));
    return most;
}

class MixdownTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0), 0) << Mix_GetError();
        const auto path = std::filesystem::path(ESCAPE1_SOURCE_DIR) / "assets/sound/bgm_riddle6.ogg";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
        music_ = new std::vector<int16_t>(data, data + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
    }
    static void TearDownTestSuite() {
        delete music_;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static const std::vector<int16_t>& music() { return *music_; }
    static size_t musicFrames() { return music_->size() / kChannels; }
    // The frame of the music's loudest sample, where a step out of it would be the largest.
    static size_t loudestFrame() {
        const auto& s = music();
        size_t at = 0;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::abs(s[i]) > std::abs(s[at])) at = i;
        return at / kChannels;
    }

    // The mix of the music's frames [first, end) as a device would take it, block by block, with
    // `act` called at each frame of `at` (relative to `first`) before that frame is mixed.
    static std::vector<int16_t> mix(Mixdown& mixdown, size_t first, size_t end,
                                    const std::vector<std::pair<size_t, std::function<void(Mixdown&)>>>& at) {
        std::vector<int16_t> out(music().begin() + kChannels * first, music().begin() + kChannels * end);
        size_t done = 0, next = 0;
        while (done < end - first) {
            size_t count = std::min(kBlock, end - first - done);
            while (next < at.size() && at[next].first <= done) at[next++].second(mixdown);
            if (next < at.size()) count = std::min(count, at[next].first - done);
            mixdown.process(out.data() + kChannels * done, count);
            done += count;
        }
        return out;
    }

    static std::vector<int16_t>* music_;
};

std::vector<int16_t>* MixdownTest::music_ = nullptr;

TEST_F(MixdownTest, NothingStepsTheOutputMoreThanTheMusicItself) {
    const int own = largestStep(music(), 0, musicFrames());
    const size_t peak = loudestFrame(), before = frames(0.2);
    ASSERT_GT(peak, before);
    ASSERT_LT(peak + frames(0.3), musicFrames());
    ASSERT_GT(std::abs(music()[kChannels * peak]), 2 * own) << "a cut to silence at the peak would step far over the music's own steps";
    auto fadeOut = [](Mixdown& m) { m.fadeMusicOut(); };
    auto fadeIn = [](Mixdown& m) { m.fadeMusicIn(); };
    auto start = [](Mixdown& m) { m.startMusic(); };
    auto volume = [](float gain) { return [gain](Mixdown& m) { m.setVolume(gain); }; };
    struct Case {
        const char* what;
        bool playing;  // the music heard before the change
        std::vector<std::pair<size_t, std::function<void(Mixdown&)>>> at;
        bool heardAfter;  // the music as it is in the last 100 ms, else silence
    };
    const Case cases[] = {
        {"a stop", true, {{before, fadeOut}}, false},
        {"a start on a loud stream", false, {{before, start}}, true},
        {"a pause and a resume 10 ms later", true, {{before, fadeOut}, {before + frames(0.01), fadeIn}}, true},
        {"a mute and its end", true, {{before, volume(0)}, {before + frames(0.1), volume(1)}}, true},
        {"the volume 9 steps down, then up", true, {{before, volume(0.0447f)}, {before + frames(0.04), volume(1)}}, true},
    };
    for (const Case& c : cases) {
        Mixdown mixdown(kRate, kChannels);
        if (c.playing) {
            mixdown.startMusic();
            mixdown.process(std::vector<int16_t>(kChannels * frames(0.1)).data(), frames(0.1));  // faded in
        }
        const std::vector<int16_t> out = mix(mixdown, peak - before, peak + frames(0.3), c.at);
        EXPECT_LE(largestStep(out, 0, out.size() / kChannels), own) << c.what;
        const size_t last = out.size() - kChannels * frames(0.1);
        std::vector<int16_t> expected(music().begin() + kChannels * (peak - before) + last, music().begin() + kChannels * (peak - before) + out.size());
        if (!c.heardAfter) std::fill(expected.begin(), expected.end(), 0);
        EXPECT_TRUE(std::equal(out.begin() + last, out.end(), expected.begin())) << c.what << ": the music after it, " << (c.heardAfter ? "as it is" : "silent");
    }
}

// A stop fades out over the shared fade's length: still heard at 15 ms, silent from 30 ms on.
TEST_F(MixdownTest, AFadeTakesItsThirtyMilliseconds) {
    EXPECT_GE(eng::kAudioFadeSeconds, 0.02);
    EXPECT_LE(eng::kAudioFadeSeconds, 0.05);
    Mixdown mixdown(kRate, kChannels);
    mixdown.startMusic();
    const size_t peak = loudestFrame();
    std::vector<int16_t> out = mix(mixdown, peak - frames(0.1), peak + frames(0.2),
                                   {{frames(0.1), [](Mixdown& m) { m.fadeMusicOut(); }}});
    auto loudest = [&](double from, double to) {
        int most = 0;
        for (size_t i = kChannels * frames(0.1 + from); i < kChannels * frames(0.1 + to); ++i) most = std::max(most, std::abs(out[i]));
        return most;
    };
    const std::vector<int16_t>& in = music();
    const size_t first = kChannels * (peak - frames(0.1));
    const size_t fadedIn = kChannels * frames(eng::kAudioFadeSeconds + 0.001);
    EXPECT_TRUE(std::equal(out.begin() + fadedIn, out.begin() + kChannels * frames(0.1), in.begin() + first + fadedIn))
        << "faded in, at full volume, the music passes as it is";
    EXPECT_LT(std::abs(out[0]), 100) << "it starts from silence";
    EXPECT_GT(loudest(0.014, 0.016), 1000) << "still fading at 15 ms";
    EXPECT_EQ(loudest(eng::kAudioFadeSeconds + 0.0001, 0.2), 0) << "silent once the fade is over";
    EXPECT_TRUE(mixdown.musicSilent());
}

// Effects play once from their first sample, several at a time, under the player's volume.
TEST(Mixdown, EffectsAddUpAndEndOnTheirOwn) {
    Mixdown mixdown(kRate, 1);
    // Each followed by samples it does not own, which must not be heard.
    std::vector<int16_t> knock(100, 1000), tap(50, -300);
    knock.push_back(7), tap.push_back(9);
    mixdown.addEffect(knock.data(), knock.size() - 1);
    mixdown.addEffect(tap.data(), tap.size() - 1);
    std::vector<int16_t> out(200, 0);
    mixdown.process(out.data(), out.size());
    EXPECT_EQ(out[0], 700);
    EXPECT_EQ(out[49], 700);
    EXPECT_EQ(out[50], 1000) << "the tap is over";
    EXPECT_EQ(out[99], 1000);
    EXPECT_EQ(out[100], 0) << "the knock is over";
    EXPECT_EQ(mixdown.effectsPlaying(), 0u);
    for (size_t i = 0; i <= Mixdown::kMostEffects; ++i) mixdown.addEffect(knock.data(), knock.size());
    EXPECT_EQ(mixdown.effectsPlaying(), Mixdown::kMostEffects) << "one too many is not heard";
    mixdown.dropEffect(knock.data());
    EXPECT_EQ(mixdown.effectsPlaying(), 0u);
}

}  // namespace
