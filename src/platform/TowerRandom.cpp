/*
 * Seeds the generator and turns its integer draws into floats.
 */
#include "platform/TowerRandom.h"

// The set low bit keeps the increment odd, as a full period needs.
TowerRandom::TowerRandom(std::uint64_t seed, std::uint64_t stream) : increment((stream << 1U) | 1U) {
    NextUInt32();
    state += seed;
    NextUInt32();
}

float TowerRandom::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt32() >> 8U) / 16777215.0f;
}

float TowerRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}
