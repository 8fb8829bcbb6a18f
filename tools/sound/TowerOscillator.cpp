#include "TowerOscillator.h"

#include <cmath>

#include "TowerSynthMath.h"

TowerOscillator::TowerOscillator(TowerWaveform waveform, double startPhaseCycles)
    : waveform(waveform), phase(startPhaseCycles - std::floor(startPhaseCycles)) {}

double TowerOscillator::PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double TowerOscillator::Next(double frequencyHz, double sampleRate) {
    const double dt = frequencyHz / sampleRate;
    double value = 0.0;
    switch (waveform) {
        case TowerWaveform::SINE:
            value = TowerSynthMath::SineOfCycles(phase);
            break;
        case TowerWaveform::TRIANGLE:
            // Starts at 0 and rises, like the sine.
            value = phase < 0.25 ? 4.0 * phase : (phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0);
            break;
        case TowerWaveform::SAW:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case TowerWaveform::SQUARE: {
            const double half = phase + 0.5 - std::floor(phase + 0.5);
            value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase += dt;
    phase -= std::floor(phase);
    return value;
}
