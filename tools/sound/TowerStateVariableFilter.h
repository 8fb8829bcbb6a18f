#pragma once

#include "TowerFilterType.h"

// A two-pole state-variable filter in its trapezoidal form: it stays stable and quiet while its
// cutoff sweeps, which a plucked note's filter does on every note.
class TowerStateVariableFilter {
  public:
    explicit TowerStateVariableFilter(TowerFilterType type) : type(type) {}

    // Cutoff is clamped below the Nyquist frequency; resonance is the filter's Q.
    void SetCutoff(double cutoffHz, double resonance, double sampleRate);
    double Process(double input);

  private:
    TowerFilterType type;
    double k = 1.414;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1eq = 0.0;
    double ic2eq = 0.0;
};
