#pragma once

#include <cstdint>

#include "base/TowerSharedEnums.h"

// One kind of visit outcome (an objective, found or not) in one simulated hour of one day.
struct TowerCharacterObjectiveOutcome {
    static std::uint64_t BuildKey(TowerCharacterObjectiveType objective, bool wasBuildingFound, int simDay,
                                  int simHour);

    TowerCharacterObjectiveType refObjectiveType = TowerCharacterObjectiveType::ENTER_TOWER;
    bool wasBuildingFound = false;
    int simDay = 0;
    int simHour = 0;
    std::uint64_t elemKey = 0;
    int countOfElements = 1;
};
