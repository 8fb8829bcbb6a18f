#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerAwayIncomeSource.h"

// What happened while the player was away, as the "while you were away" panel shows it once the
// match has caught up: made by the match's away tally, read by the screen and the simulator.
struct TowerAwaySummary {
    struct Earning {
        TowerAwayIncomeSource source = TowerAwayIncomeSource::BUILDING_TYPE;
        // The building type for BUILDING_TYPE, the transaction type's name for OTHER_INCOME, else empty.
        std::string code;
        double amount = 0.0;
        // A building of that type that earned, for the camera to show; 0 for the other sources.
        int buildingId = 0;
    };
    struct Spending {
        TowerMoneyTransactionType transactionType = TowerMoneyTransactionType::SPEND_NEW_BUILDING;
        double amount = 0.0;  // positive
    };
    // An objective visitors found no building for, and the building type that would serve it.
    struct MissingBuilding {
        TowerCharacterObjectiveType objective = TowerCharacterObjectiveType::ENTER_TOWER;
        std::string buildingCode;
        int count = 0;
        // The floor a visitor last missed it on; -1 when none stood on a floor (a car without a spot).
        int floorIndex = -1;
    };
    struct CodeCount {
        std::string code;
        int count = 0;
        // The last building of that type that finished.
        int buildingId = 0;
    };
    // The match's quest as the panel shows it: the one running or waiting for its prize.
    struct Quest {
        bool hasQuest = false;
        std::string buildingCode;
        int buildingsBuilt = 0;
        int buildingsAsked = 0;
        bool isFinished = false;
        bool isPrizeDue = false;
    };
    // What the match's quest state tells of the absence; absent when it tells nothing.
    struct QuestProgress {
        int questsCompleted = 0;
        int questsCreated = 0;
        Quest quest;
        // The quest as it stood when the absence began.
        Quest questAtStart;
        // The quest at the end is the one that ran at the start (same building, same count, none
        // completed or created meanwhile), so its progress can be told as a change.
        bool isSameQuest = false;
    };

    // The wall-clock time missed as the first frame measured it, the ticks run to catch it up (with
    // the time the catching up itself took), and the part beyond the 16-hour limit that was dropped.
    int secondsAway = 0;
    int secondsSimulated = 0;
    int secondsDropped = 0;

    double moneyAtStart = 0.0;
    double moneyAtEnd = 0.0;
    double earnedTotal = 0.0;
    // Largest first; equal amounts by code.
    std::vector<Earning> earnedBySource;
    double spentTotal = 0.0;
    std::vector<Spending> spentByType;
    // Advertising income that piled up on the banner and the billboards, not collected yet (so not in
    // the money above).
    double bannerIncomeWaiting = 0.0;
    double billboardIncomeWaiting = 0.0;

    int visitorsArrived = 0;
    int visitorsLeft = 0;
    int visitsCompleted = 0;
    int objectivesAbandoned = 0;
    // At most three, the most missed first (equal counts in the objectives' order).
    std::vector<MissingBuilding> topMissingBuildings;
    // Floors no transport reached at some point of the catch-up that were reachable when it began.
    std::vector<int> floorsBecameUnreachable;

    int floorsFinished = 0;
    // The highest floor that finished, -1 when none did.
    int lastFinishedFloorIndex = -1;
    // By building type, in the order they first finished.
    std::vector<CodeCount> constructionsFinished;
    std::vector<CodeCount> upgradesFinished;

    std::optional<QuestProgress> quests;
};
