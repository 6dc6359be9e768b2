/*
 * Measures stereo sound held as interleaved samples. For loudness, hopEnergies filters the sound
 * and sums its energy in 10 ms hops, windows slides over those sums, and the two loudness
 * functions gate the results or take their maximum; peak, RMS and correlation read the samples
 * unweighted. The filters carry state from sample to sample, so each channel needs its own pair,
 * fed in time order.
 */
#include "assets/loudness.h"

#include <algorithm>
#include <cmath>

namespace {

// One biquad section in direct form I, for one channel.
struct Biquad {
    // The coefficients are already divided by a0, which is why it has no field. The history starts
    // at zero, as if silence came before the sound.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; setting x1 before x2 would lose the previous input.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The K-weighting stages at any sample rate, from their analogue prototypes (BS.1770's 48 kHz
// coefficients are these at 48000).
Biquad shelf(int rate) {
    const double k = std::tan(M_PI * 1681.974450955533 / rate), q = 0.7071752369554196;
    // vh is the gain of the treble, about 1.585 or 4 dB, and vb is close to its square root.
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double k = std::tan(M_PI * 38.13547087602444 / rate), q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    // 1, -2, 1 sums to zero, so a constant offset does not come through.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// One section of a Butterworth high-pass at `hz`, by the bilinear transform.
Biquad highPassSection(double hz, int rate, double q) {
    const double w = 2 * M_PI * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

constexpr double kHopSeconds = 0.01;  // blocks and windows are whole numbers of hops

// K-weighted energy (sum over both channels of squares) of each hop.
std::vector<double> hopEnergies(const StereoSound& sound, size_t& hopFrames) {
    // 441 frames at 44100 Hz. A remainder shorter than a hop is left out: 1000 frames make two
    // hops.
    hopFrames = static_cast<size_t>(sound.rate * kHopSeconds);
    Biquad filters[2][2] = {{shelf(sound.rate), highPass(sound.rate)}, {shelf(sound.rate), highPass(sound.rate)}};
    std::vector<double> energies(sound.frames() / hopFrames, 0.0);
    for (size_t f = 0; f < energies.size() * hopFrames; ++f)
        for (int c = 0; c < 2; ++c) {
            double y = filters[c][1].step(filters[c][0].step(sound.samples[2 * f + c]));
            energies[f / hopFrames] += y * y;
        }
    return energies;
}

// The floor keeps silence finite, at about -200.7, where the logarithm of zero would not be.
double lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20)); }

// Loudness of each window of `length` hops, one window per hop.
std::vector<double> windows(const std::vector<double>& energies, size_t length, size_t hopFrames) {
    std::vector<double> out;
    double running = 0;
    for (size_t i = 0; i < energies.size(); ++i) {
        running += energies[i];
        // Drops the hop that has just left the window. With a length of 40 the first result comes
        // at i = 39; fewer hops give none.
        if (i >= length) running -= energies[i - length];
        if (i + 1 >= length) out.push_back(lufs(running / static_cast<double>(length * hopFrames)));
    }
    return out;
}

double meanLoudness(const std::vector<double>& blocks) {
    double sum = 0;
    // Averages energies, not decibels: blocks of -20 and -30 give about -22.6, not -25. The list
    // must not be empty.
    for (double b : blocks) sum += std::pow(10.0, (b + 0.691) / 10);
    return lufs(sum / static_cast<double>(blocks.size()));
}

}  // namespace

double integratedLoudness(const StereoSound& sound) {
    size_t hop = 0;
    const std::vector<double> energies = hopEnergies(sound, hop);
    std::vector<double> all = windows(energies, 40, hop), blocks, gated;
    for (size_t i = 0; i < all.size(); i += 10)  // 400 ms blocks every 100 ms
        if (all[i] > -70) blocks.push_back(all[i]);
    // A sound shorter than 400 ms has no full block and ends here too.
    if (blocks.empty()) return -70;
    // The loudest block is never under the mean, so at least one passes this gate.
    const double relative = meanLoudness(blocks) - 10;
    std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(gated), [&](double b) { return b > relative; });
    return meanLoudness(gated);
}

double loudestWindowLoudness(const StereoSound& sound, double seconds) {
    size_t hop = 0;
    std::vector<double> energies = hopEnergies(sound, hop);
    // Rounded, so that a quotient a hair under 10 still makes ten hops, and at least one hop.
    const size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds / kHopSeconds)));
    if (energies.size() < length) {
        double total = 0;
        for (double e : energies) total += e;
        return lufs(total / static_cast<double>(std::max<size_t>(1, energies.size() * hop)));
    }
    std::vector<double> all = windows(energies, length, hop);
    return *std::max_element(all.begin(), all.end());
}

double samplePeakDb(const StereoSound& sound) {
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

double rmsDb(const StereoSound& sound, size_t first, size_t count) {
    double sum = 0;
    // The range is cut at the sound's end; one wholly past it sums nothing and reads -200 dB.
    const size_t end = std::min(sound.frames(), first + count);
    for (size_t i = 2 * first; i < 2 * end; ++i) sum += double(sound.samples[i]) * sound.samples[i];
    const size_t n = end > first ? 2 * (end - first) : 1;
    return 10 * std::log10(std::max(sum / static_cast<double>(n), 1e-20));
}

StereoSound highPassed(const StereoSound& sound, double hz) {
    // The two sections' Q of a fourth-order Butterworth filter: 1 / (2 cos(pi/8)), 1 / (2 cos(3 pi/8)).
    const double q1 = 0.5 / std::cos(M_PI / 8), q2 = 0.5 / std::cos(3 * M_PI / 8);
    Biquad filters[2][2] = {{highPassSection(hz, sound.rate, q1), highPassSection(hz, sound.rate, q2)},
                            {highPassSection(hz, sound.rate, q1), highPassSection(hz, sound.rate, q2)}};
    StereoSound out = sound;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // Even samples are left and odd ones right, so the index picks the channel's own filters.
        Biquad* f = filters[i % 2];
        out.samples[i] = static_cast<float>(f[1].step(f[0].step(sound.samples[i])));
    }
    return out;
}

double channelCorrelation(const StereoSound& sound) {
    double lr = 0, ll = 0, rr = 0;
    for (size_t i = 0; i + 1 < sound.samples.size(); i += 2) {
        const double l = sound.samples[i], r = sound.samples[i + 1];
        lr += l * r, ll += l * l, rr += r * r;
    }
    // Without this guard a silent channel would divide zero by zero.
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 0;
}
