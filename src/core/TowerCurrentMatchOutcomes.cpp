// What visitors found and missed, which objectives this tower can offer at all, and which parking
// spots cars reach from the street through the car ramps.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

namespace {

using Inner = TowerBuildingInnerMechanicsType;
using Objective = TowerCharacterObjectiveType;

// A loaded match's first ticks replay visitors whose searches began before the save.
constexpr int TICKS_WITHOUT_MISSING_OUTCOMES_AFTER_LOAD = 4;
// Theatres and happy-hour bars only count as missing in towers this tall.
constexpr int MIN_BUILT_FLOORS_FOR_LARGE_TOWER_OBJECTIVES = 11;
constexpr int HOURS_PER_SIM_DAY = 24;
constexpr long long OUTCOME_MAX_AGE_SIM_HOURS = 37;
constexpr float GOAL_UNLOCKS_CACHE_REAL_SECONDS = 20.0f;
// Driving a ramp down one floor counts as this many tiles.
constexpr int PARKING_DISTANCE_PER_RAMP_FLOOR = 5;

bool IsParkingOrRamp(const TowerBuildingBaseRaw& building) {
    const Inner inner = building.InnerType();
    return inner == Inner::INNER_PARKING || inner == Inner::INNER_CAR_RAMP;
}

bool IsUsable(const TowerBuildingBaseRaw& building) {
    return !building.Deleted() && !building.IsBuildingOrUpgradingModule();
}

// Each building of the floor's layer 0 once, from the leftmost tile to the right.
template <typename Visit>
void ForEachBuildingOnFloorTiles(const TowerFloorRaw* floor, Visit visit) {
    if (floor == nullptr) {
        return;
    }
    const TowerBuildingBaseRaw* previous = nullptr;
    for (TowerBuildingBaseRaw* building :
         floor->GetBuildingsArrayForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
        if (building == nullptr || building == previous) {
            continue;
        }
        previous = building;
        visit(*building);
    }
}

}  // namespace

// --- Recording outcomes ---

void TowerCurrentMatch::AddTowerRatingVisitedBuilding(TowerCharacterRaw& refCharacterRaw,
                                                      TowerBuildingBaseRaw& refBuildingRaw,
                                                      TowerCharacterObjectiveType refObjectiveType,
                                                      float finalRating) {
    refBuildingRaw.SetLastRatingFactor(finalRating);
    visitorInsight.RecordVisit(InsightMoment(), refBuildingRaw.positionCoords.floorIndex,
                               refBuildingRaw.buildingId, refBuildingRaw.InnerType() == Inner::INNER_PARKING,
                               static_cast<int>(refCharacterRaw.GetTimeInsideBuilding()));
    TowerCharacterObjectiveOutcome outcome;
    outcome.refObjectiveType = refObjectiveType;
    outcome.wasBuildingFound = true;
    AddCharOutcomeStatsToMap(outcome);
}

void TowerCurrentMatch::AddTowerRatingCantFindBuilding(TowerCharacterRaw& refCharacterRaw,
                                                       TowerCharacterObjectiveType objectiveType,
                                                       bool addToOutcomeStats) {
    awayTally.OnObjectiveAbandoned();
    // Given up in the queue of a building with no room inside.
    if (addToOutcomeStats && refCharacterRaw.moveState == TowerCharacterMoveState::ON_QUEUE) {
        if (const TowerBuildingBaseRaw* queue = refCharacterRaw.GetLastBuildingOnQueue()) {
            visitorInsight.RecordLeftFull(InsightMoment(), queue->buildingId,
                                          QueueWaitSeconds(refCharacterRaw));
        }
    }
    if (lastMatchLoadedTimePlayedSeconds + TICKS_WITHOUT_MISSING_OUTCOMES_AFTER_LOAD >=
        clock.totalPlayedRealSeconds) {
        return;
    }
    if (!addToOutcomeStats || towerGame.Ports().tutorial.IsTutorialEnabled()) {
        return;
    }
    const bool isLargeTowerObjective =
        objectiveType == Objective::HAPPY_HOUR_BAR || objectiveType == Objective::THEATRE;
    if (isLargeTowerObjective && GetTotalUnlockedFloors() < MIN_BUILT_FLOORS_FOR_LARGE_TOWER_OBJECTIVES) {
        return;
    }
    visitorInsight.RecordNothingFound(InsightMoment(), refCharacterRaw.currentPos.floorIndex, objectiveType);
    awayTally.OnObjectiveMissedOnFloor(objectiveType, refCharacterRaw.currentPos.floorIndex);
    TowerCharacterObjectiveOutcome outcome;
    outcome.refObjectiveType = objectiveType;
    outcome.wasBuildingFound = false;
    AddCharOutcomeStatsToMap(outcome);
}

