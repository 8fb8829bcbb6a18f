// Placement: whether a building type may stand with its bottom-left corner at a tile, check by check,
// and the tile lookups placement uses. Asked every frame while a ghost shows, so every check looks at
// the covered tiles or the billboards only.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Layer = TowerBuildingLayerType;
using Inner = TowerBuildingInnerMechanicsType;

// Decides whether a building type may stand at a tile and answers lookups about sizes, layers and
// what stands on a tile. CheckIfCanBuildBuilding runs the checks and puts each answer in its own
// field, so a caller can tell which rule refused. The checks take their sizes and rules from the
// building's config template and compare them with the match's unlocked floor range, floors,
// buildings and money. Those that walk floors first test the footprint against the whole tower, so
// their loops work on indexes known to be in range. They change nothing in the match, so they can
// be repeated for every position of the ghost.
constexpr std::string_view REPORT_RAMP_CHECK_FAILED =
    "REPORT_ERROR_CHECK_IS_PLACEMENT_VALID_NOT_UNCONNECTED_RAMP";

// The car ramps nearest the ground reach the street by themselves; deeper ones need the ramp above.
constexpr int RAMP_FLOORS_BELOW_GROUND_WITHOUT_CONNECTION = 2;

// Every value other than LAYER_0_BUILDINGS maps back to LAYER_0_BUILDINGS, so this works as a swap
// only while there are two layers.
Layer OtherLayer(Layer layer) {
    return layer == Layer::LAYER_0_BUILDINGS ? Layer::LAYER_1_STAIRS : Layer::LAYER_0_BUILDINGS;
}

}  // namespace

// No check stops the ones after it: a position that is both outside the tower and too expensive
// comes back with both fields false. The template is looked up first, so an unknown code throws
// here before a check asks for the same template.
TowerCanBuildBuildingData TowerCurrentMatch::CheckIfCanBuildBuilding(
    std::string_view refBuildingCode, TowerCoordsFloorTile refBuildingBottomLeft) const {
    const TowerBuildingTemplate* buildingTemplate = nullptr;
    // The pointer is declared outside the try so that it outlives it; past this block it is always
    // set. Only TowerError is replaced by the message naming this method, other exceptions pass
    // through unchanged.
    try {
        buildingTemplate = &towerGame.ConfigTextFiles().GetBuildingTemplate(refBuildingCode);
    } catch (const TowerError&) {
        throw TowerError("CheckIfCanBuildBuilding -> building template null??");
    }
    const TowerCoordsFloorTile& at = refBuildingBottomLeft;
    TowerCanBuildBuildingData data;
    data.buildingCode = std::string(refBuildingCode);
    data.isLocationValidInsideTower = IsBuildingPositionValidInsideTower(refBuildingCode, at);
    data.isLocationValidDueToNotOverlappingBuilding =
        IsBuildingPositionValidNotOverlappingBuilding(refBuildingCode, at);
    data.isLocationValidDueToTutorial =
        IsBuildingPositionValidNotAgainstTutorialInstruction(refBuildingCode, at);
    data.isLocationValidDueToFloorNotUnderConstruction =
        IsBuildingPositionValidNotFloorUnderConstruction(refBuildingCode, at);
    data.isLocationValidNotTooCloseToAnotherBillboard =
        IsBuildingPositionValidNotTooCloseToAnotherBillboard(refBuildingCode, at);
    data.isLocationValidForLocationRestriction =
        IsBuildingPlacementValidForLocationRestriction(refBuildingCode, at);
    data.isLocationValidDueToRampNotConnected =
        IsBuildingPlacementValidNotUnconnectedRamp(refBuildingCode, at);
    data.isLocationValidDueToLobby = IsBuildingPlacementValidForLobbyLocation(refBuildingCode, at);
    data.isCountOfBuildingsValid = IsBuildingPlacementValidForExistingBuildingCount(refBuildingCode);
    // Having exactly the price is enough: 500 in hand pays for a building that costs 500.
    data.hasEnoughMoney = currentMoney >= GetConstructionPriceNewBuildingAtLocation(refBuildingCode, at);
    data.isBuildingUnlocked = IsBuildingTypeUnlocked(refBuildingCode);
    // Outside the tower the elevator rule has no floors to look at; being outside already refuses.
    if (buildingTemplate->innerMechanicsType == Inner::INNER_ELEVATOR &&
        IsBuildingFootprintInsideTowerTemplate(refBuildingCode, at)) {
        // For other buildings, and for an elevator outside the tower, elevCanConstruct keeps the
        // value the result was created with, so it has a meaning of its own only for elevators.
        data.elevCanConstruct = CanConstructElevatorOnTile(refBuildingCode, at);
    }
    return data;
}

