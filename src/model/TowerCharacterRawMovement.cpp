// A person's walk: building its steps, walking a floor tile by tile, and the closure of each step.

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

void TowerCharacterRaw::RecomputeVerticalDestCoordsFromCurrentStep() {
    const TowerCharacterMovementStepDataWithState* step = currentGoalTarget.PeekCurrentMovementStep();
    if (step == nullptr || step->sharedData->verticalMoveToFloorIndex < 0) {
        return;
    }
    const TowerBuildingBaseRaw* stairs = match.GetBuildingById(step->sharedData->buildingToEnterId);
    if (stairs == nullptr) {
        return;
    }
    const int destination = step->sharedData->verticalMoveToFloorIndex;
    const TowerCoordsFloorTile& base = stairs->positionCoords;
    verticalDestCoords = TowerCoordsFloorTile{
        destination, destination != base.floorIndex ? base.tileIndex + 1 : base.tileIndex};
}
