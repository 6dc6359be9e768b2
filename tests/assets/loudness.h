// Loudness of decoded sound as ITU-R BS.1770-4 measures it: K-weighting (a high shelf and a high-pass
// filter), mean square per channel summed over the two channels, -0.691 + 10 log10 of it in LUFS.
#pragma once

#include <cstddef>
#include <vector>

struct StereoSound {
    std::vector<float> samples;  // interleaved left, right; full scale is 1
    int rate = 44100;
    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Integrated loudness: 400 ms blocks overlapping by 75%, gated at -70 LUFS and 10 LU under the mean
// of the blocks that pass; -70 for silence.
double integratedLoudness(const StereoSound& sound);

// The loudness of the loudest window of `seconds` (the whole sound when it is shorter): how loud a
// short effect is heard.
double loudestWindowLoudness(const StereoSound& sound, double seconds);

// Sample peak in dBFS (0 is full scale).
double samplePeakDb(const StereoSound& sound);

// RMS in dBFS of the frames [first, first + count), both channels.
double rmsDb(const StereoSound& sound, size_t first, size_t count);

// The sound through a four-pole Butterworth high-pass at `hz` (-3 dB there, 24 dB an octave below).
// At 500 Hz it is how a phone's small speaker hears it.
StereoSound highPassed(const StereoSound& sound, double hz);

// The correlation of the left and right channels over the whole sound: 1 for mono, 0 for
// unrelated channels, -1 for one channel the other's negative (which cancels folded to mono).
double channelCorrelation(const StereoSound& sound);
