/*
 * Reduces a buffer to single numbers by scanning its samples. The peak and step measures keep the
 * largest absolute value over all channels, so one bad channel is enough to show, and they give 0
 * for channels without samples. The band share works on a spectrum of the first channel instead.
 */
#include "TowerSoundMeasurements.h"

#include <algorithm>
#include <cmath>

#include "TowerSpectrum.h"

double TowerSoundMeasurements::PeakAmplitude(const TowerAudioBuffer& buffer) {
    double peak = 0.0;
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        for (float sample : buffer.Channel(ch)) {
            peak = std::max(peak, static_cast<double>(std::fabs(sample)));
        }
    }
    return peak;
}

double TowerSoundMeasurements::MaxStep(const TowerAudioBuffer& buffer) {
    double step = 0.0;
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        const auto& s = buffer.Channel(ch);
        for (std::size_t i = 1; i < s.size(); ++i) {
            step = std::max(step, static_cast<double>(std::fabs(s[i] - s[i - 1])));
        }
    }
    return step;
}

// Silence is 0, so the jump at each end is simply that sample's size: a first sample of 0.002 and
// a last of -0.01 give 0.01.
double TowerSoundMeasurements::EdgeStep(const TowerAudioBuffer& buffer) {
    double step = 0.0;
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        const auto& s = buffer.Channel(ch);
        if (!s.empty()) {
            step = std::max(
                {step, static_cast<double>(std::fabs(s.front())), static_cast<double>(std::fabs(s.back()))});
        }
    }
    return step;
}

double TowerSoundMeasurements::LoopSeamStep(const TowerAudioBuffer& buffer) {
    double step = 0.0;
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        const auto& s = buffer.Channel(ch);
        if (!s.empty()) {
            step = std::max(step, static_cast<double>(std::fabs(s.front() - s.back())));
        }
    }
    return step;
}

// Walks inward from both ends at once. With 10 samples and a window of 3, it compares samples 1-0
// and 2-1 at the start, and 9-8 and 8-7 at the end. Limiting the reach to half the length keeps
// the two walks in their own halves and `n - i - 1` from going below zero.
double TowerSoundMeasurements::StepNearLoopSeam(const TowerAudioBuffer& buffer, double windowSeconds) {
    const auto window = static_cast<std::size_t>(std::lround(windowSeconds * buffer.SampleRate()));
    double step = 0.0;
    for (int ch = 0; ch < buffer.ChannelCount(); ++ch) {
        const auto& s = buffer.Channel(ch);
        const std::size_t n = s.size();
        const std::size_t reach = std::min(window, n / 2);
        for (std::size_t i = 1; i < reach; ++i) {
            step = std::max(step, static_cast<double>(std::fabs(s[i] - s[i - 1])));
            step = std::max(step, static_cast<double>(std::fabs(s[n - i] - s[n - i - 1])));
        }
    }
    return step;
}

// A silent buffer has no energy to divide by and reports a share of 0.
double TowerSoundMeasurements::BandEnergyShare(const TowerAudioBuffer& buffer, double fromHz, double toHz) {
    const TowerSpectrum spectrum(buffer.Channel(0), buffer.SampleRate());
    const double total = spectrum.TotalEnergy();
    return total > 0.0 ? spectrum.EnergyBetween(fromHz, toHz) / total : 0.0;
}
