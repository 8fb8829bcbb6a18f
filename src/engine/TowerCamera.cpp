/*
 * Converts points between pixels, screen fractions and world units, using the camera's centre,
 * half height and screen size. The scale comes from the height alone and serves both axes, so a
 * wider window shows more of the world sideways and never stretches it. Empty screens are caught
 * before each division.
 */
#include "engine/TowerCamera.h"

#include <algorithm>

namespace {
constexpr float MIN_ORTHOGRAPHIC_SIZE = 1e-4f;
}

// The lower bound keeps PixelsPerUnit from dividing by zero.
void TowerCamera::SetOrthographicSize(float halfHeight) {
    orthographicSize = std::max(halfHeight, MIN_ORTHOGRAPHIC_SIZE);
}

float TowerCamera::Aspect() const {
    if (screenSize.h <= 0 || screenSize.w <= 0) {
        return 1.0f;
    }
    return static_cast<float>(screenSize.w) / static_cast<float>(screenSize.h);
}

float TowerCamera::PixelsPerUnit() const {
    if (screenSize.h <= 0) {
        return 0.0f;
    }
    // A screen 960 pixels high with a half height of 5 gives 960 / 10 = 96 pixels per unit.
    return static_cast<float>(screenSize.h) / (2.0f * orthographicSize);
}

TowerVec2 TowerCamera::ScreenToWorld(TowerVec2 screen) const {
    const float ppu = PixelsPerUnit();
    if (ppu <= 0.0f) {
        // Without pixels there is no scale to divide by, so every point maps to the camera's
        // centre.
        return position;
    }
    const float halfW = static_cast<float>(std::max(screenSize.w, 0)) * 0.5f;
    const float halfH = static_cast<float>(screenSize.h) * 0.5f;
    // On a 540 x 960 screen at 96 pixels per unit, centred on (0, 0), pixel (366, 480) becomes
    // ((366 - 270) / 96, 0) = (1, 0).
    return {position.x + (screen.x - halfW) / ppu, position.y + (screen.y - halfH) / ppu};
}

TowerVec2 TowerCamera::WorldToScreen(TowerVec2 world) const {
    const float ppu = PixelsPerUnit();
    const float halfW = static_cast<float>(std::max(screenSize.w, 0)) * 0.5f;
    const float halfH = static_cast<float>(std::max(screenSize.h, 0)) * 0.5f;
    return {halfW + (world.x - position.x) * ppu, halfH + (world.y - position.y) * ppu};
}

TowerVec2 TowerCamera::ScreenToViewport(TowerVec2 screen) const {
    const float w = static_cast<float>(screenSize.w);
    const float h = static_cast<float>(screenSize.h);
    return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f};
}

TowerVec2 TowerCamera::ViewportToScreen(TowerVec2 viewport) const {
    return {viewport.x * static_cast<float>(std::max(screenSize.w, 0)),
            viewport.y * static_cast<float>(std::max(screenSize.h, 0))};
}

TowerRect TowerCamera::VisibleWorldRect() const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    return {position.x - halfW, position.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

bool TowerCamera::RayHitsBox(TowerVec2 screen, const TowerRect& worldBox, float boxDepth,
                             float maxDistance) const {
    // An empty screen must be refused here: ScreenToWorld would answer with the camera's centre,
    // which may lie inside the box. A depth equal to maxDistance still hits.
    if (boxDepth < 0.0f || boxDepth > maxDistance || PixelsPerUnit() <= 0.0f) {
        return false;
    }
    const TowerVec2 world = ScreenToWorld(screen);
    // Closed on every edge: a tap exactly on a button's border still counts.
    return world.x >= worldBox.x && world.x <= worldBox.Right() && world.y >= worldBox.y &&
           world.y <= worldBox.Bottom();
}
