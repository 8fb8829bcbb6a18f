#pragma once

#include "engine/TowerColor.h"
#include "engine/TowerFillMethod.h"
#include "engine/TowerRect.h"
#include "engine/TowerSpriteLibrary.h"

class ITowerRenderer;

// Draws resolved sprites into pixel rectangles of the render target: plain, flipped, 9-sliced, filled
// or tiled. An invalid reference draws a magenta rectangle in its place.
class TowerSpritePainter {
  public:
    explicit TowerSpritePainter(ITowerRenderer& renderer) : renderer(renderer) {}

    void Draw(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color, bool isFlippedX = false,
              bool isFlippedY = false);
    // Corners keep their size, edges stretch one way, the middle both; borderScale turns atlas pixels
    // into target pixels.
    void DrawSliced(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color, float borderScale);
    // amount 0..1 of the image: from the left (HORIZONTAL) or clockwise from twelve o'clock (RADIAL).
    void DrawFilled(const TowerSpriteRef& sprite, const TowerRect& dest, TowerColor color,
                    TowerFillMethod method, float amount);
    // The same as DrawFilled for a plain colour (a progress ring or bar without a sprite).
    void FillColor(const TowerRect& dest, TowerColor color, TowerFillMethod method, float amount);
    // Copies of tileSize side by side from dest's left edge until dest's width is covered; the last
    // copy is cut, not squeezed.
    void DrawTiled(const TowerSpriteRef& sprite, const TowerRect& dest, float tileWidth, TowerColor color,
                   bool isFlippedX = false);

    ITowerRenderer& Renderer() { return renderer; }

  private:
    void DrawRegion(const TowerSpriteRef& sprite, int sx, int sy, int sw, int sh, const TowerRect& dest,
                    TowerColor color, bool isFlippedX, bool isFlippedY);
    void DrawRadial(int texture, const TowerRect& dest, TowerColor color, float amount, float u0, float v0,
                    float u1, float v1);

    ITowerRenderer& renderer;
};
