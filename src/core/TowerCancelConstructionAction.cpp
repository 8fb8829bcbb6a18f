/*
 * Takes back a base construction or stops a module upgrade, and reports the refund. Check and
 * Execute both ask first whether the base is still being built, so an upgrade matters only for a
 * finished base. Execute looks the building up again and uses it without a null test, so it relies
 * on a Check made just before.
 */
#include "core/TowerCancelConstructionAction.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

TowerActionCheck TowerCancelConstructionAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    // Being found by its identifier is not enough, as a building can be marked deleted and still
    // be returned.
    if (b == nullptr || b->Deleted()) {
        return TowerActionRefusal::Of(Reason::BUILDING_GONE);
    }
    if (b->Template().IsTilePiece()) {
        return TowerActionRefusal::Of(Reason::NOT_PLAYER_BUILT);
    }
    if (b->IsUnderBaseConstruction()) {
        if (b->Template().IsElevatorShaft()) {
            // An elevator floor cancels only at an end, and never below the elevator's first floors.
            TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(b->ElevatorBlockId());
            // The null test must come first, because the other conditions use the block. If a new
            // elevator had 2 floors, one with 3 could lose its top or bottom shaft but not the
            // middle one, and one with 2 could lose none.
            if (block == nullptr ||
                (b != block->GetTopFloorShaft(false) && b != block->GetBottomFloorShaft(false)) ||
                block->GetCountOfFloors() <= TowerConstants::ELEVATOR_FLOORS_OF_A_NEW_ELEVATOR) {
                return TowerActionRefusal::Of(Reason::ELEVATOR_FLOOR_NOT_CANCELLABLE,
                                              TowerConstants::ELEVATOR_FLOORS_OF_A_NEW_ELEVATOR);
            }
        }
        return std::nullopt;
    }
    // A negative index means that no module is being upgraded; 0 is a valid module.
    if (b->moduleBeingUpgradedIndex < 0) {
        return TowerActionRefusal::Of(Reason::NOTHING_TO_CANCEL);
    }
    return std::nullopt;
}

TowerActionResult TowerCancelConstructionAction::Execute(TowerCurrentMatch& match) const {
    TowerBuildingBaseRaw& b = *match.GetBuildingById(buildingId);
    TowerActionResult result;
    result.buildingId = buildingId;
    // The refund is measured as the change in the balance: 1000 before and 1400 after gives 400.
    const double before = match.currentMoney;
    const bool done = b.IsUnderBaseConstruction() ? match.CancelBuildingConstructionAndRevertMoney(b)
                                                  : match.CancelModuleUpgradeAndRevertMoney(b);
    if (!done) {
        throw TowerError("cancel executed without its check");
    }
    result.money = match.currentMoney - before;
    return result;
}
