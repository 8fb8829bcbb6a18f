#pragma once

#include <vector>

#include "engine/TowerCamera.h"
#include "engine/TowerScene.h"

class ITowerRenderer;
class ITowerFontMetrics;
class TowerSpriteLibrary;

// Draws a scene through its camera: visible objects by depth, their sprites (plain, flipped, tiled)
// and world texts, skipping whatever lies outside the render target.
class TowerSceneDrawer {
  public:
    TowerSceneDrawer(ITowerRenderer& renderer, TowerSpriteLibrary& sprites, ITowerFontMetrics& fonts);

    void Draw(TowerScene& scene, const TowerCamera& camera);
    // Objects whose collider a ray through the screen point hits, topmost (drawn last) first.
    static std::vector<TowerSceneHandle> HitTest(const TowerScene& scene, const TowerCamera& camera,
                                                 TowerVec2 screenPoint);

    // Sprites and texts drawn and skipped by the last Draw.
    int LastDrawnCount() const { return lastDrawn; }
    int LastCulledCount() const { return lastCulled; }

  private:
    void DrawSprite(TowerSceneObject& object, TowerVec2 position, TowerVec2 scale, const TowerCamera& camera,
                    const TowerRect& target);
    void DrawText(const TowerSceneObject& object, TowerVec2 position, TowerVec2 scale,
                  const TowerCamera& camera, const TowerRect& target);

    ITowerRenderer& renderer;
    TowerSpriteLibrary& sprites;
    ITowerFontMetrics& fonts;
    std::vector<TowerSceneHandle> order;
    int lastDrawn = 0;
    int lastCulled = 0;
};
