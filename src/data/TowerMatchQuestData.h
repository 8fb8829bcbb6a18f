#pragma once

#include <string>

#include "data/TowerMatchQuestGoalType.h"

// The running quest: build this many more buildings of one type, for a prize of gems and money.
// Times are on the match's played-seconds scale.
struct TowerMatchQuestData {
    TowerMatchQuestGoalType questType = TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS;
    std::string refBuildingCode;
    int questTotalBuildings = 0;
    int totalGemsPrize = 0;
    double totalMoneyPrize = 0.0;
    int questStartTimeRealSeconds = 0;
    // The finished buildings of the code counted when the quest began (the baseline).
    bool isInitialized = false;
    int questStartTotalCountOfElements = 0;
    // The last check (-99: check at the next second) and what it counted.
    int lastTickCheckQuest = -99;
    int lastCachedProgressCurrentCountOfElements = 0;
    bool isFinished = false;
    bool isPendingGivePrize = false;
    // Times the player opened the quest's progress panel.
    int toastClickedCount = 0;

    // Buildings added since the quest began.
    int GetQuestProgressCount() const {
        return lastCachedProgressCurrentCountOfElements - questStartTotalCountOfElements;
    }
    // The whole percent done (0 for a quest that asks for nothing, which is never created or loaded).
    int GetQuestProgressPercent() const {
        return questTotalBuildings > 0 ? GetQuestProgressCount() * 100 / questTotalBuildings : 0;
    }
};
