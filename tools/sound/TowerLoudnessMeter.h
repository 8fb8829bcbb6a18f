#pragma once

#include <optional>

#include "TowerAudioBuffer.h"
#include "TowerBiquad.h"

// Programme loudness after ITU-R BS.1770: K-weighting (a high shelf, then a high-pass), mean square
// in 400 ms blocks stepped by 100 ms, the absolute gate at -70 LUFS and the relative gate 10 LU below
// the mean of the blocks above it. Every channel is weighted 1 (left, right, or a single channel).
class TowerLoudnessMeter {
  public:
    static constexpr double ABSOLUTE_GATE_LUFS = -70.0;
    static constexpr double RELATIVE_GATE_LU = -10.0;

    // The filters derived for any sample rate from the analogue prototypes; at 48 kHz they equal the
    // coefficients printed in the recommendation.
    static TowerBiquadCoefficients ShelfCoefficients(double sampleRate);
    static TowerBiquadCoefficients HighPassCoefficients(double sampleRate);

    // Integrated loudness in LUFS; nothing when every block is gated away (silence). A sound shorter
    // than one block is measured as one block padded with silence, the loudness of its 400 ms window.
    static std::optional<double> IntegratedLoudness(const TowerAudioBuffer& buffer);
    // The same measure before its logarithm: the gated mean square of the weighted signal. Levels
    // are set from it, so a sound's bytes never hang on the C library's logarithm.
    static std::optional<double> GatedMeanSquare(const TowerAudioBuffer& buffer);
    // The mean square that reads as the given loudness.
    static double MeanSquareOfLoudness(double lufs);
};
