/*
 * Sells one building, found by its id, in two steps. Check gives the first refusal that applies,
 * or nullopt when none does, and Execute sells through the match. Execute looks the building up
 * again and dereferences it untested, so it relies on a passed Check with no change to the match
 * in between.
 */
#include "core/TowerSellBuildingAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"

TowerActionCheck TowerSellBuildingAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    const TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    if (b == nullptr || b->Deleted()) {
        return TowerActionRefusal::Of(Reason::BUILDING_GONE);
    }
    if (b->Template().IsTilePiece()) {
        return TowerActionRefusal::Of(Reason::NOT_PLAYER_BUILT);
    }
    // Elevators go by their own selling rules, floor by floor or whole.
    if (b->Template().IsElevatorPart()) {
        return TowerActionRefusal::Of(Reason::ELEVATOR_PART);
    }
    if (b->IsUnderBaseConstruction()) {
        return TowerActionRefusal::Of(Reason::UNDER_CONSTRUCTION);
    }
    if (b->IsBuildingOrUpgradingModule()) {
        return TowerActionRefusal::Of(Reason::UPGRADE_RUNNING);
    }
    return std::nullopt;
}

TowerActionResult TowerSellBuildingAction::Execute(TowerCurrentMatch& match) const {
    TowerBuildingBaseRaw& b = *match.GetBuildingById(buildingId);
    TowerActionResult result;
    result.buildingId = buildingId;
    result.floorIndex = b.positionCoords.floorIndex;
    // Price and floor are read before the sale, so the result describes the building as it stood.
    result.money = match.GetBuildingSellPrice(b);
    if (!match.SellBuilding(b)) {
        throw TowerError("sale executed without its check");
    }
    return result;
}
