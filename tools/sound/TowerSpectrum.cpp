/*
 * Computes squared bin magnitudes once, in the constructor, with an in-place radix-2 transform;
 * the two energy queries afterwards only sum what it stored.
 */
#include "TowerSpectrum.h"

#include <cmath>
#include <complex>
#include <cstddef>

#include "TowerSynthMath.h"

namespace {

// Needs a power-of-two size, since both the reordering and the butterflies halve or double their
// way through n.
void Fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Here j runs through the bit-mirrored values of i: with n = 8, index 1 swaps with 4 and 3
    // with 6. Testing i < j stops a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1U;
        for (; (j & bit) != 0; bit >>= 1U) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1U) {
        const double angle = -TowerSynthMath::TWO_PI / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

}  // namespace

TowerSpectrum::TowerSpectrum(const std::vector<float>& samples, int sampleRate) {
    // An empty signal keeps n = 1, giving one zero bin and a finite bin width.
    std::size_t n = 1;
    while (n < samples.size()) {
        n <<= 1U;
    }
    std::vector<std::complex<double>> data(n);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        data[i] = samples[i];
    }
    Fft(data);
    // Real input mirrors its upper half, so 8 points need only 5 bins.
    powers.resize(n / 2 + 1);
    for (std::size_t k = 0; k < powers.size(); ++k) {
        powers[k] = std::norm(data[k]);
    }
    binWidthHz = static_cast<double>(sampleRate) / static_cast<double>(n);
}

double TowerSpectrum::EnergyBetween(double fromHz, double toHz) const {
    double sum = 0.0;
    for (std::size_t k = 0; k < powers.size(); ++k) {
        const double hz = static_cast<double>(k) * binWidthHz;
        // The upper bound is excluded so that adjoining ranges never count a bin twice.
        if (hz >= fromHz && hz < toHz) {
            sum += powers[k];
        }
    }
    return sum;
}

double TowerSpectrum::TotalEnergy() const {
    double sum = 0.0;
    for (double power : powers) {
        sum += power;
    }
    return sum;
}
