/*
 * Creates building objects for one match and registers them. Each method looks up the template by
 * type code, takes a fresh identifier, stamps the current real hour index and moves the object
 * into the building cache. Ownership goes with that move, so callers get a reference they must not
 * delete.
 */
#include "core/TowerBuildingFactory.h"

#include <memory>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingFloorUnderConstructionRaw.h"

TowerBuildingBaseRaw& TowerBuildingFactory::CreateBaseBuilding(std::string_view buildingTypeCode,
                                                               TowerCoordsFloorTile refCoords,
                                                               float constructionTimeSeconds) {
    const TowerBuildingTemplate& t = match.GetGame().ConfigTextFiles().GetBuildingTemplate(buildingTypeCode);
    // The identifier is advanced before it is handed out, so every creation uses up a new one.
    auto building =
        std::make_unique<TowerBuildingBaseRaw>(match, match.IncrementAndGetBuildingId(), t, refCoords,
                                               constructionTimeSeconds, match.Clock().currentRealHourIndex);
    // The local pointer is empty after the move, so anything still to be set on the building must
    // be set before this call.
    return match.BuildingsCache().AddBuildingToContainers(std::move(building));
}

TowerBuildingBaseRaw& TowerBuildingFactory::CreateBaseBuildingLinked(std::string_view buildingTypeCode,
                                                                     TowerCoordsFloorTile refCoords,
                                                                     float constructionTimeSeconds,
                                                                     int elevatorBlockId) {
    const TowerBuildingTemplate& t = match.GetGame().ConfigTextFiles().GetBuildingTemplate(buildingTypeCode);
    auto building =
        std::make_unique<TowerBuildingBaseRaw>(match, match.IncrementAndGetBuildingId(), t, refCoords,
                                               constructionTimeSeconds, match.Clock().currentRealHourIndex);
    // The block identifier is set before the cache receives the building, so whatever the cache
    // does while adding it already sees a shaft tied to its block.
    building->SetElevatorBlockId(elevatorBlockId);
    return match.BuildingsCache().AddBuildingToContainers(std::move(building));
}

TowerBuildingBaseRaw& TowerBuildingFactory::CreateFloorConstructionOnTile(TowerCoordsFloorTile refTileCoords,
                                                                          float constructionTimeSeconds) {
    // The caller chooses only the tile and the time, as the type code is fixed here. The object is
    // of a more specific class than in the other two methods, though it is returned as a plain
    // building.
    const TowerBuildingTemplate& t =
        match.GetGame().ConfigTextFiles().GetBuildingTemplate(TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION);
    auto building = std::make_unique<TowerBuildingFloorUnderConstructionRaw>(
        match, match.IncrementAndGetBuildingId(), t, refTileCoords, constructionTimeSeconds,
        match.Clock().currentRealHourIndex);
    return match.BuildingsCache().AddBuildingToContainers(std::move(building));
}
