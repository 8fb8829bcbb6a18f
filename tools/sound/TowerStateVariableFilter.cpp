/*
 * Filters one sample at a time, carrying two state values between calls. SetCutoff must come first
 * for a lowpass or bandpass, whose output stays at zero while the coefficients are zero.
 */
#include "TowerStateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "TowerSynthMath.h"

void TowerStateVariableFilter::SetCutoff(double cutoffHz, double resonance, double sampleRate) {
    // The 0.45 cap keeps the tangent's argument below pi/2, where it would run to infinity.
    const double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
    const double g = TowerSynthMath::Tan(TowerSynthMath::PI * cutoff / sampleRate);
    k = 1.0 / std::max(resonance, 0.1);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

double TowerStateVariableFilter::Process(double v0) {
    if (type == TowerFilterType::NONE) {
        return v0;
    }
    const double v3 = v0 - ic2eq;
    const double v1 = a1 * ic1eq + a2 * v3;
    const double v2 = ic2eq + a2 * ic1eq + a3 * v3;
    ic1eq = 2.0 * v1 - ic1eq;
    ic2eq = 2.0 * v2 - ic2eq;
    switch (type) {
        case TowerFilterType::LOWPASS:
            return v2;
        // Highpass is what remains of the input without the other two outputs.
        case TowerFilterType::HIGHPASS:
            return v0 - k * v1 - v2;
        case TowerFilterType::BANDPASS:
            return v1;
        case TowerFilterType::NONE:
            break;
    }
    return v0;
}
