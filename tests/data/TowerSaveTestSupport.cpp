/*
 * Builds the records of a sample match and a game whose save manager writes them through a
 * fault-injecting folder. TowerSampleSavedMatch derives its records from the match id and the
 * variant alone, so equal arguments give equal records. NewLiveMatch stores variant 0 in
 * nextRecords, and the callback given to the save manager copies nextRecords at the moment of a
 * save. FinalTexts and OldCopyTexts then read the files back from the memory folder itself, past
 * the fault-injecting view, so that faults set for the manager do not disturb the reading.
 */
#include "TowerSaveTestSupport.h"

#include "data/TowerSaveCommitMarker.h"

TowerSaveDataMainHeaderRaw TowerSampleSavedMatch(int matchId, int variant) {
    TowerSaveDataMainHeaderRaw h;
    h.towerId = 1;
    h.matchId = matchId;
    h.currentMoney = 2'500'000.5 + variant;
    // With variant 0 the last used ids, 20 and 40, lie above the ids in the records below:
    // buildings 15 to 18 and people 31 and 32.
    h.lastUsedBuildingId = 20 + variant;
    h.lastUsedCharacterId = 40 + variant;
    h.lastUsedElevatorBlockId = 11;
    h.matchStartDateTime = TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0);
    h.lastProcessedDateTime =
        TowerDateTime::FromCivil(2026, 3, 14, 11, 30, 15, 250'000).AddWholeSeconds(variant);
    // Agrees with the two times above: from 10:00:00 to 11:30:15 is 5415 seconds, and both values
    // move by variant. 5415 / 3600 also gives the hour index 1 below.
    h.totalPlayedRealSeconds = 5415 + variant;
    h.currentRealHourIndex = 1;
    h.currentRealDayIndex = 0;
    h.unlockedFloorIndexMin = 3;
    h.minFloorUnderConstructionSecondsTimeLeft = 0;
    h.unlockedFloorIndexMax = 9;
    h.maxFloorUnderConstructionSecondsTimeLeft = 120;
    h.currentSimDayStartedAtRealSeconds = -600;
    h.bannerAccumulatedMoneyIncome = 12.25;
    h.bannerAccumulatedGemIncome = 0.5f;
    // Beyond the range of a 64-bit integer (about 9.2e18), so this amount survives only where it
    // is kept as floating point.
    h.nativeAccumulatedMoneyIncome = 1e20;
    h.nativeAccumulatedGemIncome = 0.125f;
    h.totalReleasedPeopleCount = 87;
    h.hasGivenBonusTodayForNotMissingBuildings = true;
    h.purchasedUnlockedBuildings = {"BUILD_CAFE_MEDIUM", "BUILD_SHOP_SMALL"};
    h.prizeDoubleIncomeSeconds = 600;
    h.prizeDoubleIncomeStartTick = 3000;
    h.currentCountOfGreatWorkToasts = 2;
    h.currentCountOfMissingBuildingToasts = 5;
    h.towerSlot = TowerTowerSlot::TOWER_01;

    TowerSaveDataQuestRaw quest;
    quest.matchId = matchId;
    quest.lastQuestCreatedAtRealSecond = 100 + variant;
    quest.lastQuestFinishedAtRealSecond = 50;
    quest.hasActiveQuest = true;
    quest.questType = TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS;
    quest.refBuildingCode = "BUILD_OFFICE_SMALL";
    quest.questTotalBuildings = 3;
    quest.totalGemsPrize = 5;
    quest.totalMoneyPrize = 25'000.75;
    quest.questStartTimeRealSeconds = 120;
    quest.questStartTotalCountOfElements = 7;
    quest.totalQuestsCreated = 4;
    quest.totalQuestsComplete = 2;
    h.currentQuestSaveDataRaw = quest;

    const auto building = [&](int id, const char* code, TowerCoordsFloorTile at, std::vector<int> inside) {
        TowerSaveDataBuildingRaw b;
        b.matchId = matchId;
        b.buildingId = id;
        b.buildingTypeCode = code;
        b.buildingCreationHourIndex = 1;
        b.positionCoords = at;
        // The third level is the building value that follows the variant: variant 1 gives {2, -1,
        // 1}.
        b.moduleLevelIndexArray = {2, -1, variant};
        b.moduleBeingUpgradedIndex = 1;
        b.moduleBeingUpgradedTimeLeftSecs = 45;
        b.baseConstructionTimeLeftSecs = 0;
        b.charsInsideNowIds = std::move(inside);
        return b;
    };
    // The ids link the records: the office 15 lists the people 31 and 32 created below, and the
    // parking spot 17 is the one allocated to person 32.
    h.allBuildingsSaveRaw = {building(15, "BUILD_OFFICE_SMALL", {6, 3}, {31, 32}),
                             building(16, "BUILD_GROUND_LOBBY", {4, 0}, {}),
                             building(17, "BUILD_PARKING_SPOT_REGULAR", {3, 8}, {}),
                             building(18, "BUILD_PLACEHOLDER_TILE", {5, 1}, {})};

    TowerSaveDataReportLineRaw towerLine;
    towerLine.matchId = matchId;
    towerLine.realHourIndex = 1;
    towerLine.reportLineType = TowerSaveDataReportLineType::TOWER_HOUR_LINE;
    towerLine.values = {1500.5 + variant, 9000, 8000};
    TowerSaveDataReportLineRaw buildingLine;
    buildingLine.matchId = matchId;
    buildingLine.realHourIndex = 1;
    buildingLine.reportLineType = TowerSaveDataReportLineType::BUILDING_CURRENT_HOUR;
    buildingLine.buildingId = 15;
    buildingLine.values = {250.0 + variant, 4, 6, 2.5, 1};
    h.allReportDataSaveRaw = {towerLine, buildingLine};

    const auto person = [&](int id, TowerPeopleSourceType source, int parkingId) {
        TowerSaveDataCharacterRaw c;
        c.matchId = matchId;
        c.characterId = id;
        c.charType = TowerCharacterType::REGULAR_VISITOR;
        c.sourceType = source;
        c.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
        c.currentPos = {6, 4};
        c.allocatedParkingSpotId = parkingId;
        c.enteredTowerAtTime = 300 + variant;
        c.timeSpentOnCurrentBuilding = 25;
        c.currentGoalTimeStarted = 1200;
        return c;
    };
    h.allCharsSaveRaw = {person(31, TowerPeopleSourceType::FOOT, 0),
                         person(32, TowerPeopleSourceType::CAR, 17)};
    return h;
}

