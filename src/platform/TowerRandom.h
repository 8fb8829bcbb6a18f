#pragma once

#include <cstdint>

// The seeded uniform generator (PCG32). Every draw is written here, so the same seed gives the
// same numbers with every compiler and standard library.
class TowerRandom {
  public:
    explicit TowerRandom(std::uint64_t seed = 0x853c49e6748fea9bULL,
                         std::uint64_t stream = 0xda3e39cb94b95bdbULL);

    // In the header: the simulation draws thousands of times a second, most often with constant
    // ranges the compiler then divides by without dividing.
    std::uint32_t NextUInt32() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rot = static_cast<std::uint32_t>(old >> 59U);
        return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
    }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Rejection keeps every value equally likely.
        const std::uint32_t threshold = (0U - span) % span;
        std::uint32_t r = NextUInt32();
        while (r < threshold) {
            r = NextUInt32();
        }
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + (r % span));
    }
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
