/*
 * Records which buildings stand on one floor and derives two caches from them. Each layer has an
 * array with one pointer per tile and a list naming each building once; adding and removing check
 * first and then update both. Such changes flag the goals cache, which is refreshed on a later
 * tick, whereas new transport appears only after RebuildVerticalTransportationsCache runs. The
 * stairs places are positions in the transport list, so they must be rebuilt whenever that list
 * changes. The floor holds plain pointers and frees no building.
 */
#include "model/TowerFloorRaw.h"

#include <algorithm>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerModelContext.h"

// Both layers get the same number of empty tiles, and the size stays fixed afterwards. The count
// must not be negative, since the cast would turn it into a huge size.
TowerFloorRaw::TowerFloorRaw(TowerModelContext& match, int index, int numTiles)
    : refCurrentMatch(match),
      floorIndex(index),
      buildingsOnTilesLayer0(static_cast<std::size_t>(numTiles), nullptr),
      buildingsOnTilesLayer1(static_cast<std::size_t>(numTiles), nullptr) {}

// Any value other than LAYER_0_BUILDINGS selects layer 1, here and in the other layer lookups.
std::vector<TowerBuildingBaseRaw*>& TowerFloorRaw::TilesOf(TowerBuildingLayerType layer) {
    return layer == TowerBuildingLayerType::LAYER_0_BUILDINGS ? buildingsOnTilesLayer0
                                                              : buildingsOnTilesLayer1;
}

std::vector<TowerBuildingBaseRaw*>& TowerFloorRaw::ListOf(TowerBuildingLayerType layer) {
    return layer == TowerBuildingLayerType::LAYER_0_BUILDINGS ? buildingsListLayer0 : buildingsListLayer1;
}

const std::vector<TowerBuildingBaseRaw*>& TowerFloorRaw::GetBuildingsArrayForLayer(
    TowerBuildingLayerType layer) const {
    return layer == TowerBuildingLayerType::LAYER_0_BUILDINGS ? buildingsOnTilesLayer0
                                                              : buildingsOnTilesLayer1;
}

const std::vector<TowerBuildingBaseRaw*>& TowerFloorRaw::GetBuildingsListForLayer(
    TowerBuildingLayerType layer) const {
    return layer == TowerBuildingLayerType::LAYER_0_BUILDINGS ? buildingsListLayer0 : buildingsListLayer1;
}

TowerBuildingBaseRaw* TowerFloorRaw::GetBuildingOnTile(TowerBuildingLayerType layer, int tileIndex) const {
    const auto& tiles = GetBuildingsArrayForLayer(layer);
    if (tileIndex < 0 || tileIndex >= static_cast<int>(tiles.size())) {
        return nullptr;
    }
    return tiles[static_cast<std::size_t>(tileIndex)];
}

// Only the building's own layer is checked, so the two layers may overlap. At tile 10 with width 4
// it covers 10–13 and needs a floor of at least 14 tiles. Tiles it already holds are accepted,
// which makes adding it twice harmless.
void TowerFloorRaw::CheckCanAddBuilding(const TowerBuildingBaseRaw& building) const {
    const auto& tiles = GetBuildingsArrayForLayer(building.Template().buildingLayer);
    const int first = building.positionCoords.tileIndex;
    const int width = building.Template().tilesWidth;
    if (first < 0 || first + width > static_cast<int>(tiles.size())) {
        throw TowerError("ERRO - building outside the floor's tiles: " + building.ToString());
    }
    for (int t = first; t < first + width; ++t) {
        const TowerBuildingBaseRaw* existing = tiles[static_cast<std::size_t>(t)];
        if (existing != nullptr && existing != &building) {
            throw TowerError("ERRO - Ao inserir building nao tava null antes. Adding[" + building.TypeCode() +
                             "] Existing[" + existing->TypeCode() + "]");
        }
    }
}

