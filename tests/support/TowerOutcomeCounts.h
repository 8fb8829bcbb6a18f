#pragma once

#include "core/TowerCurrentMatch.h"

// How many times the match recorded an objective as found (or not found) a building, over every
// day and hour kept.
inline int CountRecordedOutcomes(const TowerCurrentMatch& m, TowerCharacterObjectiveType objective,
                                 bool wasBuildingFound) {
    int count = 0;
    for (const auto& [key, outcome] : m.mapOutcomesByKey) {
        if (outcome.refObjectiveType == objective && outcome.wasBuildingFound == wasBuildingFound) {
            count += outcome.countOfElements;
        }
    }
    return count;
}
