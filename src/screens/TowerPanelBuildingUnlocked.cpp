/*
 * Announces a newly unlocked building type and leads on to its information. Show remembers the
 * type, and the information button closes this panel before handing the type to the hook, so the
 * next panel opens after the close.
 */
#include "screens/TowerPanelBuildingUnlocked.h"

#include "core/TowerCurrentMatch.h"
#include "data/TowerConfigTextFiles.h"
#include "screens/TowerBuildingPicture.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"

TowerPanelBuildingUnlocked::TowerPanelBuildingUnlocked(TowerMatchPanelContext& panelContext,
                                                       std::function<void(const std::string&)> show)
    : context(panelContext),
      panel(panelContext.modal.AddPanel(PANEL_NAME)),
      showInformation(std::move(show)) {
    TowerMatchPanelContext::OnClick(panel, "ButtonClose", [this] { context.modal.CloseAll(); });
    // Silent: the panel it opens is the answer.
    TowerMatchPanelContext::OnClick(panel, "ButtonInfo",
                                    [this] { HandleClickedUnlockedBuildingPanelButtonInfo(); });
}

bool TowerPanelBuildingUnlocked::Show(const std::string& buildingType) {
    const TowerCurrentMatch* match = context.Match();
    // An unknown type leaves the open panels and the remembered type untouched.
    if (match == nullptr || !match->config.HasBuildingTemplate(buildingType)) {
        return false;
    }
    const TowerBuildingTemplate& buildingTemplate = match->config.GetBuildingTemplate(buildingType);
    context.modal.Show(PANEL_NAME);
    lastShownUnlockedBuildingPanelTemplate = buildingType;
    TowerBuildingPicture::Show(TowerPanelElements::Find(panel, "Icon"), buildingTemplate);
    TowerPanelElements::SetText(panel, "Name", buildingTemplate.buildingName);
    return true;
}

void TowerPanelBuildingUnlocked::HandleClickedUnlockedBuildingPanelButtonInfo() {
    // A copy, so the hook's argument stays valid whatever happens to the member while panels close
    // and open.
    const std::string buildingType = lastShownUnlockedBuildingPanelTemplate;
    context.modal.CloseAll();
    if (!buildingType.empty() && showInformation) {
        showInformation(buildingType);
    }
    // Cleared even when no hook is set; another press before the next Show then only closes the
    // panels.
    lastShownUnlockedBuildingPanelTemplate.clear();
}
