/*
 * Runs the oscillator at fixed pitches and checks the samples by shape, pitch, offset, height and
 * smoothness. A helper collects single steps into a vector for most tests. The last test instead
 * sets two oscillators with the same start side by side, to prove that the block path and the
 * single-step path agree.
 */
#include "TowerOscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double RATE = 48000.0;

std::vector<double> Samples(TowerWaveform waveform, double hz, int count, double startPhase = 0.0) {
    TowerOscillator oscillator(waveform, startPhase);
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(oscillator.Next(hz, RATE));
    }
    return out;
}

}  // namespace

TEST(TowerOscillator, SineAndTriangleAtKnownPhases) {
    // 1200 Hz at 48 kHz: 40 samples a period, a quarter period every 10.
    const auto sine = Samples(TowerWaveform::SINE, 1200.0, 41);
    const auto triangle = Samples(TowerWaveform::TRIANGLE, 1200.0, 41);
    const std::array<std::pair<int, double>, 5> quarters = {
        {{0, 0.0}, {10, 1.0}, {20, 0.0}, {30, -1.0}, {40, 0.0}}};
    for (const auto& [index, expected] : quarters) {
        EXPECT_NEAR(sine[static_cast<std::size_t>(index)], expected, 1e-9) << index;
        EXPECT_NEAR(triangle[static_cast<std::size_t>(index)], expected, 1e-9) << index;
    }
    // Five samples are an eighth of a turn, where the sine is about 0.707 but a triangle would be
    // 0.5, so this tells the two shapes apart.
    EXPECT_NEAR(sine[5], std::sqrt(0.5), 1e-9);
}

TEST(TowerOscillator, EveryWaveHasItsPitchNoOffsetAndStaysInRange) {
    for (TowerWaveform waveform :
         {TowerWaveform::SINE, TowerWaveform::TRIANGLE, TowerWaveform::SAW, TowerWaveform::SQUARE}) {
        // 440 Hz for one second: 440 upward zero crossings.
        const auto samples = Samples(waveform, 440.0, static_cast<int>(RATE), 0.1);
        int crossings = 0;
        double sum = 0.0;
        double peak = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Only a step from below zero to zero or above counts, which gives one crossing per
            // period. The count may be off by one because the run can begin and end inside a
            // period.
            crossings += samples[i - 1] < 0.0 && samples[i] >= 0.0 ? 1 : 0;
            sum += samples[i];
            peak = std::max(peak, std::fabs(samples[i]));
        }
        EXPECT_NEAR(crossings, 440, 1) << static_cast<int>(waveform);
        EXPECT_NEAR(sum / RATE, 0.0, 1e-3) << static_cast<int>(waveform);
        // The upper bound leaves room for a slight overshoot around smoothed corners, and the
        // lower one catches a wave that is too weak.
        EXPECT_LE(peak, 1.1) << static_cast<int>(waveform);
        EXPECT_GE(peak, 0.9) << static_cast<int>(waveform);
    }
}

TEST(TowerOscillator, BandLimitedSawHasNoFullHeightJump) {
    // A naive saw jumps by 2 at its reset; the smoothed one spreads the jump over two samples.
    const auto saw = Samples(TowerWaveform::SAW, 1000.0, 480);
    // A period is 48 samples, so the plain slope moves only about 2 / 48 = 0.04 a sample and the
    // largest step has to come from a reset.
    double largestStep = 0.0;
    for (std::size_t i = 1; i < saw.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(saw[i] - saw[i - 1]));
    }
    EXPECT_LT(largestStep, 1.6);
}

TEST(TowerOscillator, BlocksGiveTheSameSamplesAsSingleSteps) {
    for (TowerWaveform waveform :
         {TowerWaveform::SINE, TowerWaveform::TRIANGLE, TowerWaveform::SAW, TowerWaveform::SQUARE}) {
        TowerOscillator single(waveform, 0.3);
        TowerOscillator blocked(waveform, 0.3);
        std::array<double, 16> block{};
        // At 3000 Hz the 16 samples cover exactly one period, so the block passes through the
        // jumps of the saw and square. Both gains are 0.5, hence the factor in the comparison.
        blocked.AddBlock(block.data(), 16, 3000.0, RATE, 0.5, 0.5);
        for (double value : block) {
            EXPECT_DOUBLE_EQ(value, 0.5 * single.Next(3000.0, RATE)) << static_cast<int>(waveform);
        }
    }
}
