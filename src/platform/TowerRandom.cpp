#include "platform/TowerRandom.h"

TowerRandom::TowerRandom(std::uint64_t seed, std::uint64_t stream) : increment((stream << 1U) | 1U) {
    NextUInt32();
    state += seed;
    NextUInt32();
}

std::uint32_t TowerRandom::NextUInt32() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

int TowerRandom::Range(int minInclusive, int maxExclusive) {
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

float TowerRandom::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt32() >> 8U) / 16777215.0f;
}

float TowerRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}
