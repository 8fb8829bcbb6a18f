#pragma once

#include <cmath>

// A 2D point or offset in whatever space the caller names (screen, window, world, layout units).
struct TowerVec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr TowerVec2 operator+(TowerVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr TowerVec2 operator-(TowerVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr TowerVec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr TowerVec2 operator*(TowerVec2 o) const { return {x * o.x, y * o.y}; }
    constexpr TowerVec2& operator+=(TowerVec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const TowerVec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};