void TowerCurrentMatch::AddTowerRatingCantFindParkingSpot(TowerCharacterRaw&) {
    awayTally.OnObjectiveAbandoned();
    // A car that found no spot stood on no floor of the tower.
    visitorInsight.RecordNothingFound(InsightMoment(), -1, Objective::ENTER_TOWER);
    TowerCharacterObjectiveOutcome outcome;
    outcome.refObjectiveType = Objective::ENTER_TOWER;
    outcome.wasBuildingFound = false;
    AddCharOutcomeStatsToMap(outcome);
}

void TowerCurrentMatch::AddCharOutcomeStatsToMap(const TowerCharacterObjectiveOutcome& elemCharOutcome) {
    // The entry belongs to the hour it is recorded in, whatever the caller left in those fields.
    TowerCharacterObjectiveOutcome entry;
    entry.refObjectiveType = elemCharOutcome.refObjectiveType;
    entry.wasBuildingFound = elemCharOutcome.wasBuildingFound;
    entry.simDay = clock.currentRealHourIndex;
    entry.simHour = simulationInfo.currentHourOfDay;
    entry.elemKey = TowerCharacterObjectiveOutcome::BuildKey(entry.refObjectiveType, entry.wasBuildingFound,
                                                             entry.simDay, entry.simHour);
    entry.countOfElements = 1;
    if (const auto found = mapOutcomesByKey.find(entry.elemKey); found != mapOutcomesByKey.end()) {
        ++found->second.countOfElements;
    } else {
        mapOutcomesByKey.emplace(entry.elemKey, entry);
        listOutcomesOfMap.push_back(entry.elemKey);
    }
    if (!entry.wasBuildingFound) {
        isPendingRefreshToastNewMissingMechanism = true;
    }
    awayTally.OnOutcomeRecorded(entry.refObjectiveType, entry.wasBuildingFound);
}

void TowerCurrentMatch::RemoveOldObjectiveOutcomes(bool isRemoveAll) {
    isPendingRefreshToastNewMissingMechanism = true;
    if (isRemoveAll) {
        mapOutcomesByKey.clear();
        listOutcomesOfMap.clear();
        return;
    }
    const int nowDay = clock.currentRealHourIndex;
    const int nowHour = simulationInfo.currentHourOfDay;
    const auto isOld = [&](std::uint64_t key) {
        const TowerCharacterObjectiveOutcome& entry = mapOutcomesByKey.at(key);
        if (entry.simDay > nowDay - 1) {
            return false;
        }
        // In 64 bits: a day far in the past must not wrap round to a young age.
        const long long ageHours = (static_cast<long long>(nowDay) - entry.simDay) * HOURS_PER_SIM_DAY +
                                   (static_cast<long long>(nowHour) - entry.simHour);
        return ageHours >= OUTCOME_MAX_AGE_SIM_HOURS;
    };
    std::vector<std::uint64_t> kept;
    kept.reserve(listOutcomesOfMap.size());
    for (const std::uint64_t key : listOutcomesOfMap) {
        if (isOld(key)) {
            mapOutcomesByKey.erase(key);
        } else {
            kept.push_back(key);
        }
    }
    listOutcomesOfMap = std::move(kept);
}

