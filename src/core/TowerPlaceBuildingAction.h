#pragma once

#include <string>

#include "base/TowerCoordsFloorTile.h"
#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The player places a building of a type with its bottom-left corner on a tile.
struct TowerPlaceBuildingAction {
    std::string buildingCode;
    TowerCoordsFloorTile bottomLeft;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
