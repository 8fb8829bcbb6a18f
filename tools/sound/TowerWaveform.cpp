/*
 * Matches waveform names exactly, case included; an unknown or empty name gives nothing and leaves
 * reporting to the caller.
 */
#include "TowerWaveform.h"

std::optional<TowerWaveform> TowerWaveformFromName(std::string_view name) {
    if (name == "sine") {
        return TowerWaveform::SINE;
    }
    if (name == "triangle") {
        return TowerWaveform::TRIANGLE;
    }
    if (name == "saw") {
        return TowerWaveform::SAW;
    }
    if (name == "square") {
        return TowerWaveform::SQUARE;
    }
    return std::nullopt;
}
