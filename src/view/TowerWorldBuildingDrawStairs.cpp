#include "view/TowerWorldBuildingDrawStairs.h"

#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

TowerStairsTraversal TowerWorldBuildingDrawStairs::PlacePerson(const TowerBuildingBaseRaw& building,
                                                               const TowerCharacterRaw& person,
                                                               float secondsSinceCountGrew) const {
    // Reading the time inside never wakes a resting person: it adds up the seconds it skipped.
    const float progress =
        TowerStairsTraversal::Progress(person.GetTimeInsideBuilding(), secondsSinceCountGrew,
                                       building.cachedTimeToTraverseStairSeconds, isEscalator);
    return TowerStairsTraversal::At(progress, person.GetVerticalDestCoords() == building.positionCoords);
}
