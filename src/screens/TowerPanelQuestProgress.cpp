/*
 * Draws the running quest into its panel on each Fill: goal, prize, a pie and a row of marks, all
 * worked out afresh from the quest state passed in. No progress is stored here, and the caller
 * decides whether the reject button shows its confirming text.
 */
#include "screens/TowerPanelQuestProgress.h"

#include <algorithm>
#include <string>

#include "core/TowerMatchQuestState.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerQuestTexts.h"
#include "text/TowerNumberText.h"
#include "text/TowerUtils.h"

TowerPanelQuestProgress::TowerPanelQuestProgress(TowerMatchPanelContext& panelContext)
    : context(panelContext), panel(panelContext.modal.AddPanel(PANEL_NAME)) {}

// 3 of 8 gives 0.375; a count above the total gives 1 and a negative one gives 0.
float TowerPanelQuestProgress::ProgressShare(int done, int total) {
    if (total <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

void TowerPanelQuestProgress::Fill(const TowerMatchQuestState& quests, bool isConfirmingReject) {
    using E = TowerPanelElements;
    // Without a running quest the panel keeps whatever it showed last.
    if (!quests.currentActiveQuest) {
        return;
    }
    const TowerMatchQuestData& quest = *quests.currentActiveQuest;
    const TowerTranslationManager& texts = context.Texts();
    E::SetText(panel, "Goal",
               TowerQuestTexts::Goal(texts, quest) + " " + texts.GetQuestAndGetConnector() + ":");
    E::SetText(panel, std::string(REJECT_BUTTON_PATH) + "/Text",
               isConfirmingReject ? texts.GetConfirmReject() : texts.GetRejectQuest());
    // Strictly more: with 10 quests created the button is still hidden, the 11th brings it.
    const bool canReject = quests.totalQuestsCreated > QUESTS_CREATED_BEFORE_REJECT;
    E::SetVisible(panel, REJECT_BUTTON_PATH, canReject);
    panel.size.y = canReject ? HEIGHT_WITH_REJECT : HEIGHT_WITHOUT_REJECT;
    E::SetText(panel, "Prize/Gems/Count", TowerGemCountText::Of(quest.totalGemsPrize));
    E::SetText(panel, "Prize/Money/Value",
               TowerUtils::GetItemPriceFormattedWithDollarSign(quest.totalMoneyPrize));

    const int total = quest.questTotalBuildings;
    // Raising the upper bound to at least 0 keeps it from falling below the lower one, which
    // std::clamp does not allow.
    const int done = std::clamp(quest.GetQuestProgressCount(), 0, std::max(total, 0));
    const float share = ProgressShare(done, total);
    E::Find(panel, "Progress/Pie/Fill").image->fillAmount = share;
    // Adding 0.5 before the cast cuts the fraction rounds to the nearest percent: 3 of 8 is 37.5
    // and reads 38%.
    E::SetText(panel, "Progress/Pie/Percent",
               TowerNumberText::IntegerText(static_cast<long long>(share * 100.0f + 0.5f)) + "%");
    E::SetText(panel, "Progress/Completed", texts.GetQuestCompletedPhrase(done, std::max(total, 0)));

    // One mark per building asked for, the built ones ticked.
    const bool showsMarks = total > 0 && total <= MAX_MARKS;
    TowerUiElement& marks = E::Find(panel, "Progress/Marks");
    marks.isVisible = showsMarks;
    // A row has one gap fewer than marks: 3 marks take 3 * 52 - 8 = 148. Counting at least one
    // mark keeps the width from going negative.
    marks.size.x = static_cast<float>(std::max(total, 1)) * (MARK_SIZE + MARK_GAP) - MARK_GAP;
    // Goes through the whole row, not just the first total marks, so marks left visible by a
    // longer quest are hidden again.
    for (int i = 0; i < MAX_MARKS; ++i) {
        TowerUiElement& mark = E::Find(marks, "Mark" + std::to_string(i));
        mark.isVisible = i < total;
        mark.image->SetSprite("ui", i < done ? "ui_quest_mark_complete" : "ui_quest_mark_incomplete");
    }
}
