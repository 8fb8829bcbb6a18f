#pragma once

#include <string_view>

#include "base/TowerCoordsFloorTile.h"

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// Creates building objects with the match's next identifier and hands them to the building cache.
class TowerBuildingFactory {
  public:
    explicit TowerBuildingFactory(TowerCurrentMatch& match) : match(match) {}

    TowerBuildingBaseRaw& CreateBaseBuilding(std::string_view buildingTypeCode,
                                             TowerCoordsFloorTile refCoords, float constructionTimeSeconds);
    // A building that belongs to an elevator block from its first moment (a shaft).
    TowerBuildingBaseRaw& CreateBaseBuildingLinked(std::string_view buildingTypeCode,
                                                   TowerCoordsFloorTile refCoords,
                                                   float constructionTimeSeconds, int elevatorBlockId);
    TowerBuildingBaseRaw& CreateFloorConstructionOnTile(TowerCoordsFloorTile refTileCoords,
                                                        float constructionTimeSeconds);

  private:
    TowerCurrentMatch& match;
};
