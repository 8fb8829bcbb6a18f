/*
 * Produces waveform samples from a phase counted in cycles and kept from 0 up to 1. Next gives
 * single samples and AddBlock mixes a run into a buffer; both advance the same phase, so calls can
 * alternate without a break in the wave.
 */
#include "TowerOscillator.h"

#include <cmath>

#include "TowerSynthMath.h"

TowerOscillator::TowerOscillator(TowerWaveform waveform, double startPhaseCycles)
    : waveform(waveform), phase(startPhaseCycles - std::floor(startPhaseCycles)) {}

// The correction within one step of a jump at phase 0: it climbs from 0 to 1 before the jump and
// from -1 to 0 after it. At phase 0 the saw is then -1 + 1 = 0, the middle of its jump.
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

double TowerOscillator::ValueAt(double dt) const {
    switch (waveform) {
        case TowerWaveform::SINE:
            return TowerSynthMath::SineOfCycles(phase);
        case TowerWaveform::TRIANGLE:
            // Starts at 0 and rises, like the sine.
            return phase < 0.25 ? 4.0 * phase : (phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0);
        case TowerWaveform::SAW:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case TowerWaveform::SQUARE: {
            // The phase shifted by half a cycle, which puts the falling jump at 0.5 where PolyBlep
            // expects one. The minus sign below fits its downward direction.
            const double half = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
        }
    }
    return 0.0;
}

double TowerOscillator::Next(double frequencyHz, double sampleRate) {
    const double dt = frequencyHz / sampleRate;
    const double value = ValueAt(dt);
    phase += dt;
    phase -= std::floor(phase);
    return value;
}

void TowerOscillator::AddBlock(double* out, int count, double frequencyHz, double sampleRate,
                               double levelStart, double levelEnd) {
    const double dt = frequencyHz / sampleRate;
    // Dividing by count, not count - 1, lets the next block start at levelEnd without repeating a
    // level: 0 to 1 over four samples gives 0, 0.25, 0.5, 0.75.
    const double levelStep = (levelEnd - levelStart) / count;
    // One loop per waveform keeps the choice out of the per-sample path.
    const auto run = [&](auto valueOf) {
        for (int i = 0; i < count; ++i) {
            out[i] += valueOf() * (levelStart + levelStep * i);
            phase += dt;
            // Testing first spares most samples the floor call; it relies on a frequency that is
            // not negative.
            if (phase >= 1.0) {
                phase -= std::floor(phase);
            }
        }
    };
    switch (waveform) {
        case TowerWaveform::SINE:
            run([&] { return TowerSynthMath::SineOfCycles(phase); });
            break;
        case TowerWaveform::TRIANGLE:
            run([&] {
                return phase < 0.25 ? 4.0 * phase : (phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0);
            });
            break;
        case TowerWaveform::SAW:
            run([&] { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); });
            break;
        case TowerWaveform::SQUARE:
            run([&] { return ValueAt(dt); });
            break;
    }
}
