#pragma once

class ITowerRenderer;
class ITowerFontMetrics;
class TowerSpriteLibrary;
class TowerUiCanvas;
class TowerUiElement;
struct TowerRect;

// Draws a laid-out canvas: rectangles, images, texts, controls in their state, clipped by viewports,
// with opacity passed down the tree (disabled controls at 40 %). Elements outside their clip are skipped.
class TowerUiPainter {
  public:
    TowerUiPainter(ITowerRenderer& renderer, TowerSpriteLibrary& sprites, ITowerFontMetrics& fonts);

    void Draw(TowerUiCanvas& canvas);
    // Elements drawn by the last Draw.
    int LastDrawnCount() const { return lastDrawn; }

  private:
    void DrawElement(TowerUiCanvas& canvas, TowerUiElement& element, float opacity);
    void DrawRect(TowerUiCanvas& canvas, TowerUiElement& element, float opacity);
    void DrawImage(TowerUiCanvas& canvas, TowerUiElement& element, float opacity);
    void DrawText(TowerUiCanvas& canvas, TowerUiElement& element, float opacity);
    void DrawPolyline(TowerUiCanvas& canvas, const TowerUiElement& element, float opacity);

    ITowerRenderer& renderer;
    TowerSpriteLibrary& sprites;
    ITowerFontMetrics& fonts;
    int lastDrawn = 0;
};
