#pragma once

#include <optional>

// A frequency band that should hold most of a sound's energy ("a coin chime is bright").
struct TowerBandExpectation {
    double fromHz = 0.0;
    double toHz = 0.0;
    double minShare = 0.5;
};

// What a description promises about its sound, checked after rendering.
struct TowerSoundExpectations {
    std::optional<double> minSeconds;
    std::optional<double> maxSeconds;
    std::optional<TowerBandExpectation> band;
    std::optional<double> maxLoudnessLufs;
};
