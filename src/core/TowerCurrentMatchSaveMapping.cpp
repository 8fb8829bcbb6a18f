// The match to its save records and back. What a record says is checked before it reaches the
// match: a bad building, person or link is skipped and reported, never allowed to stop the game.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "core/TowerMatchRestorer.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "platform/TowerClocks.h"

// Turns the running match into a save record and builds a match from one. BuildSaveDataMatch
// collects the records of buildings, characters, reports and quest, then copies the match's own
// counters, clock and money beside them. The quest prize must be paid before anything is read, so
// that what it adds is part of the record. On the way back, BuildCurrentMatchFromSaveData leaves
// the work to TowerMatchRestorer, while LoadInitialFloors creates the unlocked floors and puts
// unfinished construction back on the lowest and highest.
TowerSaveDataMainHeaderRaw TowerCurrentMatch::BuildSaveDataMatch() {
    // A finished quest saves as none: its prize is paid now, or the save would lose it.
    questManager.GivePendingPrizeIfAny();
    TowerSaveDataMainHeaderRaw h;
    for (const TowerBuildingBaseRaw* b : buildingsCache->AllBuildings()) {
        // A building may answer with no record; it is then left out of the save and the rest goes
        // on. Characters are handled the same way.
        if (auto record = b->BuildSaveDataBuildings(matchId)) {
            h.allBuildingsSaveRaw.push_back(std::move(*record));
        }
    }
    for (const auto& c : allCharsInsideTowerList) {
        if (auto record = c->BuildSaveDataChar(matchId)) {
            h.allCharsSaveRaw.push_back(std::move(*record));
        }
    }
    h.allReportDataSaveRaw = matchReporting->BuildSaveDataReportLines(matchId);
    // The flag selects the end of the tower: true asks for the lowest floor, false for the
    // highest.
    h.minFloorUnderConstructionSecondsTimeLeft = GetTimeLeftSecondsToFinishFloorConstruction(true);
    h.maxFloorUnderConstructionSecondsTimeLeft = GetTimeLeftSecondsToFinishFloorConstruction(false);
    h.currentQuestSaveDataRaw = questManager.BuildSaveDataQuest();
    h.towerId = GetTowerDef().towerId;
    h.towerSlot = GetTowerDef().towerSlot;
    h.matchId = matchId;
    h.lastUsedBuildingId = lastUsedBuildingId;
    h.lastUsedCharacterId = lastUsedCharacterId;
    h.lastUsedElevatorBlockId = lastUsedElevatorBlockId;
    h.matchStartDateTime = clock.matchStartDateTime;
    h.currentMoney = currentMoney;
    h.bannerAccumulatedMoneyIncome = notifications.bannerAccumulatedMoneyIncome;
    h.bannerAccumulatedGemIncome = notifications.bannerAccumulatedGemIncome;
    h.nativeAccumulatedMoneyIncome = notifications.nativeAccumulatedMoneyIncome;
    h.nativeAccumulatedGemIncome = notifications.nativeAccumulatedGemIncome;
    h.lastProcessedDateTime = clock.lastProcessedDateTime;
    // The times are the device's local ones; their offsets say which instant they were.
    ITowerLocalClock& localClock = towerGame.Platform().localClock;
    // Each time gets its own offset, because the device may have changed between summer and winter
    // time from one to the other. Both lines read the header, so they must follow the copying of
    // the two times.
    h.matchStartUtcOffsetMinutes = localClock.GetUtcOffsetMinutes(h.matchStartDateTime);
    h.dateTimeUtcOffsetMinutes = localClock.GetUtcOffsetMinutes(h.lastProcessedDateTime);
    h.totalPlayedRealSeconds = clock.totalPlayedRealSeconds;
    h.currentRealHourIndex = clock.currentRealHourIndex;
    h.currentRealDayIndex = clock.currentRealDayIndex;
    h.unlockedFloorIndexMin = unlockedFloorIndexMin;
    h.unlockedFloorIndexMax = unlockedFloorIndexMax;
    h.currentSimDayStartedAtRealSeconds = clock.currentSimDayStartedAtRealSeconds;
    h.totalReleasedPeopleCount = visitorFlow.totalReleasedPeopleCount;
    h.hasGivenBonusTodayForNotMissingBuildings = notifications.hasGivenBonusTodayForNotMissingBuildings;
    h.purchasedUnlockedBuildings = purchasedUnlockedBuildings;
    h.prizeDoubleIncomeSeconds = notifications.prizeDoubleIncomeSeconds;
    h.prizeDoubleIncomeStartTick = notifications.prizeDoubleIncomeStartTick;
    h.currentCountOfGreatWorkToasts = notifications.currentCountOfGreatWorkToasts;
    h.currentCountOfMissingBuildingToasts = notifications.currentCountOfMissingBuildingToasts;
    return h;
}

void TowerCurrentMatch::LoadInitialFloors(int floorIndexMin, int floorIndexMax,
                                          int minFloorUnderConstructionSecondsTimeLeft,
                                          int maxFloorUnderConstructionSecondsTimeLeft) {
    unlockedFloorIndexMin = floorIndexMin;
    unlockedFloorIndexMax = floorIndexMax;
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    // Both ends are included. The floors must exist before the construction below is placed on
    // their tiles.
    for (int f = floorIndexMin; f <= floorIndexMax; ++f) {
        floors[static_cast<std::size_t>(f)] =
            std::make_unique<TowerFloorRaw>(*this, f, GetTowerDef().numTilesPerFloor);
    }
    // Covers the full width of the floor, giving every tile the same remaining time so that they
    // finish together.
    const auto underConstruction = [this](int f, int secondsLeft) {
        for (int t = 0; t < GetTowerDef().numTilesPerFloor; ++t) {
            CreateFloorConstructionOnTile({f, t}, static_cast<float>(secondsLeft));
        }
    };
    if (minFloorUnderConstructionSecondsTimeLeft > 0) {
        underConstruction(floorIndexMin, minFloorUnderConstructionSecondsTimeLeft);
    }
    // When only one floor is unlocked, it is both lowest and highest. If the first branch already
    // put construction on it, this one is skipped, or each tile would get it twice; with 0 seconds
    // for the minimum and 30 for the maximum it still runs.
    if (maxFloorUnderConstructionSecondsTimeLeft > 0 &&
        (floorIndexMax != floorIndexMin || minFloorUnderConstructionSecondsTimeLeft <= 0)) {
        underConstruction(floorIndexMax, maxFloorUnderConstructionSecondsTimeLeft);
    }
}

// The restorer lives only for this call, and the finished match belongs to the caller. The caller
// also supplies the problems object and keeps it after the load.
std::unique_ptr<TowerCurrentMatch> TowerCurrentMatch::BuildCurrentMatchFromSaveData(
    TowerGameManager& towerGame, const TowerSaveDataMainHeaderRaw& saveHeaderRaw,
    TowerLoadProblems& problems) {
    return TowerMatchRestorer(towerGame, saveHeaderRaw, problems).Restore();
}
