#pragma once

#include <optional>

#include "data/TowerMatchQuestData.h"
#include "data/TowerMatchQuestGoalType.h"

// The match's quest: how many quests it created and finished (completed or rejected), when the last
// came and went, and the current one (kept after it finished until the next replaces it). The quest
// manager reads and grows them.
struct TowerMatchQuestState {
    int totalQuestsComplete = 0;
    int totalQuestsCreated = 0;
    int lastQuestCreatedAtRealSecond = -1;
    int lastQuestFinishedAtRealSecond = -1;
    std::optional<TowerMatchQuestData> currentActiveQuest;

    bool HasUnfinishedQuest() const { return currentActiveQuest && !currentActiveQuest->isFinished; }
    bool HasUnpaidPrize() const {
        return currentActiveQuest && currentActiveQuest->isFinished && currentActiveQuest->isPendingGivePrize;
    }
};
