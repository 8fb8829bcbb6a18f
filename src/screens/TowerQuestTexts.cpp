/*
 * Builds the goal phrase from the quest's building total and the translated name of its building.
 */
#include "screens/TowerQuestTexts.h"

#include "core/TowerTranslationManager.h"
#include "data/TowerMatchQuestData.h"

std::string TowerQuestTexts::Goal(const TowerTranslationManager& texts, const TowerMatchQuestData& quest) {
    return texts.GetQuestGoalPhrase(quest.questTotalBuildings, texts.GetBuildingName(quest.refBuildingCode));
}
