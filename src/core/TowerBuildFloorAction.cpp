/*
 * Decides whether a floor may be started at either end of the tower, and starts it. Check tests
 * catching up, the tutorial, the position and the money in that order and reports the first
 * obstacle. Execute asks the match for the index and price again, so the match must not change
 * between the two calls.
 */
#include "core/TowerBuildFloorAction.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerTowerDefsRaw.h"

TowerActionCheck TowerBuildFloorAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    if (match.IsPendingSimulationBlockingCommands()) {
        return TowerActionRefusal::Of(Reason::CATCHING_UP);
    }
    // While the tutorial runs only its step asking for a new top floor may start one.
    const ITowerTutorialPort& tutorial = match.GetGame().Ports().tutorial;
    if (tutorial.IsTutorialEnabled() && !(isTopFloor && tutorial.IsCurrentStepExpandTopFloor())) {
        return TowerActionRefusal::Of(Reason::FOLLOW_TUTORIAL);
    }
    const int f = match.GetNextFloorIndex(isTopFloor);
    if (!match.CanStartFloorConstructionByIndex(f, false)) {
        // The match answers only yes or no, so the index picks the reason: with 50 floors, -1 and
        // 50 are outside, while a refused 49 counts as under construction.
        const bool isOutside = f < 0 || f >= match.GetTowerDef().totalFloors;
        return TowerActionRefusal::Of(
            isOutside ? Reason::FLOOR_OUTSIDE_TOWER : Reason::NEXT_FLOOR_UNDER_CONSTRUCTION, f);
    }
    const double price = match.GetNewFloorConstructionPrice();
    if (match.currentMoney < price) {
        TowerActionRefusal refusal =
            TowerActionRefusal::Costing(Reason::NOT_ENOUGH_MONEY, price, match.currentMoney);
        refusal.number = f;
        return refusal;
    }
    return std::nullopt;
}

TowerActionResult TowerBuildFloorAction::Execute(TowerCurrentMatch& match) const {
    TowerActionResult result;
    // These figures are read before the start, so they describe this floor and not the one after
    // it.
    result.floorIndex = match.GetNextFloorIndex(isTopFloor);
    result.money = match.GetNewFloorConstructionPrice();
    result.seconds = match.GetNewFloorConstructionTimeSeconds();
    match.StartFloorConstruction(result.floorIndex, false);
    return result;
}
