/*
 * Converts between tile and floor indices and world units. Going out adds the origin offset and
 * half a tile to reach a centre; coming back subtracts the offset and rounds down.
 */
#include "view/TowerWorldCoords.h"

#include <cmath>

namespace {
// Far outside any tower: positions beyond it (a camera gone astray) still give a well-defined tile.
constexpr float LARGEST_INDEX = 1'000'000.0f;

std::int32_t FloorToIndex(float value) {
    // Limiting comes before the cast, since casting a float beyond the integer's range is
    // undefined.
    return static_cast<std::int32_t>(std::fmax(-LARGEST_INDEX, std::fmin(LARGEST_INDEX, std::floor(value))));
}
}  // namespace

TowerVec2 TowerWorldCoords::GetCenterOfCoords(TowerCoordsFloorTile coords) {
    return {GetCenterXOfTileIndex(static_cast<float>(coords.tileIndex)),
            GetCenterYOfFloorIndex(static_cast<float>(coords.floorIndex))};
}

float TowerWorldCoords::GetTowerCenterX(int numTilesPerFloor) {
    // For 20 tiles this is (19 + 21) / 2 = 20, midway between 10.5 and 29.5.
    return (static_cast<float>(numTilesPerFloor) - 1.0f + 2.0f * (WORLD_ORIGIN_OFFSET + 0.5f)) / 2.0f;
}

TowerCoordsFloorTile TowerWorldCoords::GetCoordsFromWorldPosition(TowerVec2 worldPosition) {
    // A NaN would otherwise leave fmin and fmax as index 1000000.
    if (!std::isfinite(worldPosition.x) || !std::isfinite(worldPosition.y)) {
        return TowerCoordsFloorTile::NULL_COORDS;
    }
    return {FloorToIndex(worldPosition.y - WORLD_ORIGIN_OFFSET),
            FloorToIndex(worldPosition.x - WORLD_ORIGIN_OFFSET)};
}

TowerVec2 TowerWorldCoords::GetCenterOfBlock(TowerCoordsFloorTile bottomLeft, int tilesWide, int floorsHigh) {
    const TowerVec2 first = GetCenterOfCoords(bottomLeft);
    // Three tiles from tile 0 have their centre at 10.5 + 1 = 11.5.
    return {first.x + (static_cast<float>(tilesWide) - 1.0f) * 0.5f,
            first.y + (static_cast<float>(floorsHigh) - 1.0f) * 0.5f};
}
