#pragma once

#include <cstdint>
#include <string_view>

// The generator behind rand() in the descriptions (SplitMix64). Each sprite seeds its own from
// its name, so varied props stay the same on every machine and every run, and adding a sprite
// never changes another.
class TowerArtRandom {
  public:
    explicit TowerArtRandom(std::uint64_t seed);

    static std::uint64_t SeedFromName(std::string_view name);

    std::uint64_t NextUInt64();
    // Uniform in [minInclusive, maxExclusive).
    double Range(double minInclusive, double maxExclusive);

  private:
    std::uint64_t state = 0;
};
