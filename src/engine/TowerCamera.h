#pragma once

#include "engine/TowerRect.h"
#include "engine/TowerVec2.h"

// The orthographic camera of a screen's world. Screen points are pixels with the origin at the
// bottom left; viewport points are fractions of the screen (0..1, also from the bottom left);
// world points are world units (one tile wide, one floor high), y up.
class TowerCamera {
  public:
    void SetPosition(TowerVec2 centre) { position = centre; }
    TowerVec2 Position() const { return position; }
    // Half the visible height in world units; kept above zero.
    void SetOrthographicSize(float halfHeight);
    float OrthographicSize() const { return orthographicSize; }
    // The pixel size of the target this camera draws into; a zero or negative size is kept as given and
    // every conversion stays finite.
    void SetScreenSize(TowerSize size) { screenSize = size; }
    TowerSize ScreenSize() const { return screenSize; }

    // Width / height; 1 while the height is zero (a minimised window), never a division by zero.
    float Aspect() const;
    // Screen pixels per world unit; 0 for an empty screen.
    float PixelsPerUnit() const;

    TowerVec2 ScreenToWorld(TowerVec2 screen) const;
    TowerVec2 WorldToScreen(TowerVec2 world) const;
    TowerVec2 ScreenToViewport(TowerVec2 screen) const;
    TowerVec2 ViewportToScreen(TowerVec2 viewport) const;
    TowerVec2 WorldToViewport(TowerVec2 world) const { return ScreenToViewport(WorldToScreen(world)); }
    TowerVec2 ViewportToWorld(TowerVec2 viewport) const { return ScreenToWorld(ViewportToScreen(viewport)); }

    // The visible world rectangle (x, y its bottom-left corner).
    TowerRect VisibleWorldRect() const;
    // Whether a ray from the camera through the screen point hits the world box (x, y its bottom-left
    // corner) within maxDistance world units. The view is orthographic, so the ray runs straight into
    // the screen and the distance is the box's depth in front of the camera.
    bool RayHitsBox(TowerVec2 screen, const TowerRect& worldBox, float boxDepth = 0.0f,
                    float maxDistance = 100.0f) const;

  private:
    TowerVec2 position;
    float orthographicSize = 5.0f;
    TowerSize screenSize{540, 960};
};
