#include "core/TowerCharacterObjectiveOutcome.h"

#include <algorithm>

namespace {

// Bit 0 found, bits 2-9 objective, bits 10-41 day, bits 42-63 hour: every field has bits of its own,
// so no two outcomes share a key.
constexpr int OBJECTIVE_SHIFT = 2;
constexpr int DAY_SHIFT = 10;
constexpr int HOUR_SHIFT = 42;
constexpr std::uint64_t OBJECTIVE_MASK = 0xFFu;
// An hour of day is 0-23; anything outside the hour's 22 bits is held at their ends rather than
// spilling into no one's bits.
constexpr long long HOUR_MAX = (1LL << (64 - HOUR_SHIFT)) - 1;

}  // namespace

std::uint64_t TowerCharacterObjectiveOutcome::BuildKey(TowerCharacterObjectiveType objective,
                                                       bool wasBuildingFound, int simDay, int simHour) {
    const std::uint64_t foundBits = wasBuildingFound ? 1u : 0u;
    const std::uint64_t objectiveBits = static_cast<std::uint64_t>(objective) & OBJECTIVE_MASK;
    // The whole 32 bits of the day, so even a negative or very late day keeps its own key.
    const std::uint64_t dayBits = static_cast<std::uint32_t>(simDay);
    const std::uint64_t hourBits = static_cast<std::uint64_t>(std::clamp<long long>(simHour, 0, HOUR_MAX));
    return foundBits | (objectiveBits << OBJECTIVE_SHIFT) | (dayBits << DAY_SHIFT) | (hourBits << HOUR_SHIFT);
}
