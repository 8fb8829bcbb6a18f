#pragma once

#include <string_view>

#include "engine/TowerColor.h"
#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"

class TowerScene;

// Small helpers for the world's sprite objects. A size of zero keeps the sprite's own size.
class TowerWorldSceneObjects {
  public:
    static TowerSceneHandle CreateSprite(TowerScene& scene, std::string_view name, std::string_view folder,
                                         std::string_view sprite, TowerVec2 position, float z,
                                         TowerVec2 size = {}, TowerSceneHandle parent = {});
    static void SetColor(TowerScene& scene, TowerSceneHandle handle, TowerColor color);
    static void SetSize(TowerScene& scene, TowerSceneHandle handle, TowerVec2 size);
    static void SetFlippedX(TowerScene& scene, TowerSceneHandle handle, bool isFlipped);
    // Hidden while fully transparent: nothing to draw, nothing to blend.
    static void SetColorAndVisibility(TowerScene& scene, TowerSceneHandle handle, TowerColor color);
};