// Tests against the full size of the tower definition, not against the unlocked floors. With 100
// tiles per floor, a width of 4 fits at tile 96, where the last tile is 99, and is refused at 97,
// where it would be 100.
bool TowerCurrentMatch::IsBuildingFootprintInsideTowerTemplate(std::string_view code,
                                                               TowerCoordsFloorTile bottomLeft) const {
    // In 64 bits: a bottom-left near the int limits must not wrap its last tile back into the tower.
    const std::int64_t firstFloor = bottomLeft.floorIndex;
    const std::int64_t firstTile = bottomLeft.tileIndex;
    // A size of zero or less counts as one here, so the bottom-left tile itself must still lie
    // inside the tower.
    const std::int64_t lastFloor = firstFloor + std::max(GetBuildingSizeHeight(code), 1) - 1;
    const std::int64_t lastTile = firstTile + std::max(GetBuildingSizeWidth(code), 1) - 1;
    return firstFloor >= 0 && lastFloor < GetTowerDef().totalFloors && firstTile >= 0 &&
           lastTile < GetTowerDef().numTilesPerFloor;
}

// Stricter than the footprint test: every covered floor must be unlocked too. With floors 10 to 14
// unlocked, a height of 2 passes at 13 and is refused at 14, because it would reach 15. The
// footprint test has to come first, as it keeps the int sums of the loop from overflowing.
bool TowerCurrentMatch::IsBuildingPositionValidInsideTower(std::string_view code,
                                                           TowerCoordsFloorTile bottomLeft) const {
    if (!IsBuildingFootprintInsideTowerTemplate(code, bottomLeft)) {
        return false;
    }
    const int height = GetBuildingSizeHeight(code);
    for (int f = bottomLeft.floorIndex; f < bottomLeft.floorIndex + height; ++f) {
        if (f < unlockedFloorIndexMin || f > unlockedFloorIndexMax) {
            return false;
        }
    }
    return true;
}

// Walks every covered tile and applies one of two rules. A layer 0 building needs a free tile
// piece under all of it and no stairs in its way; a building of the other layer needs that layer
// empty and a layer 0 building that lets stairs through.
bool TowerCurrentMatch::IsBuildingPositionValidNotOverlappingBuilding(std::string_view code,
                                                                      TowerCoordsFloorTile bottomLeft) const {
    const TowerBuildingTemplate& newTemplate = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    const int width = GetBuildingSizeWidth(code);
    const int height = newTemplate.tilesHeight;
    // Without height no tile is covered, so nothing can overlap. This returns ahead of the
    // footprint test, so here even a position outside the tower passes and is left to the other
    // checks.
    if (height <= 0) {
        return true;
    }
    if (!IsBuildingFootprintInsideTowerTemplate(code, bottomLeft)) {
        return false;
    }
    const int bottomFloor = bottomLeft.floorIndex;
    const bool isNewOnLayer0 = newTemplate.buildingLayer == Layer::LAYER_0_BUILDINGS;
    for (int f = bottomFloor; f < bottomFloor + height; ++f) {
        // Must stay ahead of the dereference of GetFloor below: a floor that is missing or
        // unfinished ends the check here.
        if (f < unlockedFloorIndexMin || f > unlockedFloorIndexMax ||
            !DoesFloorExistAndIsFullyConstructed(f)) {
            return false;
        }
        const TowerFloorRaw& floor = *GetFloor(f);
        for (int t = bottomLeft.tileIndex; t < bottomLeft.tileIndex + width; ++t) {
            if (t < 0 || t >= GetTowerDef().numTilesPerFloor) {
                return false;
            }
            const TowerBuildingBaseRaw* onLayer0 = floor.GetBuildingOnTile(Layer::LAYER_0_BUILDINGS, t);
            const TowerBuildingBaseRaw* onLayer1 = floor.GetBuildingOnTile(Layer::LAYER_1_STAIRS, t);
            if (isNewOnLayer0) {
                // An empty slot is not free ground. Layer 0 must hold a building whose template is
                // a free tile piece, so a null entry refuses just as an occupied tile does.
                if (onLayer0 == nullptr || !onLayer0->Template().IsFreeTilePiece()) {
                    return false;
                }
                // Stairs may only lead into the bottom floor of a taller building, from below.
                if (onLayer1 != nullptr &&
                    (newTemplate.blockStairs ||
                     (height > 1 && onLayer1->positionCoords.floorIndex >= bottomFloor))) {
                    // For a new building of height 2 at floor 10, stairs positioned on floor 9 may
                    // stay, while stairs positioned on 10 or 11 refuse it. A building of height 1
                    // is refused only when its template has blockStairs.
                    return false;
                }
            } else {
                // Whatever stands on layer 1 refuses; unlike on layer 0, there is no exception for
                // free tile pieces.
                if (onLayer1 != nullptr) {
                    return false;
                }
                // The same stairs rule seen from the other side. Over a two-floor building at
                // floor 10, new stairs may start at 9 but not at 10 or 11. A tile with nothing on
                // layer 0 does not refuse stairs here.
                if (onLayer0 != nullptr && (onLayer0->Template().blockStairs ||
                                            (onLayer0->Template().tilesHeight > 1 &&
                                             onLayer0->positionCoords.floorIndex <= bottomFloor))) {
                    return false;
                }
            }
        }
    }
    return true;
}

