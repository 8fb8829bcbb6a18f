/*
 * Shows the minutes until the next quest, read from the open match on each Fill, so the number
 * stands still between calls and the caller has to repeat Fill to make it count down.
 */
#include "screens/TowerPanelQuestWait.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerQuestManager.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerNumberText.h"

TowerPanelQuestWait::TowerPanelQuestWait(TowerMatchPanelContext& panelContext)
    : context(panelContext), panel(panelContext.modal.AddPanel(PANEL_NAME)) {
    TowerMatchPanelContext::OnClick(panel, "ButtonOk", [this] {
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
    });
}

void TowerPanelQuestWait::Fill() {
    const TowerCurrentMatch* match = context.Match();
    // With no match open there is no quest manager to ask, and the old text stays.
    if (match == nullptr) {
        return;
    }
    const int minutes = match->QuestManager().GetTimeLeftMinutesForNextQuest();
    TowerPanelElements::SetText(panel, "Minutes", TowerNumberText::IntegerText(minutes) + "min");
}
