/*
 * Counts each quest step, then has the quest manager update.
 */
#include "core/TowerMatchQuestPort.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerQuestManager.h"

void TowerMatchQuestPort::Tick(TowerCurrentMatch& match) {
    ++ticks;
    match.QuestManager().TickUpdateQuest();
}