// While the tutorial is on, only the building it currently asks for may be placed. A step without
// a build request therefore refuses every building.
bool TowerCurrentMatch::IsBuildingPositionValidNotAgainstTutorialInstruction(
    std::string_view code, TowerCoordsFloorTile bottomLeft) const {
    const ITowerTutorialPort& tutorial = towerGame.Ports().tutorial;
    if (!tutorial.IsTutorialEnabled()) {
        return true;
    }
    const std::optional<TowerTutorialBuildRequest> request = tutorial.GetCurrentBuildRequest();
    if (!request || request->buildingCode != code) {
        return false;
    }
    // The tutorial judges an elevator's position itself: an elevator may grow over several floors.
    if (towerGame.ConfigTextFiles().GetBuildingTemplate(code).buildingGroup ==
        TowerBuildingGroupType::BGROUP_ELEVATOR) {
        // The requested position is not compared for elevators; only the tutorial's own verdict on
        // this tile counts.
        return !tutorial.IsCurrentStepBuildElevatorAndPositionInvalid(bottomLeft);
    }
    return request->position == bottomLeft;
}

// Locked floors are refused here as well as unfinished ones, so a false answer alone does not
// prove that a floor is under construction.
bool TowerCurrentMatch::IsBuildingPositionValidNotFloorUnderConstruction(
    std::string_view code, TowerCoordsFloorTile bottomLeft) const {
    if (!IsBuildingFootprintInsideTowerTemplate(code, bottomLeft)) {
        return false;
    }
    const int height = GetBuildingSizeHeight(code);
    for (int f = bottomLeft.floorIndex; f < bottomLeft.floorIndex + height; ++f) {
        if (f < unlockedFloorIndexMin || f > unlockedFloorIndexMax ||
            !DoesFloorExistAndIsFullyConstructed(f)) {
            return false;
        }
    }
    return true;
}

// Only the vertical distance counts: two billboards far apart on the same floor have distance 0.
// Other building types pass without a look at the cache.
bool TowerCurrentMatch::IsBuildingPositionValidNotTooCloseToAnotherBillboard(
    std::string_view code, TowerCoordsFloorTile bottomLeft) const {
    if (code != TowerConstants::BUILD_BILLBOARD) {
        return true;
    }
    // Finished or still being built, every billboard keeps the others away.
    for (const TowerBuildingBaseRaw* billboard :
         buildingsCache->GetAllBuildingsOfInner(Inner::INNER_BILLBOARD)) {
        if (billboard->Deleted()) {
            continue;
        }
        // Subtracted in 64 bits because this check does not test the position against the tower
        // first, and a difference of two ints may not fit in an int.
        const std::int64_t distance =
            static_cast<std::int64_t>(billboard->positionCoords.floorIndex) - bottomLeft.floorIndex;
        // The minimum distance itself is allowed. If the constant were 5, a billboard 4 floors
        // above or below would refuse and one 5 floors away would not.
        if (std::abs(distance) < TowerConstants::MIN_FLOORS_DISTANCE_BETWEEN_BILLBOARDS) {
            return false;
        }
    }
    return true;
}

