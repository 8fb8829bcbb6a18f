#include "screens/TowerPanelVip.h"

#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "services/TowerSoundManager.h"

namespace {
TowerModalPanelOptions OnlyItsButtonCloses() {
    TowerModalPanelOptions options;
    options.isClosedByBackgroundTap = false;
    return options;
}
}  // namespace

TowerPanelVip::TowerPanelVip(TowerMatchPanelContext& panelContext)
    : context(panelContext), panel(panelContext.modal.AddPanel(PANEL_NAME, OnlyItsButtonCloses())) {
    TowerMatchPanelContext::OnClick(panel, "ButtonOk", [this] {
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
    });
}

void TowerPanelVip::Show() {
    context.modal.Show(PANEL_NAME);
}
