#pragma once

#include <memory>

#include "model/TowerBuildingMechanicsBase.h"

// Chooses the mechanics class for a building from its template's inner mechanics type.
class TowerBuildingMechanicsFactory {
  public:
    // Nothing for INNER_NONE; an unknown type fails.
    static std::unique_ptr<TowerBuildingMechanicsBase> Build(TowerModelContext& match,
                                                             TowerBuildingBaseRaw& building);
};
