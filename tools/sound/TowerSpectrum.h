#pragma once

#include <vector>

// Power per frequency bin of a whole signal, padded with silence to a power of two.
class TowerSpectrum {
  public:
    explicit TowerSpectrum(const std::vector<float>& samples, int sampleRate);

    double BinWidthHz() const { return binWidthHz; }
    // Bins from 0 Hz up to the Nyquist frequency.
    const std::vector<double>& Powers() const { return powers; }
    double EnergyBetween(double fromHz, double toHz) const;
    double TotalEnergy() const;

  private:
    std::vector<double> powers;
    double binWidthHz;
};
