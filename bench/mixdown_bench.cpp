// What the mixer's last stage costs the audio thread a callback: 2048 stereo frames (46 ms at
// 44.1 kHz, the desktop's buffer) of music, with a fade and a volume ramp under way, and with
// effects sounding over it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixdown.h"

namespace {

constexpr int kRate = 44100, kChannels = 2;
constexpr size_t kFrames = 2048;

std::vector<int16_t> tone(size_t frames, double hz) {
    std::vector<int16_t> out(frames * kChannels);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i / kChannels) / kRate));
    return out;
}

void BM_MixdownCallback(benchmark::State& state) {
    const size_t effects = static_cast<size_t>(state.range(0));
    const std::vector<int16_t> music = tone(kFrames, 220), effect = tone(kRate, 880);
    eng::Mixdown mixdown(kRate, kChannels);
    std::vector<int16_t> out(music.size());
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        out = music;
        while (mixdown.effectsPlaying() < effects) mixdown.addEffect(effect.data(), effect.size() / kChannels);
        up = !up;
        mixdown.setVolume(up ? 1.0f : 0.5f);
        if (up) mixdown.fadeMusicIn();
        else mixdown.fadeMusicOut();
        state.ResumeTiming();
        mixdown.process(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("2048 frames, " + std::to_string(effects) + " effects");
}
BENCHMARK(BM_MixdownCallback)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
