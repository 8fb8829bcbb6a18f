#pragma once

#include <cstdint>

#include "engine/TowerVec2.h"

enum class TowerTouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELLED };

// One finger on the screen during one frame. Positions are screen pixels (origin bottom-left).
struct TowerTouch {
    std::int64_t fingerId = 0;
    TowerTouchPhase phase = TowerTouchPhase::BEGAN;
    TowerVec2 position;
    // Movement since the previous frame.
    TowerVec2 delta;
    TowerVec2 startPosition;
};
