#pragma once

#include <vector>

#include "engine/TowerColor.h"
#include "engine/TowerVec2.h"

// A line through points inside its element (a chart's line): each point is a fraction of the
// element's rectangle, x from its left and y from its top; the width is in layout units. Each point
// also gets a square dot of `dotSize` (0: none), so single values still show.
struct TowerUiPolylineLook {
    std::vector<TowerVec2> points;
    TowerColor color = TOWER_COLOR_WHITE;
    float width = 3.0f;
    float dotSize = 0.0f;
};