std::optional<TowerCharacterObjectiveOutcome> TowerCurrentMatch::GetLargestMissingBuildingObjectiveType()
    const {
    const auto& objectives = TowerEnumMethods<Objective>::enumTypesArray();
    std::vector<long long> missingByObjective(objectives.size(), 0);
    bool hasMissing = false;
    for (const std::uint64_t key : listOutcomesOfMap) {
        const TowerCharacterObjectiveOutcome& entry = mapOutcomesByKey.at(key);
        if (entry.wasBuildingFound) {
            continue;
        }
        const auto at = std::find(objectives.begin(), objectives.end(), entry.refObjectiveType);
        if (at == objectives.end()) {
            continue;
        }
        missingByObjective[static_cast<std::size_t>(at - objectives.begin())] += entry.countOfElements;
        hasMissing = true;
    }
    if (!hasMissing) {
        return std::nullopt;
    }
    // Strictly larger only: on a tie the objective declared first keeps the answer.
    std::size_t largest = 0;
    for (std::size_t i = 1; i < missingByObjective.size(); ++i) {
        if (missingByObjective[i] > missingByObjective[largest]) {
            largest = i;
        }
    }
    TowerCharacterObjectiveOutcome answer;
    answer.refObjectiveType = objectives[largest];
    answer.wasBuildingFound = false;
    answer.simDay = -1;
    answer.simHour = -1;
    answer.countOfElements = static_cast<int>(missingByObjective[largest]);
    return answer;
}

// --- Goal availability ---

float TowerCurrentMatch::GetGoalAttemptableFactor(TowerCharacterObjectiveType refObjectiveType) {
    const float now = towerGame.Platform().realTime.GetRealtimeSinceStartup();
    if (now - lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime > GOAL_UNLOCKS_CACHE_REAL_SECONDS) {
        lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime = now;
        lastCacheGoalAttemptableIsTheatreUnlocked =
            IsBuildingTypeUnlocked(TowerConstants::BUILD_MOVIE_THEATRE) ||
            IsBuildingTypeUnlocked(TowerConstants::BUILD_REGULAR_THEATRE);
        lastCacheGoalAttemptableIsAnyHappyHourBuildingUnlocked =
            IsBuildingTypeUnlocked(TowerConstants::BUILD_BAR_SMALL) ||
            IsBuildingTypeUnlocked(TowerConstants::BUILD_BAR_MEDIUM) ||
            IsBuildingTypeUnlocked(TowerConstants::BUILD_NIGHT_CLUB_SMALL) ||
            IsBuildingTypeUnlocked(TowerConstants::BUILD_NIGHT_CLUB_BIG);
    }
    switch (refObjectiveType) {
        case Objective::ENTER_TOWER:
        case Objective::EXIT_TOWER:
            return 0.0f;
        case Objective::THEATRE:
            return lastCacheGoalAttemptableIsTheatreUnlocked ? 1.0f : 0.0f;
        case Objective::HAPPY_HOUR_BAR:
            return lastCacheGoalAttemptableIsAnyHappyHourBuildingUnlocked ? 1.0f : 0.0f;
        default:
            return 1.0f;
    }
}

// --- Parking reachability ---