bool TowerCurrentMatch::IsBuildingPlacementValidForLocationRestriction(
    std::string_view code, TowerCoordsFloorTile bottomLeft) const {
    const TowerBuildingTemplate& buildingTemplate = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    const std::int64_t bottomFloor = bottomLeft.floorIndex;
    const std::int64_t height = buildingTemplate.tilesHeight;
    const std::int64_t groundFloor = GroundFloorIndex();
    switch (buildingTemplate.locationRestrictionType) {
        case TowerBuildingLocationRestrictionType::ANYWHERE:
            return true;
        case TowerBuildingLocationRestrictionType::ONLY_UNDERGROUND:
            // The top floor of the building must stay below ground. With the ground at 10, a
            // height of 2 passes at 8, covering 8 and 9, and is refused at 9.
            return bottomFloor + height - 1 < groundFloor;
        case TowerBuildingLocationRestrictionType::ONLY_OVERGROUND:
            // Strictly above, so a building with its bottom on the ground floor counts as neither
            // overground nor underground.
            return bottomFloor > groundFloor;
        case TowerBuildingLocationRestrictionType::ONLY_TOPMOST_FLOOR:
            // Topmost means the last floor of the tower definition, not the highest one unlocked
            // so far. In a tower of 100 floors a height of 2 passes only at floor 98.
            return bottomFloor + height == GetTowerDef().totalFloors;
    }
    // Reached only by a value outside the four cases. Since the switch has no default, a new
    // restriction type needs its own case or it ends up here.
    throw TowerError("ERRO - switch nao implementado!! " +
                     std::to_string(static_cast<int>(buildingTemplate.locationRestrictionType)));
}

bool TowerCurrentMatch::IsBuildingPlacementValidNotUnconnectedRamp(std::string_view code,
                                                                   TowerCoordsFloorTile bottomLeft) const {
    if (code != TowerConstants::BUILD_CAR_RAMP) {
        return true;
    }
    const int bottomFloor = bottomLeft.floorIndex;
    // With the ground at 10, floors 8 and up pass at once, while 7 and deeper need a ramp above.
    // Negative floors pass too, since the inside-tower check already refuses them.
    if (bottomFloor < 0 || bottomFloor >= GroundFloorIndex() - RAMP_FLOORS_BELOW_GROUND_WITHOUT_CONNECTION) {
        return true;
    }
    // A check that cannot be answered refuses: a ramp with no way out must not be built.
    try {
        const int floorAbove = bottomFloor + 1;
        const TowerFloorRaw* above = GetFloor(floorAbove);
        if (above == nullptr) {
            return false;  // nothing above to connect to: an ordinary refusal, not a failed check
        }
        // The ramp found must have its own position on the floor directly above. Its tile is not
        // compared, so a ramp anywhere along that floor connects.
        for (const TowerBuildingBaseRaw* building :
             above->GetBuildingsListForLayer(Layer::LAYER_0_BUILDINGS)) {
            if (!building->Deleted() && building->InnerType() == Inner::INNER_CAR_RAMP &&
                building->positionCoords.floorIndex == floorAbove) {
                return true;
            }
        }
        return false;
    } catch (const std::exception& e) {
        // The error is reported and turned into a refusal, so it does not cut short the remaining
        // checks of CheckIfCanBuildBuilding.
        towerGame.ReportError(REPORT_RAMP_CHECK_FAILED, &e);
        return false;
    }
}

