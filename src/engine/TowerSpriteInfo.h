#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/TowerVec2.h"

// One sprite of an atlas index: where it sits in its page and how it is anchored.
struct TowerSpriteInfo {
    std::string name;
    std::string folder;
    int page = 0;
    // Pixels of the atlas's scale, top-left origin in the page.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Fractions of w, h from the sprite's bottom-left corner (x right, y up).
    TowerVec2 pivot{0.5f, 0.5f};
    bool isOpaque = false;
    // 9-slice borders in pixels of the atlas's scale: left, top, right, bottom.
    std::optional<std::array<int, 4>> slice;
};
