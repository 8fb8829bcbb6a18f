/*
 * Adds its panel to the modal container at construction and shows it by name on request; the OK
 * button plays the click sound and closes the container's panels.
 */
#include "screens/TowerPanelVip.h"

#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "services/TowerSoundManager.h"

TowerPanelVip::TowerPanelVip(TowerMatchPanelContext& panelContext)
    : context(panelContext),
      panel(panelContext.modal.AddPanel(PANEL_NAME, TowerModalPanelOptions::OnlyItsButtonsClose())) {
    TowerMatchPanelContext::OnClick(panel, "ButtonOk", [this] {
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
    });
}

void TowerPanelVip::Show() {
    context.modal.Show(PANEL_NAME);
}
