// The loudness meter held against BS.1770's own reference points.
#include "assets/loudness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

StereoSound tone(double hz, double amplitude, double seconds, bool leftOnly = false) {
    StereoSound s;
    const size_t n = static_cast<size_t>(seconds * s.rate);
    for (size_t i = 0; i < n; ++i) {
        float v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / s.rate));
        s.samples.push_back(v);
        s.samples.push_back(leftOnly ? 0.0f : v);
    }
    return s;
}

TEST(Loudness, MeetsTheStandardsReferenceTones) {
    // A 997 Hz sine at full scale on one channel reads -3.01 LUFS; on both, 0.
    EXPECT_NEAR(integratedLoudness(tone(997, 1.0, 3, true)), -3.01, 0.05);
    EXPECT_NEAR(integratedLoudness(tone(997, 1.0, 3)), 0.0, 0.05);
    EXPECT_NEAR(integratedLoudness(tone(997, 0.1, 3)), -20.0, 0.05);
    // K-weighting: low tones count less (the high-pass), high ones more (the shelf, +4 dB over the
    // 1 kHz reading, which itself is 0.69 dB over flat).
    EXPECT_LT(integratedLoudness(tone(30, 0.1, 3)), -21.0);
    EXPECT_NEAR(integratedLoudness(tone(8000, 0.1, 3)), -20.0 - 0.69 + 4.0, 0.1);
}

TEST(Loudness, GatesOutSilenceAndFindsTheLoudestMoment) {
    StereoSound s = tone(997, 0.1, 2);
    s.samples.resize(s.samples.size() + 2 * 3 * 44100, 0.0f);  // three seconds of silence after it
    // Ungated it would read -24 (two seconds of tone in five); only the blocks that straddle the
    // tone's end still count.
    EXPECT_NEAR(integratedLoudness(s), -20.0, 0.5);
    EXPECT_NEAR(loudestWindowLoudness(s, 0.1), -20.0, 0.05);
    EXPECT_EQ(integratedLoudness(StereoSound{std::vector<float>(2 * 44100, 0.0f)}), -70);
    EXPECT_NEAR(samplePeakDb(tone(997, 0.5, 1)), -6.02, 0.01);
}

// A fourth-order Butterworth high-pass attenuates by 10 log10(1 + (fc / f)^8): 3.01 dB at its corner,
// 55.9 dB two octaves and a bit (a fifth of it) below, nothing to speak of two octaves above.
TEST(Loudness, HighPassFollowsAFourPoleButterworthCurve) {
    struct Case {
        double hz, dropDb, tolerance;
    };
    for (const Case& c : {Case{100, 55.9, 0.5}, Case{250, 24.1, 0.2}, Case{500, 3.01, 0.05}, Case{2000, 0.0, 0.05}}) {
        const StereoSound s = tone(c.hz, 0.5, 2);
        const StereoSound passed = highPassed(s, 500);
        const size_t skip = s.frames() / 2;  // past the filter's settling
        EXPECT_NEAR(rmsDb(s, skip, skip) - rmsDb(passed, skip, skip), c.dropDb, c.tolerance) << c.hz << " Hz";
    }
}

TEST(Loudness, CorrelatesTheTwoChannels) {
    StereoSound same = tone(440, 0.5, 1), inverted = same, oneSided = tone(440, 0.5, 1, true);
    for (size_t i = 1; i < inverted.samples.size(); i += 2) inverted.samples[i] = -inverted.samples[i];
    StereoSound quarter = same;  // the right channel a quarter period later: unrelated on average
    for (size_t i = 0; i < quarter.frames(); ++i)
        quarter.samples[2 * i + 1] = static_cast<float>(0.5 * std::cos(2 * M_PI * 440 * i / 44100.0));
    EXPECT_NEAR(channelCorrelation(same), 1.0, 1e-6);
    EXPECT_NEAR(channelCorrelation(inverted), -1.0, 1e-6);
    EXPECT_NEAR(channelCorrelation(quarter), 0.0, 0.01);
    EXPECT_EQ(channelCorrelation(oneSided), 0.0) << "a silent channel correlates with nothing";
}

}  // namespace
