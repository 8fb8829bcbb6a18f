#include "core/TowerRestartTowerAction.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"

TowerActionCheck TowerRestartTowerAction::Check(TowerGameManager& game) const {
    if (!game.IsRestartTowerAvailableForSlot(slot)) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::TOWER_NOT_COMPLETE);
    }
    return std::nullopt;
}

TowerActionResult TowerRestartTowerAction::Execute(TowerGameManager& game) const {
    game.ExecuteTowerRestartOfSlot(slot);
    TowerActionResult result;
    // No match when the new tower could not be saved: the full tower stays as it was.
    if (const TowerCurrentMatch* restarted = game.CurrentMatch()) {
        result.matchId = restarted->matchId;
        result.count = restarted->numRestarts;
    }
    return result;
}