// Members are built in the order the class declares them, whatever the order here: ports needs
// base and tutorial, game needs ports, and saves needs game and folder. The callback captures
// this, so the object has to stay where it was built.
TowerSaveGame::TowerSaveGame()
    : ports{base.recording.toasts,        base.recording.sound, tutorial,          base.recording.quests,
            base.recording.notifications, base.saves,           base.recording.ads},
      game(base.platform, ports),
      folder(base.dataFolder),
      saves(game, folder, [this](TowerCurrentMatch& match) {
          // Works on a copy, so nextRecords stays as the test left it. Just the header's id is
          // replaced; the quest, buildings, report lines and people keep the id they were created
          // with.
          TowerSaveDataMainHeaderRaw records = nextRecords;
          records.matchId = match.matchId;
          return records;
      }) {
    game.InitializeManagers();
}

TowerCurrentMatch& TowerSaveGame::NewLiveMatch() {
    TowerCurrentMatch& match = game.CreateNewMatchForSlot(TowerTowerSlot::TOWER_01);
    match.isMatchLive = true;
    // Overwrites nextRecords, so a test that wants other records sets them after this call.
    nextRecords = TowerSampleSavedMatch(match.matchId, 0);
    return match;
}

TowerSaveFileTexts TowerSaveGame::FinalTexts(int matchId) {
    TowerSaveFileTexts texts;
    // The enum value is the index into the result. A missing file and an empty file both give "".
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        texts[static_cast<std::size_t>(type)] =
            File(TowerSaveLoadManager::FinalPath(TowerSaveFileTypeMethods::GetNameMask(type), matchId))
                .value_or("");
    }
    return texts;
}

TowerSaveFileTexts TowerSaveGame::OldCopyTexts(int matchId) {
    TowerSaveFileTexts texts;
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        // The suffix goes after the complete final path, so an old copy sits beside the file it
        // belongs to.
        texts[static_cast<std::size_t>(type)] =
            File(TowerSaveLoadManager::FinalPath(TowerSaveFileTypeMethods::GetNameMask(type), matchId) +
                 ".old")
                .value_or("");
    }
    return texts;
}
