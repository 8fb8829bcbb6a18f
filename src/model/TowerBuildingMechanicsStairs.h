#pragma once

#include <vector>

#include "model/TowerBuildingMechanicsBase.h"

class TowerCharacterRaw;

// Stairs and escalators: a person inside crosses in a fixed time and is then set down where its leg
// of the trip ends.
class TowerBuildingMechanicsStairs final : public TowerBuildingMechanicsBase {
  public:
    TowerBuildingMechanicsStairs(TowerModelContext& match, TowerBuildingBaseRaw& building);

    void TickMechanicsSimulationInner() override;
    bool IsIdleUntilNextQuarterHour() const override;
    void OnModulesChanged() override { RecalculateTimeToTraverseStair(); }
    void RecalculateTimeToTraverseStair();

  private:
    // Reused every tick: the people who finished crossing, collected before any of them leaves.
    std::vector<TowerCharacterRaw*> charsDoneTraversing;
};