void TowerFloorRaw::CheckCanRemoveBuilding(const TowerBuildingBaseRaw& building) const {
    const auto& tiles = GetBuildingsArrayForLayer(building.Template().buildingLayer);
    const int first = building.positionCoords.tileIndex;
    // Unlike adding, removal trims the span to the floor: at tile 10 with width 4 on a 12-tile
    // floor, just 10 and 11 are looked at. Empty tiles pass.
    const int last = std::min(first + building.Template().tilesWidth, static_cast<int>(tiles.size()));
    for (int t = std::max(first, 0); t < last; ++t) {
        const TowerBuildingBaseRaw* held = tiles[static_cast<std::size_t>(t)];
        if (held != nullptr && held != &building) {
            throw TowerError("ERRO - Ao remover building nao tava certo o ponteiro");
        }
    }
}

// The tiles come from the building's current position, so it must not move between being added and
// being removed; otherwise removal would look at the wrong tiles.
void TowerFloorRaw::AddBuildingToFloor(TowerBuildingBaseRaw& building) {
    CheckCanAddBuilding(building);
    const TowerBuildingLayerType layer = building.Template().buildingLayer;
    auto& tiles = TilesOf(layer);
    const int first = building.positionCoords.tileIndex;
    const int width = building.Template().tilesWidth;
    isPendingRebuildGoalsCache = true;
    auto& list = ListOf(layer);
    // Adding again must not list the building twice, as the goals scan goes through this list.
    if (std::find(list.begin(), list.end(), &building) == list.end()) {
        list.push_back(&building);
    }
    for (int t = first; t < first + width; ++t) {
        tiles[static_cast<std::size_t>(t)] = &building;
    }
}

void TowerFloorRaw::RemoveBuilding(TowerBuildingBaseRaw& building) {
    CheckCanRemoveBuilding(building);
    const TowerBuildingLayerType layer = building.Template().buildingLayer;
    auto& tiles = TilesOf(layer);
    const int first = building.positionCoords.tileIndex;
    const int last = std::min(first + building.Template().tilesWidth, static_cast<int>(tiles.size()));
    isPendingRebuildGoalsCache = true;
    auto& list = ListOf(layer);
    list.erase(std::remove(list.begin(), list.end(), &building), list.end());
    for (int t = std::max(first, 0); t < last; ++t) {
        tiles[static_cast<std::size_t>(t)] = nullptr;
    }
    // No transport of this floor may keep pointing at a building that is going away.
    std::erase_if(cacheVerticalTransportations, [&building](const TowerPathfindingVerticalTransportation& v) {
        return v.refBuildingRaw == &building;
    });
    // Erasing an entry shifts the later ones down, so the stored places would point at the wrong
    // transport or past the end.
    IndexStairsPlaces();
}

void TowerFloorRaw::IndexStairsPlaces() {
    stairsUpPlaces.clear();
    stairsDownPlaces.clear();
    for (std::size_t i = 0; i < cacheVerticalTransportations.size(); ++i) {
        const TowerPathfindingVerticalTransportation& v = cacheVerticalTransportations[i];
        // On floor 4, stairs based on 4 lead up, and those based on 3 arrive from below and so
        // lead down. Elevator stops belong to neither list.
        if (!v.isElevatorStop) {
            (v.baseFloorIndex == floorIndex ? stairsUpPlaces : stairsDownPlaces).push_back(i);
        }
    }
}

// True while the construction piece holds tile 0 of layer 0; an empty tile, or a floor without
// tiles, gives false.
bool TowerFloorRaw::IsUnderConstruction() const {
    const TowerBuildingBaseRaw* first =
        buildingsOnTilesLayer0.empty() ? nullptr : buildingsOnTilesLayer0.front();
    return first != nullptr && first->IsOfCode(TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION);
}

