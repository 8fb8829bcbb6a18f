#pragma once

#include "model/TowerBuildingBaseRaw.h"

// One tile of a floor being built. When its time is up it removes itself; the empty tile then
// receives a placeholder or a lobby piece.
class TowerBuildingFloorUnderConstructionRaw final : public TowerBuildingBaseRaw {
  public:
    // A floor finished this early in a match is part of its start and announces nothing.
    static constexpr int MIN_MATCH_TICKS_FOR_FINISHED_TOAST = 60;

    using TowerBuildingBaseRaw::TowerBuildingBaseRaw;
    void OnConstructionFinished() override;
};
