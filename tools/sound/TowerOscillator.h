#pragma once

#include "TowerWaveform.h"

// One periodic oscillator. Saw and square are band-limited with polynomial steps at their jumps, so
// bright notes do not fold back into harsh aliases.
class TowerOscillator {
  public:
    explicit TowerOscillator(TowerWaveform waveform, double startPhaseCycles = 0.0);

    // The sample at the current phase, then advances by one sample of the given frequency.
    double Next(double frequencyHz, double sampleRate);
    // Adds `count` samples at one frequency to `out`, their level moving straight from `levelStart`
    // towards `levelEnd` (reached one sample after the last); the same samples Next would give.
    void AddBlock(double* out, int count, double frequencyHz, double sampleRate, double levelStart,
                  double levelEnd);
    double PhaseCycles() const { return phase; }

  private:
    double ValueAt(double phaseStep) const;
    static double PolyBlep(double phase, double phaseStep);

    TowerWaveform waveform;
    double phase;
};
