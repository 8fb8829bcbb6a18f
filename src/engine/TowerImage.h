#pragma once

#include <cstdint>
#include <vector>

#include "engine/TowerColor.h"

// Pixels read back from the renderer: RGBA, 8 bits a channel, rows top to bottom.
struct TowerImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) from the top-left; transparent black outside the image.
    TowerColor At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return {0, 0, 0, 0};
        }
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};
