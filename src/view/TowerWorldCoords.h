#pragma once

#include "base/TowerCoordsFloorTile.h"
#include "engine/TowerVec2.h"

// The grid of the tower in world units: one tile wide, one floor high. Tile t spans x from t + 10 to
// t + 11 and floor f spans y from f + 10 to f + 11, so the tower never sits at negative coordinates.
class TowerWorldCoords {
  public:
    static constexpr float WORLD_ORIGIN_OFFSET = 10.0f;

    static float GetCenterXOfTileIndex(float tileIndex) { return tileIndex + WORLD_ORIGIN_OFFSET + 0.5f; }
    static float GetCenterYOfFloorIndex(float floorIndex) { return floorIndex + WORLD_ORIGIN_OFFSET + 0.5f; }
    static TowerVec2 GetCenterOfCoords(TowerCoordsFloorTile coords);
    // The x of the tower's middle: halfway between the centres of its first and last tiles.
    static float GetTowerCenterX(int numTilesPerFloor);
    // The tile and floor a world position lies in, rounding down: x 9.9 is tile -1, not tile 0. Every
    // caller (the ghost, taps, the camera's centre) goes through here, so they agree.
    static TowerCoordsFloorTile GetCoordsFromWorldPosition(TowerVec2 worldPosition);
    // The centre of a block of tiles whose bottom-left tile is given.
    static TowerVec2 GetCenterOfBlock(TowerCoordsFloorTile bottomLeft, int tilesWide, int floorsHigh);
};