// Starts from an empty list and walks the tiles of both layers, so entries come out by layer and
// then from left to right. Earlier references into the list are no longer valid afterwards.
void TowerFloorRaw::RebuildVerticalTransportationsCache() {
    isPendingRebuildGoalsCache = true;
    cacheVerticalTransportations.clear();
    for (const auto* tiles : {&buildingsOnTilesLayer0, &buildingsOnTilesLayer1}) {
        const TowerBuildingBaseRaw* previous = nullptr;
        for (TowerBuildingBaseRaw* building : *tiles) {
            // A building fills neighbouring tiles, so comparing with the last one seen is enough
            // to list a 4-tile building once.
            if (building == nullptr || building == previous) {
                continue;
            }
            previous = building;
            // A building that is deleted or has a module in progress offers no transport until a
            // later rebuild finds it ready.
            if (building->Deleted() || building->IsBuildingOrUpgradingModule()) {
                continue;
            }
            if (building->InnerType() == TowerBuildingInnerMechanicsType::INNER_STAIRS) {
                // Listed on both floors it spans, always from its own (lower) floor.
                const int base = building->positionCoords.floorIndex;
                TowerPathfindingVerticalTransportation v;
                v.refBuildingRaw = building;
                v.baseFloorIndex = base;
                v.reachableFloorIndexes = {base, base + 1};
                v.lowerFloorEntranceTilePos = building->positionCoords.tileIndex;
                // The upper entrance lies one tile to the right of the lower one: stairs at tile
                // 10 on floor 3 are entered at 10 from below and at 11 from floor 4.
                v.upperFloorEntranceTilePos = building->positionCoords.tileIndex + 1;
                v.verticalType = building->GetVerticalTransportationType().value_or(
                    TowerVerticalTransportationType::VERT_STAIRS);
                cacheVerticalTransportations.push_back(std::move(v));
            }
            if (building->InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR &&
                building->HasPosition()) {
                AddElevatorStop(*building);
            }
        }
    }
    // Runs once the list is complete, so stairs and elevator stops alike are indexed for this
    // floor before the stairs places are collected.
    for (TowerPathfindingVerticalTransportation& v : cacheVerticalTransportations) {
        v.IndexForFloor(floorIndex);
    }
    IndexStairsPlaces();
}

void TowerFloorRaw::AddElevatorStop(TowerBuildingBaseRaw& shaft) {
    TowerBuildingElevatorBlockRaw* block = refCurrentMatch.GetElevatorBlockById(shaft.ElevatorBlockId());
    // Without a live block that has both a bottom and a top shaft there is nothing to ride, so the
    // shaft is left out of the list.
    if (block == nullptr || block->isDeleted || block->GetBottomFloorShaft(true) == nullptr ||
        block->GetTopFloorShaft(true) == nullptr) {
        return;
    }
    TowerPathfindingVerticalTransportation v;
    v.refBuildingRaw = &shaft;
    // Unlike stairs, a stop is based on the floor being rebuilt, and both entrances share the
    // shaft's tile.
    v.baseFloorIndex = floorIndex;
    v.reachableFloorIndexes = block->GetServedFloors();
    v.lowerFloorEntranceTilePos = shaft.positionCoords.tileIndex;
    v.upperFloorEntranceTilePos = shaft.positionCoords.tileIndex;
    v.verticalType = shaft.GetVerticalTransportationType().value_or(
        TowerVerticalTransportationType::VERT_REGULAR_ELEVATOR);
    cacheVerticalTransportations.push_back(std::move(v));
}

void TowerFloorRaw::TickRebuildGoalsCacheIfNeeded() {
    const int now = refCurrentMatch.TotalPlayedRealSeconds();
    // A raised flag forces a refresh at once; otherwise one rebuilt at second 100 is due again at
    // 120, which picks up changes that raised no flag.
    if (!isPendingRebuildGoalsCache && now - lastRebuiltGoalsCacheTime < GOALS_CACHE_REFRESH_TICKS) {
        return;
    }
    // Cleared before the scan, so a flag raised while the buildings are being asked survives until
    // the next tick.
    isPendingRebuildGoalsCache = false;
    lastRebuiltGoalsCacheTime = now;
    // Starting from all false drops goals whose last available building has gone or stopped taking
    // people.
    goalsFulfillableOnTickStart.fill(false);
    for (TowerBuildingBaseRaw* building : buildingsListLayer0) {
        const auto& goal = building->Template().associatedGoalType;
        if (goal && building->CanCharacterJoinQueue()) {
            // One building able to take a person is enough for its goal. The goal's value is used
            // as the index unchecked, so it must stay below OBJECTIVE_COUNT.
            goalsFulfillableOnTickStart[static_cast<std::size_t>(*goal)] = true;
        }
    }
}
