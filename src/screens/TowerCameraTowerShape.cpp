/*
 * Copies the tower's size, its unlocked floors and the clock's pause state into a plain snapshot
 * that later match changes do not touch.
 */
#include "screens/TowerCameraTowerShape.h"

#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"

TowerCameraTowerShape TowerCameraTowerShape::Of(const TowerCurrentMatch& match) {
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    // Keep to the struct's field order.
    return {def.numTilesPerFloor,
            match.unlockedFloorIndexMin,
            match.unlockedFloorIndexMax,
            def.indexOfGroundFloor,
            match.isMatchLive,
            match.Clock().isGamePausedDueToSimulation,
            match.Clock().gamePausedSimulationSecondsLeft};
}
