/*
 * Hashes a name into a seed and steps a 64-bit state from it to draw repeatable numbers.
 */
#include "TowerArtRandom.h"

TowerArtRandom::TowerArtRandom(std::uint64_t seed) : state(seed) {}

std::uint64_t TowerArtRandom::SeedFromName(std::string_view name) {
    // FNV-1a, 64 bits.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t TowerArtRandom::NextUInt64() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double TowerArtRandom::Range(double minInclusive, double maxExclusive) {
    // Keeps the top 53 bits and divides by 2^53, so unit runs from 0 up to 1 - 2^-53 and never
    // reaches 1.
    const double unit = static_cast<double>(NextUInt64() >> 11) * (1.0 / 9007199254740992.0);
    return minInclusive + (maxExclusive - minInclusive) * unit;
}