// Keeps the ground floor free of everything but elevators and stairs, including taller buildings
// that merely pass through it.
bool TowerCurrentMatch::IsBuildingPlacementValidForLobbyLocation(std::string_view code,
                                                                 TowerCoordsFloorTile bottomLeft) const {
    const TowerBuildingTemplate& buildingTemplate = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    if (buildingTemplate.innerMechanicsType == Inner::INNER_ELEVATOR ||
        buildingTemplate.innerMechanicsType == Inner::INNER_STAIRS) {
        return true;
    }
    const std::int64_t groundFloor = GroundFloorIndex();
    const std::int64_t bottomFloor = bottomLeft.floorIndex;
    // With the ground at 10, a height of 3 is refused at 8, where it covers 8 to 10, and passes at
    // 7, where it ends at 9.
    return !(bottomFloor <= groundFloor && groundFloor < bottomFloor + buildingTemplate.tilesHeight);
}

// A negative limit means no limit, and 0 forbids the type altogether. With a limit of 3 the third
// building is still allowed and the fourth is not.
bool TowerCurrentMatch::IsBuildingPlacementValidForExistingBuildingCount(std::string_view code) const {
    const int maxCount = towerGame.ConfigTextFiles().GetBuildingTemplate(code).maxBuildingCount;
    return maxCount < 0 || GetBuildingCount(code, false) < maxCount;
}

// A negative width is treated as a config error and throws; zero is let through, and the footprint
// test then counts it as one tile.
int TowerCurrentMatch::GetBuildingSizeWidth(std::string_view refBuildingCode) const {
    const int width = towerGame.ConfigTextFiles().GetBuildingTemplate(refBuildingCode).tilesWidth;
    if (width < 0) {
        throw TowerError("Tiles width < 0");
    }
    return width;
}

// Unlike the width, the height is handed on unchecked. Callers cope with zero or less by
// themselves: the footprint test raises it to 1 and the floor loops do not run.
int TowerCurrentMatch::GetBuildingSizeHeight(std::string_view refBuildingCode) const {
    return towerGame.ConfigTextFiles().GetBuildingTemplate(refBuildingCode).tilesHeight;
}

TowerBuildingLayerType TowerCurrentMatch::GetLayerForBuildingCode(std::string_view refBuildingCode) const {
    return towerGame.ConfigTextFiles().GetBuildingTemplate(refBuildingCode).buildingLayer;
}

// A sprite width of zero or less means none was configured, and the width in tiles is used in its
// place.
int TowerCurrentMatch::GetBuildingSpriteWidthForTiling(std::string_view refBuildingCode) const {
    const int spriteWidth = towerGame.ConfigTextFiles().GetBuildingTemplate(refBuildingCode).spriteWidth;
    return spriteWidth > 0 ? spriteWidth : GetBuildingSizeWidth(refBuildingCode);
}

// Gives null when the position is outside the tower, the floor does not exist or no building fits
// the filter. When both layers have a match, the layer searched first wins.
TowerBuildingBaseRaw* TowerCurrentMatch::GetBuildingByCoords(TowerCoordsFloorTile refPos,
                                                             bool onlyInteractableBuildings,
                                                             TowerBuildingLayerType layerToSearchFirst,
                                                             bool searchOtherLayer) const {
    // IsInsideTowerTemplate is given the last valid indexes, not the counts, hence the minus one
    // on both.
    if (!refPos.IsInsideTowerTemplate(GetTowerDef().totalFloors - 1, GetTowerDef().numTilesPerFloor - 1)) {
        return nullptr;
    }
    const TowerFloorRaw* floor = GetFloor(refPos.floorIndex);
    if (floor == nullptr) {
        return nullptr;
    }
    // A building filtered out by its click mode counts as absent, so the search can still go on to
    // the other layer and find a clickable one there.
    const auto findOn = [&](Layer layer) -> TowerBuildingBaseRaw* {
        TowerBuildingBaseRaw* building = floor->GetBuildingOnTile(layer, refPos.tileIndex);
        if (building != nullptr && (!onlyInteractableBuildings ||
                                    building->Template().clickMode != TowerBuildingClickMode::CLICK_NONE)) {
            return building;
        }
        return nullptr;
    };
    if (TowerBuildingBaseRaw* found = findOn(layerToSearchFirst)) {
        return found;
    }
    return searchOtherLayer ? findOn(OtherLayer(layerToSearchFirst)) : nullptr;
}
