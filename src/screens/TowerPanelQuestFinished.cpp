/*
 * Registers a modal panel that closes only through its own button, then fills it with the goal and
 * prize of whichever quest is handed to Show. No quest is stored, so the texts stay as they were
 * until the next Show.
 */
#include "screens/TowerPanelQuestFinished.h"

#include "core/TowerTranslationManager.h"
#include "data/TowerMatchQuestData.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerQuestTexts.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtils.h"

TowerPanelQuestFinished::TowerPanelQuestFinished(TowerMatchPanelContext& panelContext)
    : context(panelContext),
      panel(panelContext.modal.AddPanel(PANEL_NAME, TowerModalPanelOptions::OnlyItsButtonsClose())) {
    // The handler captures this, so the object must stay at its address for as long as the button
    // can be pressed.
    TowerMatchPanelContext::OnClick(panel, "ButtonOk", [this] {
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
    });
}

void TowerPanelQuestFinished::Show(const TowerMatchQuestData& quest) {
    using E = TowerPanelElements;
    context.modal.Show(PANEL_NAME);
    context.services.sound.PlaySoundCollectIncome();
    E::SetText(panel, "Goal", TowerQuestTexts::Goal(context.Texts(), quest));
    E::SetText(panel, "Prize/Gems/Count", TowerGemCountText::Of(quest.totalGemsPrize));
    E::SetText(panel, "Prize/Money/Value",
               TowerUtils::GetItemPriceFormattedWithDollarSign(quest.totalMoneyPrize));
}
