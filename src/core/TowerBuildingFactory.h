#pragma once

#include <string_view>

#include "core/TowerCoordsFloorTile.h"

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// Creates building objects with the match's next identifier and hands them to the building cache.
class TowerBuildingFactory {
  public:
    explicit TowerBuildingFactory(TowerCurrentMatch& match) : match(match) {}

    TowerBuildingBaseRaw& CreateBaseBuilding(std::string_view buildingTypeCode,
                                             TowerCoordsFloorTile refCoords, float constructionTimeSeconds);
    TowerBuildingBaseRaw& CreateFloorConstructionOnTile(TowerCoordsFloorTile refTileCoords,
                                                        float constructionTimeSeconds);

  private:
    TowerCurrentMatch& match;
};
