#pragma once

#include "view/TowerStairsTraversal.h"
#include "view/TowerWorldBuildingDrawStatic.h"

class TowerCharacterRaw;

// Stairs or an escalator: drawn as a plain building, with the people inside drawn along the flight
// (the person's view asks where).
class TowerWorldBuildingDrawStairs final : public TowerWorldBuildingDrawStatic {
  public:
    TowerWorldBuildingDrawStairs(TowerWorldBuilding& buildingView, bool isEscalatorType)
        : TowerWorldBuildingDrawStatic(buildingView), isEscalator(isEscalatorType) {}

    Kind GetKind() const override { return Kind::STAIRS; }
    // Where a person crossing is drawn; secondsSinceCountGrew smooths it between simulation seconds.
    TowerStairsTraversal PlacePerson(const TowerBuildingBaseRaw& building, const TowerCharacterRaw& person,
                                     float secondsSinceCountGrew) const;
    bool IsEscalator() const { return isEscalator; }

  private:
    bool isEscalator;
};
