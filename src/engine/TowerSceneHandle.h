#pragma once

#include <cstdint>

// Names a scene object without pointing at it: a slot index and the generation of the object that
// held the slot when the handle was made. A destroyed object's handles fail every check, even after
// its slot is reused.
struct TowerSceneHandle {
    std::uint32_t index = 0;
    // 0 never names an object: a default handle is empty.
    std::uint32_t generation = 0;

    constexpr bool IsEmpty() const { return generation == 0; }
    // The owner key of the object's routines; never equal to a key of TowerRoutineScheduler::NewOwnerKey.
    constexpr std::uint64_t OwnerKey() const {
        return (std::uint64_t{1} << 63) | (std::uint64_t{generation} << 32) | index;
    }
    constexpr bool operator==(const TowerSceneHandle&) const = default;
};
