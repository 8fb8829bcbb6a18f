#include "tutorial/TowerTutorialGuide.h"

namespace {
// Tile t of floor f has its centre at (t + 10.5, f + 10.5) in the world.
constexpr float WORLD_OFFSET_OF_TILE_CENTRE = 10.5f;
}  // namespace

void TowerTutorialGuide::PointAtTile(TowerCoordsFloorTile tile) {
    HideHand();
    pointer = TowerTutorialPointerKind::WORLD_TILE;
    pointedTile = tile;
    pointedWorldX = static_cast<float>(tile.tileIndex) + WORLD_OFFSET_OF_TILE_CENTRE;
    pointedWorldY = static_cast<float>(tile.floorIndex) + WORLD_OFFSET_OF_TILE_CENTRE;
}
