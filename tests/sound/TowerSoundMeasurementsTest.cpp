#include "TowerSoundMeasurements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TowerAudioBuffer Tone(double hz, double seconds, int sampleRate = 44100, double amplitude = 0.5) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    TowerAudioBuffer buffer(sampleRate, 1, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        buffer.Channel(0)[i] =
            static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / sampleRate));
    }
    return buffer;
}

}  // namespace

TEST(TowerSoundMeasurements, LoopSeamOfWholeAndBrokenPeriods) {
    // 441 Hz at 44.1 kHz: 100 samples a period. A whole number of periods joins smoothly.
    const TowerAudioBuffer whole = Tone(441.0, 1.0);
    EXPECT_LE(TowerSoundMeasurements::LoopSeamStep(whole),
              TowerSoundMeasurements::StepNearLoopSeam(whole, 0.05));
    // A quarter period more and the loop jumps from the crest back to zero.
    const TowerAudioBuffer broken = Tone(441.0, 44125.0 / 44100.0);
    EXPECT_NEAR(TowerSoundMeasurements::LoopSeamStep(broken), 0.5, 0.01);
    EXPECT_GT(TowerSoundMeasurements::LoopSeamStep(broken),
              10.0 * TowerSoundMeasurements::StepNearLoopSeam(broken, 0.05));
}

TEST(TowerSoundMeasurements, StepsPeaksAndEdges) {
    TowerAudioBuffer buffer(44100, 2, 4);
    buffer.Channel(0) = {0.0f, 0.25f, -0.25f, 0.0f};
    buffer.Channel(1) = {0.1f, 0.1f, 0.1f, 0.6f};
    EXPECT_NEAR(TowerSoundMeasurements::PeakAmplitude(buffer), 0.6, 1e-6);
    EXPECT_NEAR(TowerSoundMeasurements::MaxStep(buffer), 0.5, 1e-6);
    // The second channel starts at 0.1 and ends at 0.6: a click both ways.
    EXPECT_NEAR(TowerSoundMeasurements::EdgeStep(buffer), 0.6, 1e-6);
    EXPECT_NEAR(TowerSoundMeasurements::LoopSeamStep(buffer), 0.5, 1e-6);
}

TEST(TowerSoundMeasurements, EnergyShareFindsTheToneBand) {
    const TowerAudioBuffer tone = Tone(3000.0, 0.3);
    EXPECT_GT(TowerSoundMeasurements::BandEnergyShare(tone, 2500.0, 3500.0), 0.98);
    EXPECT_LT(TowerSoundMeasurements::BandEnergyShare(tone, 0.0, 1000.0), 0.01);
    EXPECT_EQ(TowerSoundMeasurements::BandEnergyShare(TowerAudioBuffer(44100, 1, 64), 0.0, 20000.0), 0.0);
}
