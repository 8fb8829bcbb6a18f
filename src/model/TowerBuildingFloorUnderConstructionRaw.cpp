#include "model/TowerBuildingFloorUnderConstructionRaw.h"

#include "core/TowerCurrentMatch.h"

void TowerBuildingFloorUnderConstructionRaw::OnConstructionFinished() {
    match.DeleteConstructionDelayed(*this);
    if (match.totalPlayedRealSeconds > MIN_MATCH_TICKS_FOR_FINISHED_TOAST) {
        match.isPendingNotifyFloorConstructionFinished = true;
    }
}
