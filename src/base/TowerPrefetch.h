#pragma once

#include <cstddef>

// The per-second loops over people spend most of their time waiting for each person's memory;
// asking for the next few people early overlaps those waits. It changes no result.
inline constexpr std::size_t TOWER_PREFETCH_AHEAD = 3;

template <class T>
inline void TowerPrefetchObject(const T* object) {
    constexpr std::size_t CACHE_LINE_BYTES = 64;
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += CACHE_LINE_BYTES) {
        __builtin_prefetch(bytes + offset);
    }
}
