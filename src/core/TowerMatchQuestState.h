#pragma once

// The match's quest counters: how many quests it created and completed, and when the last came and
// went. The quest feature reads and grows them.
struct TowerMatchQuestState {
    int totalQuestsComplete = 0;
    int totalQuestsCreated = 0;
    int lastQuestCreatedAtRealSecond = -1;
    int lastQuestFinishedAtRealSecond = -1;
};
