/*
 * Opens a locked tower slot for gems: Check hands on the game manager's own refusal, and Execute
 * notes the configured price, then asks the manager to unlock, throwing if it declines.
 */
#include "core/TowerUnlockTowerSlotAction.h"

#include "base/TowerError.h"
#include "core/TowerGameManager.h"
#include "data/TowerConfigTextFiles.h"

TowerActionCheck TowerUnlockTowerSlotAction::Check(TowerGameManager& game) const {
    return game.GetTowerUnlockWithGemsRefusal(slot);
}

TowerActionResult TowerUnlockTowerSlotAction::Execute(TowerGameManager& game) const {
    TowerActionResult result;
    result.gems = game.ConfigTextFiles().GetTowerSlotInfo(slot)->unlockPriceGems;
    if (!game.UnlockTowerWithGems(slot)) {
        throw TowerError("tower slot unlocked without its check");
    }
    return result;
}