void TowerCurrentMatch::TickRefreshReachabilityOfParkingSlotsIfNeeded() {
    if (!isPendingCheckReachabilityOfParkingSlots) {
        return;
    }
    isPendingCheckReachabilityOfParkingSlots = false;
    // Cars arrive from the street on the floor just below the ground floor.
    const int streetFloor = GroundFloorIndex() - 1;
    MarkAllParkingBuildingsOnFloorAsReachable(streetFloor, true);
    for (int f = streetFloor - 1; f >= unlockedFloorIndexMin; --f) {
        MarkAllParkingBuildingsOnFloorAsReachable(f, false);
    }
    for (int f = streetFloor; f >= unlockedFloorIndexMin; --f) {
        // A tower without this floor has nothing to reach on it (a new tower has no basement yet).
        if (GetFloor(f) == nullptr) {
            continue;
        }
        const bool isReachable = f == streetFloor || HasReachableCarRampOnFloor(f);
        MarkAllParkingBuildingsOnFloorAsReachable(f, isReachable);
        if (!isReachable) {
            continue;
        }
        // On the street floor cars come in from the street, not down a ramp.
        TowerBuildingBaseRaw* bestCarRamp = nullptr;
        if (f != streetFloor) {
            bestCarRamp = GetBestCarRampOnFloorWithAccessToUpperFloor(f);
            if (bestCarRamp == nullptr) {
                throw TowerError(
                    "TickRefreshReachabilityOfParkingSlotsIfNeeded cant find best car ramp on floor!! "
                    "floor: " +
                    std::to_string(f));
            }
        }
        CalculateAllParkingBuildingsDistancesToRamp(f, bestCarRamp);
    }
    buildingsCache->SortParkingSpotsByDistanceToExit();
}

void TowerCurrentMatch::MarkAllParkingBuildingsOnFloorAsReachable(int floorIndex,
                                                                  bool isCurrentFloorReachable) {
    ForEachBuildingOnFloorTiles(GetFloor(floorIndex), [&](TowerBuildingBaseRaw& building) {
        if (IsParkingOrRamp(building)) {
            building.isParkingReachable = isCurrentFloorReachable;
        }
    });
}

bool TowerCurrentMatch::HasReachableCarRampOnFloor(int floorIndex) const {
    bool found = false;
    ForEachBuildingOnFloorTiles(GetFloor(floorIndex), [&](const TowerBuildingBaseRaw& building) {
        if (building.InnerType() == Inner::INNER_CAR_RAMP && IsUsable(building) &&
            building.isParkingReachable) {
            found = true;
        }
    });
    return found;
}

TowerBuildingBaseRaw* TowerCurrentMatch::GetBestCarRampOnFloorWithAccessToUpperFloor(int floorIndex) const {
    TowerBuildingBaseRaw* best = nullptr;
    ForEachBuildingOnFloorTiles(GetFloor(floorIndex), [&](TowerBuildingBaseRaw& building) {
        if (building.InnerType() != Inner::INNER_CAR_RAMP || !IsUsable(building)) {
            return;
        }
        // The ramp must lead from this floor up to the next one: a one-floor ramp leads nowhere, and a
        // taller ramp based lower down passes through this floor on its way up.
        const int bottomFloor = building.positionCoords.floorIndex;
        const int topFloor = bottomFloor + building.Template().tilesHeight - 1;
        if (bottomFloor > floorIndex || topFloor < floorIndex + 1) {
            return;
        }
        // Tiles are walked from the left, so the leftmost wins a tie.
        if (best == nullptr || building.parkingDistanceTilesToExit < best->parkingDistanceTilesToExit) {
            best = &building;
        }
    });
    return best;
}

void TowerCurrentMatch::CalculateAllParkingBuildingsDistancesToRamp(
    int floorIndex, TowerBuildingBaseRaw* bestCarRampOnFloor) {
    // Taken before the walk, which also sets the best ramp's own distance on this floor.
    const int originTile = bestCarRampOnFloor == nullptr ? 0 : bestCarRampOnFloor->positionCoords.tileIndex;
    const int baseDistance =
        PARKING_DISTANCE_PER_RAMP_FLOOR +
        (bestCarRampOnFloor == nullptr ? 0 : bestCarRampOnFloor->parkingDistanceTilesToExit);
    ForEachBuildingOnFloorTiles(GetFloor(floorIndex), [&](TowerBuildingBaseRaw& building) {
        if (IsParkingOrRamp(building) && IsUsable(building)) {
            building.parkingDistanceTilesToExit =
                baseDistance + std::abs(building.positionCoords.tileIndex - originTile);
        }
    });
}
