/*
 * Measures loudness by weighting each channel with two filters in series, summing the squares in
 * 100 ms steps and averaging the 400 ms blocks that pass two gates. Channels are added together
 * before gating, so a block is kept or dropped as a whole. Results stay in linear power until
 * IntegratedLoudness converts them to LUFS. An empty result means that there was nothing to
 * measure or that no block passed.
 */
#include "TowerLoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TowerSynthMath.h"

namespace {

// The analogue prototype of the K-weighting stages, as it reproduces the recommendation's 48 kHz table.
constexpr double SHELF_HZ = 1681.974450955533;
constexpr double SHELF_GAIN_DB = 3.999843853973347;
constexpr double SHELF_Q = 0.7071752369554196;
constexpr double HIGH_PASS_HZ = 38.13547087602444;
constexpr double HIGH_PASS_Q = 0.5003270373238773;

double PowerToLufs(double meanSquare) {
    // The floor keeps the logarithm finite: zero power reads as -300.691.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30));
}

}  // namespace

TowerBiquadCoefficients TowerLoudnessMeter::ShelfCoefficients(double sampleRate) {
    // The tangent maps the analogue corner to this sample rate; it stays positive only while the
    // corner is below half the rate.
    const double k = TowerSynthMath::Tan(TowerSynthMath::PI * SHELF_HZ / sampleRate);
    const double vh = TowerSynthMath::Pow10(SHELF_GAIN_DB / 20.0);
    const double vb = TowerSynthMath::Pow10(0.4996667741545416 * SHELF_GAIN_DB / 20.0);
    // Dividing by a0 makes the leading feedback term 1, the form TowerBiquad expects.
    const double a0 = 1.0 + k / SHELF_Q + k * k;
    TowerBiquadCoefficients c;
    c.b0 = (vh + vb * k / SHELF_Q + k * k) / a0;
    c.b1 = 2.0 * (k * k - vh) / a0;
    c.b2 = (vh - vb * k / SHELF_Q + k * k) / a0;
    c.a1 = 2.0 * (k * k - 1.0) / a0;
    c.a2 = (1.0 - k / SHELF_Q + k * k) / a0;
    return c;
}

TowerBiquadCoefficients TowerLoudnessMeter::HighPassCoefficients(double sampleRate) {
    const double k = TowerSynthMath::Tan(TowerSynthMath::PI * HIGH_PASS_HZ / sampleRate);
    const double a0 = 1.0 + k / HIGH_PASS_Q + k * k;
    TowerBiquadCoefficients c;
    // These three sum to 0, so a constant offset in the signal dies away and adds no lasting
    // loudness.
    c.b0 = 1.0;
    c.b1 = -2.0;
    c.b2 = 1.0;
    c.a1 = 2.0 * (k * k - 1.0) / a0;
    c.a2 = (1.0 - k / HIGH_PASS_Q + k * k) / a0;
    return c;
}

double TowerLoudnessMeter::MeanSquareOfLoudness(double lufs) {
    // Inverts PowerToLufs: -0.691 gives power 1, and -10.691 gives 0.1.
    return TowerSynthMath::Pow10((lufs + 0.691) / 10.0);
}

std::optional<double> TowerLoudnessMeter::IntegratedLoudness(const TowerAudioBuffer& buffer) {
    const auto meanSquare = GatedMeanSquare(buffer);
    return meanSquare ? std::optional<double>(PowerToLufs(*meanSquare)) : std::nullopt;
}

std::optional<double> TowerLoudnessMeter::GatedMeanSquare(const TowerAudioBuffer& buffer) {
    const std::size_t frames = buffer.FrameCount();
    const auto step = static_cast<std::size_t>(std::lround(0.1 * buffer.SampleRate()));
    // A step of 0 would divide by zero below.
    if (frames == 0 || step == 0) {
        return std::nullopt;
    }
    // Squared K-weighted signal summed per 100 ms step, all channels added (each weighted 1).
    const std::size_t stepCount = (frames + step - 1) / step;
    std::vector<double> stepSums(std::max<std::size_t>(stepCount, 4), 0.0);
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        // New filters for each channel keep one channel's state from leaking into the next.
        TowerBiquad shelf(ShelfCoefficients(buffer.SampleRate()));
        TowerBiquad highPass(HighPassCoefficients(buffer.SampleRate()));
        const auto& samples = buffer.Channel(ch);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = highPass.Process(shelf.Process(samples[i]));
            stepSums[i / step] += y * y;
        }
    }
    const double blockFrames = 4.0 * static_cast<double>(step);
    // Only whole blocks count; a sound shorter than a block is one padded block.
    const std::size_t blockCount = frames >= 4 * step ? (frames - 4 * step) / step + 1 : 1;
    std::vector<double> blockPowers;
    blockPowers.reserve(blockCount);
    for (std::size_t b = 0; b < blockCount; ++b) {
        const double sum = stepSums[b] + stepSums[b + 1] + stepSums[b + 2] + stepSums[b + 3];
        // The divisor is a full block even for a padded one, so a steady 100 ms sound gets about a
        // quarter of its own power.
        blockPowers.push_back(sum / blockFrames);
    }
    const auto gatedMean = [&](double thresholdPower) -> std::optional<double> {
        double sum = 0.0;
        std::size_t count = 0;
        for (double power : blockPowers) {
            if (power > thresholdPower) {
                sum += power;
                ++count;
            }
        }
        return count == 0 ? std::nullopt : std::optional<double>(sum / static_cast<double>(count));
    };
    const auto absoluteMean = gatedMean(MeanSquareOfLoudness(ABSOLUTE_GATE_LUFS));
    if (!absoluteMean) {
        return std::nullopt;
    }
    // The second threshold depends on the mean of the blocks that passed the first, so the order
    // is fixed. An offset in LU becomes a factor in linear power.
    return gatedMean(*absoluteMean * TowerSynthMath::Pow10(RELATIVE_GATE_LU / 10.0));
}
