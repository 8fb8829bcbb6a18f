/*
 * Ends the running quest unpaid. Execute relies on Check having found an unfinished quest: it
 * reads that quest's goal for the result without testing, then finishes it.
 */
#include "core/TowerRejectQuestAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerRejectQuestAction::Check(TowerCurrentMatch& match) const {
    if (!match.Quests().HasUnfinishedQuest()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_QUEST_TO_REJECT);
    }
    return std::nullopt;
}

TowerActionResult TowerRejectQuestAction::Execute(TowerCurrentMatch& match) const {
    TowerActionResult result;
    result.count = match.Quests().currentActiveQuest->questTotalBuildings;
    match.QuestManager().SetFinishedWithPendingPrizeParam(false);
    return result;
}
