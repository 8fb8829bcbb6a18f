#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"

class TowerCharacterRaw;
class TowerCurrentMatch;

// Who comes to the tower: the daily flow of visitors by foot, car and metro, the hourly blocks that
// wait outside, and the per-second release that lets them in. All its arithmetic is single precision
// and every "whole part" truncates towards zero, so the counts are reproducible.
class TowerVisitorFlow {
  public:
    using TowerIncomingPeopleList = std::deque<std::unique_ptr<TowerCharacterRaw>>;

    explicit TowerVisitorFlow(TowerCurrentMatch& match);
    ~TowerVisitorFlow();
    TowerVisitorFlow(const TowerVisitorFlow&) = delete;
    TowerVisitorFlow& operator=(const TowerVisitorFlow&) = delete;

    void RecalculateCacheIncomingPeopleDailyFlow();
    void CreateHourlyIncomingPeopleBlockNow(bool isMatchLoad);
    std::vector<std::unique_ptr<TowerCharacterRaw>> GeneratePeopleToRelease(
        TowerPeopleSourceType peopleSourceType, int releaseCount);
    void TickReleaseIncomingPeopleIfNeeded();
    void ReleasePeopleFromList(TowerIncomingPeopleList& refIncomingPeopleList);
    // The released person, or nullptr for an empty list.
    TowerCharacterRaw* ReleaseSinglePeopleFromList(TowerIncomingPeopleList& refIncomingPeopleList);
    // New visitors on foot let in at once, counted as released (the simulator's and tests' visitors).
    void ReleaseNewVisitorsNow(int count);
    int GetCurrentMaxPeopleInsideTower() const;
    int GetCountOfFloorsForPeopleReleaseFormula() const;
    TowerCoordsFloorTile GetRandomInitialDestForChar();
    int CountPeopleWaitingToEnter() const;

    TowerIncomingPeopleList incomingPeopleByFoot;
    TowerIncomingPeopleList incomingPeopleByCar;
    TowerIncomingPeopleList incomingPeopleByMetro;
    int cacheIncomingPeopleDailyFlowByFoot = 0;
    int cacheIncomingPeopleDailyFlowByCar = 0;
    int cacheIncomingPeopleDailyFlowByMetro = 0;
    int totalReleasedPeopleCount = 0;
    // Off: nobody arrives on their own (the simulator's scripts and tests bring their own visitors).
    bool isVisitorArrivalEnabled = true;
    // Parked cars whose other passengers are still to appear on foot, oldest first.
    std::deque<TowerCoordsFloorTile> listExtraFakeCarSlots;
    // The first visitors of a new tower, let in one every few seconds.
    int pendingReleaseInitialCharsCount = 0;

  private:
    TowerCurrentMatch& match;
};
