#pragma once

#include <cstdint>

// The seeded uniform generator (PCG32). Every draw is written here, so the same seed gives the
// same numbers with every compiler and standard library.
class TowerRandom {
  public:
    explicit TowerRandom(std::uint64_t seed = 0x853c49e6748fea9bULL,
                         std::uint64_t stream = 0xda3e39cb94b95bdbULL);

    std::uint32_t NextUInt32();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();

    std::uint64_t GetState() const { return state; }
    std::uint64_t GetIncrement() const { return increment; }

  private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};
