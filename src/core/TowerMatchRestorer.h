#pragma once

#include <map>
#include <memory>

#include "core/TowerCurrentMatch.h"

class TowerCharacterRaw;
class TowerGameManager;
class TowerSaveDataBuildingRaw;
class TowerSaveDataMainHeaderRaw;
class TowerTowerDefsRaw;

// Rebuilds a match from its save records, one phase after another. What a record says is checked
// before it reaches the match: a bad building, person or link is skipped, reported and listed in the
// load problems, never allowed to stop the game.
class TowerMatchRestorer {
  public:
    TowerMatchRestorer(TowerGameManager& game, const TowerSaveDataMainHeaderRaw& header,
                       TowerCurrentMatch::TowerLoadProblems& problems);

    // Nothing when the header itself cannot be used (no such tower, floors or clock out of range).
    std::unique_ptr<TowerCurrentMatch> Restore();

  private:
    const TowerTowerDefsRaw* FindTowerOfHeader();
    bool IsHeaderInRange(const TowerTowerDefsRaw& def) const;
    // Money and id counters, never below an id a record holds, before anything new takes one.
    void RestoreMoneyAndIdCounters(TowerCurrentMatch& m);
    // The clock, the unlocks bought, the quest and notification counters and the ad income.
    void RestoreClockAndProgress(TowerCurrentMatch& m);
    // Only people inside the tower are saved, on foot or by car.
    void RestorePeople(TowerCurrentMatch& m);
    // Buildings; an elevator's base building (no place) brings its block.
    void RestoreBuildings(TowerCurrentMatch& m);
    // Report lines of buildings that did not load go with them.
    void RestoreReports(TowerCurrentMatch& m);
    // Shafts join their blocks, each block one column of shafts of its own code; anything else goes.
    void JoinShaftsToElevators(TowerCurrentMatch& m);
    void RestoreParkingSpotsOfPeople(TowerCurrentMatch& m);
    void RestorePeopleInsideBuildings(TowerCurrentMatch& m);
    // What each running construction or upgrade was given when it started (the file keeps the time left).
    void RestoreConstructionDurations(TowerCurrentMatch& m);

    TowerGameManager& game;
    const TowerSaveDataMainHeaderRaw& h;
    TowerCurrentMatch::TowerLoadProblems& problems;
    std::map<int, TowerCharacterRaw*> peopleById;
    std::map<int, int> timeOnBuildingById;
    std::map<int, const TowerSaveDataBuildingRaw*> loadedRecords;
};
