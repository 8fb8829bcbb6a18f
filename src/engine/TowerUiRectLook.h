#pragma once

#include "engine/TowerColor.h"

// A filled rectangle with optional rounded corners and an outline; sizes in layout units.
struct TowerUiRectLook {
    TowerColor color = TOWER_COLOR_WHITE;
    float radius = 0.0f;
    TowerColor outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;
};
