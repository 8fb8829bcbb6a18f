/*
 * Measures generated sine tones and compares the integrated loudness with known readings. The
 * filter coefficients are checked by themselves first, so a wrong filter can be told apart from
 * wrong gating or summing. The remaining tests feed whole buffers through the meter, including
 * ones with quiet ends, no signal or too few samples for a full block.
 */
#include "TowerLoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Stereo (or mono) sine segments, each (seconds, level in dBFS of the sine's peak).
TowerAudioBuffer Sine(int sampleRate, int channels, double hz,
                      const std::vector<std::pair<double, double>>& segments) {
    // The total uses the same rounding per segment as the writing loop below, so the running index
    // ends exactly at the buffer's last frame.
    std::size_t frames = 0;
    for (const auto& [seconds, db] : segments) {
        frames += static_cast<std::size_t>(std::lround(seconds * sampleRate));
    }
    TowerAudioBuffer buffer(sampleRate, channels, frames);
    std::size_t at = 0;
    for (const auto& [seconds, db] : segments) {
        const double amplitude = std::pow(10.0, db / 20.0);
        const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
        // The frame index runs on across segments, so the sine keeps its phase and a change of
        // level does not restart the wave.
        for (std::size_t i = 0; i < count; ++i, ++at) {
            const auto value = static_cast<float>(
                amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(at) / sampleRate));
            for (int ch = 0; ch < channels; ++ch) {
                buffer.Channel(ch)[at] = value;
            }
        }
    }
    return buffer;
}

}  // namespace

TEST(TowerLoudnessMeter, FiltersAt48kHzAreTheRecommendationsOwn) {
    const TowerBiquadCoefficients shelf = TowerLoudnessMeter::ShelfCoefficients(48000.0);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-8);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-8);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-8);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-8);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-8);
    const TowerBiquadCoefficients highPass = TowerLoudnessMeter::HighPassCoefficients(48000.0);
    // The numerator is compared exactly because these are whole numbers, while the recursive terms
    // are computed and need a tolerance.
    EXPECT_EQ(highPass.b0, 1.0);
    EXPECT_EQ(highPass.b1, -2.0);
    EXPECT_EQ(highPass.b2, 1.0);
    EXPECT_NEAR(highPass.a1, -1.99004745483398, 1e-8);
    EXPECT_NEAR(highPass.a2, 0.99007225036621, 1e-8);
}

// The reference signals: a full-scale 997 Hz tone in one channel reads -3.01 LKFS (BS.1770), and
// the gated programmes of EBU Tech 3341 read -23.0 +-0.1 LUFS.
TEST(TowerLoudnessMeter, ReferenceSignalsReadTheirPublishedLoudness) {
    struct Case {
        const char* name;
        int sampleRate;
        int channels;
        double hz;
        std::vector<std::pair<double, double>> segments;
        double expected;
    };
    // A sine's mean power is 3.01 dB below its peak, and two equal channels add 3.01 dB back, so
    // stereo tones read their peak level. Without gating, 60 s at -23 and 20 s at -36 would
    // average about -24.2, well outside the 0.1 tolerance.
    const Case cases[] = {
        {"997 Hz at 0 dBFS in one channel", 48000, 1, 997.0, {{10.0, 0.0}}, -3.01},
        {"stereo 1 kHz at -23 dBFS", 48000, 2, 1000.0, {{20.0, -23.0}}, -23.0},
        {"stereo 1 kHz at -33 dBFS", 48000, 2, 1000.0, {{20.0, -33.0}}, -33.0},
        {"quiet ends below the relative gate",
         48000,
         2,
         1000.0,
         {{10.0, -36.0}, {60.0, -23.0}, {10.0, -36.0}},
         -23.0},
        {"silence-like ends below the absolute gate",
         48000,
         2,
         1000.0,
         {{10.0, -72.0}, {10.0, -36.0}, {60.0, -23.0}, {10.0, -36.0}, {10.0, -72.0}},
         -23.0},
        {"the same tone at 44.1 kHz", 44100, 2, 1000.0, {{20.0, -23.0}}, -23.0},
        {"the same tone at 22.05 kHz", 22050, 2, 1000.0, {{20.0, -23.0}}, -23.0},
    };
    for (const auto& c : cases) {
        const auto loudness =
            TowerLoudnessMeter::IntegratedLoudness(Sine(c.sampleRate, c.channels, c.hz, c.segments));
        ASSERT_TRUE(loudness.has_value()) << c.name;
        EXPECT_NEAR(*loudness, c.expected, 0.1) << c.name;
    }
}

TEST(TowerLoudnessMeter, SilenceAndSoundsShorterThanABlock) {
    // Neither a silent buffer nor one with no frames has a loudness, so the result is empty
    // instead of a very low number.
    EXPECT_FALSE(TowerLoudnessMeter::IntegratedLoudness(TowerAudioBuffer(48000, 2, 48000)).has_value());
    EXPECT_FALSE(TowerLoudnessMeter::IntegratedLoudness(TowerAudioBuffer(48000, 2, 0)).has_value());
    // 100 ms of tone in a 400 ms window: a quarter of the power, 6 dB below the steady tone.
    const auto shortTone = TowerLoudnessMeter::IntegratedLoudness(Sine(48000, 2, 1000.0, {{0.1, -23.0}}));
    ASSERT_TRUE(shortTone.has_value());
    EXPECT_NEAR(*shortTone, -23.0 - 6.02, 0.15);
}
