#pragma once

#include <algorithm>

#include "engine/TowerVec2.h"

// An axis-aligned rectangle: x, y is the corner with the smallest coordinates of its space (top-left
// in window pixels, bottom-left in world units).
struct TowerRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr TowerVec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool IsEmpty() const { return w <= 0.0f || h <= 0.0f; }
    // Half-open on the far edges, so neighbouring rectangles never both contain a point.
    constexpr bool Contains(TowerVec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool Intersects(const TowerRect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    constexpr TowerRect Intersection(const TowerRect& o) const {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        const float right = std::min(Right(), o.Right());
        const float bottom = std::min(Bottom(), o.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    constexpr bool operator==(const TowerRect&) const = default;
};

// Pixel sizes (window, drawable, texture).
struct TowerSize {
    int w = 0;
    int h = 0;
    constexpr bool operator==(const TowerSize&) const = default;
};
