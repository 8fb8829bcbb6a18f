/*
 * Ends a floor tile's construction: it requests delayed deletion, then may notify the match.
 */
#include "model/TowerBuildingFloorUnderConstructionRaw.h"

#include "model/TowerModelContext.h"

void TowerBuildingFloorUnderConstructionRaw::OnConstructionFinished() {
    match.DeleteConstructionDelayed(*this);
    // The comparison is strict, so exactly 60 seconds still announces nothing.
    if (match.TotalPlayedRealSeconds() > MIN_MATCH_TICKS_FOR_FINISHED_TOAST) {
        match.NotifyFloorConstructionFinished();
    }
}
