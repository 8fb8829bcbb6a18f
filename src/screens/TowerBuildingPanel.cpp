/*
 * Runs the panel of one building: it picks the tab to show, keeps it in step with the building's
 * state and leaves the filling to four tab objects. Show stores the building's id and opens the
 * panel, ShowTab sets visibility and headers, and Refresh fills the current tab, going back
 * through ShowTab when work has started or ended. ShowTab and Refresh look the building up again
 * by its id instead of holding it, so one that disappears closes the panel.
 */
#include "screens/TowerBuildingPanel.h"

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "engine/TowerEngine.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "screens/TowerBuildingConstructionTab.h"
#include "screens/TowerBuildingModulesTab.h"
#include "screens/TowerBuildingReportTab.h"
#include "screens/TowerBuildingRoundIcon.h"
#include "screens/TowerBuildingSettingsTab.h"
#include "screens/TowerButtonSprite.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"

namespace {
// Ties a tab to the names of its elements; a null header means no button leads to it.
struct TabParts {
    TowerBuildingInfoTab tab;
    const char* header;
    const char* body;
};
constexpr TabParts TABS[] = {
    {TowerBuildingInfoTab::TAB_MODULE, "TabHeaderModule", "TabModule"},
    {TowerBuildingInfoTab::TAB_REPORT, "TabHeaderReport", "TabReport"},
    {TowerBuildingInfoTab::TAB_SETTINGS, "TabHeaderSettings", "TabSettings"},
    {TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION, nullptr, "TabConstruction"},
};
}  // namespace

TowerBuildingPanel::TowerBuildingPanel(const TowerMatchUiContext& uiContext, TowerPanelShopGemsUIScript& shop)
    : context(uiContext), panel(uiContext.panels.AddPanel(PANEL_NAME)) {
    const auto closed = [this] { Close(); };
    modules = std::make_unique<TowerBuildingModulesTab>(
        context, TowerPanelElements::Find(panel, "TabModule"), [this](bool isWholeFloor) {
            // Work on this building alone can be followed in its construction tab; a floor-wide
            // upgrade closes the panel instead.
            if (isWholeFloor) {
                Close();
            } else {
                ShowTab(TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION);
            }
        });
    report = std::make_unique<TowerBuildingReportTab>(context, TowerPanelElements::Find(panel, "TabReport"));
    settings = std::make_unique<TowerBuildingSettingsTab>(
        context, TowerPanelElements::Find(panel, "TabSettings"), closed);
    construction = std::make_unique<TowerBuildingConstructionTab>(
        context, TowerPanelElements::Find(panel, "TabConstruction"), shop, closed);
    TowerPanelElements::Find(panel, "ButtonClose").button->onClick = [this] { Close(); };
    for (const TabParts& parts : TABS) {
        if (parts.header != nullptr) {
            const TowerBuildingInfoTab tab = parts.tab;
            TowerPanelElements::Find(panel, parts.header).button->onClick = [this, tab] { ShowTab(tab); };
        }
    }
}

TowerBuildingPanel::~TowerBuildingPanel() = default;

// Gives null both for an id the match does not find and for a building marked deleted, so callers
// need only one test.
TowerBuildingBaseRaw* TowerBuildingPanel::Building() const {
    TowerBuildingBaseRaw* building = context.match.GetBuildingById(showingPanelForBuilding);
    return building == nullptr || building->Deleted() ? nullptr : building;
}

TowerBuildingInfoTab TowerBuildingPanel::DefaultTab(const TowerBuildingBaseRaw& building) const {
    if (building.IsBuildingOrUpgradingModule()) {
        return TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION;
    }
    const bool isSettingsOnly = building.InnerType() == TowerBuildingInnerMechanicsType::INNER_BILLBOARD ||
                                building.TypeCode() == TowerConstants::BUILD_CAR_RAMP;
    return isSettingsOnly ? TowerBuildingInfoTab::TAB_SETTINGS : TowerBuildingInfoTab::TAB_MODULE;
}

// Unknown or deleted buildings and those on the stairs layer are ignored, leaving whatever panel
// is open as it was.
void TowerBuildingPanel::Show(int buildingId, int tab) {
    TowerBuildingBaseRaw* building = context.match.GetBuildingById(buildingId);
    if (building == nullptr || building->Deleted() ||
        building->Template().buildingLayer == TowerBuildingLayerType::LAYER_1_STAIRS) {
        return;
    }
    // An elevator's floors open the elevator's own panel.
    if (const TowerBuildingElevatorBlockRaw* block =
            context.match.GetElevatorBlockById(building->ElevatorBlockId())) {
        if (TowerBuildingBaseRaw* base = block->BaseBuilding()) {
            building = base;
        }
    }
    // The id and the opening must both come before ShowTab: it finds the building through this id,
    // and the Refresh it ends with does nothing until the panel shows.
    showingPanelForBuilding = building->buildingId;
    context.panels.Show(PANEL_NAME);
    // Zero, the number of TAB_MODULE, counts as no request, as does anything below it. A request
    // for 2 opens the settings, 9 falls back to the default tab, and work under way overrides the
    // request.
    const bool isAsked =
        tab > 0 && TowerBuildingInfoTabMethods::IsDefined(tab) && !building->IsBuildingOrUpgradingModule();
    ShowTab(isAsked ? static_cast<TowerBuildingInfoTab>(tab) : DefaultTab(*building));
}

void TowerBuildingPanel::ShowTab(TowerBuildingInfoTab tab) {
    TowerBuildingBaseRaw* building = Building();
    if (building == nullptr) {
        Close();
        return;
    }
    currentBuildingPanelTab = tab;
    // A first press must not stay armed across a tab change. Refreshing the current tab does not
    // pass through here, so an update between two presses leaves the first one standing in the
    // construction tab.
    settings->ResetConfirmations();
    construction->ResetConfirmations();
    const bool isRampOnly = building->TypeCode() == TowerConstants::BUILD_CAR_RAMP;
    for (const TabParts& parts : TABS) {
        TowerPanelElements::SetVisible(panel, parts.body, parts.tab == tab);
        if (parts.header == nullptr) {
            continue;
        }
        TowerUiElement& header = TowerPanelElements::Find(panel, parts.header);
        // The work under way has no other tab; a car ramp has only its settings.
        header.isVisible = tab != TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION &&
                           (!isRampOnly || parts.tab == TowerBuildingInfoTab::TAB_SETTINGS);
        TowerButtonSprite::Set(header, "ui", parts.tab == tab ? "ui_tab_active" : "ui_tab_inactive");
    }
    Refresh();
}

// Does nothing while this panel is hidden. ShowTab and Refresh call each other, but this ends
// after one round: the tab switched to matches the building's state, so the nested Refresh goes on
// to fill it.
void TowerBuildingPanel::Refresh() {
    if (!IsShown()) {
        return;
    }
    TowerBuildingBaseRaw* building = Building();
    if (building == nullptr) {
        Close();
        return;
    }
    FillHeader(*building);
    const bool isWorking = building->IsBuildingOrUpgradingModule();
    if (currentBuildingPanelTab == TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION && !isWorking) {
        // Done meanwhile: back to the building's own tabs.
        ShowTab(DefaultTab(*building));
        return;
    }
    // Work can start while another tab is open; that tab is left at once, since the tab headers
    // are hidden during work.
    if (currentBuildingPanelTab != TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION && isWorking) {
        ShowTab(TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION);
        return;
    }
    switch (currentBuildingPanelTab) {
        case TowerBuildingInfoTab::TAB_MODULE:
            modules->Fill(*building);
            break;
        case TowerBuildingInfoTab::TAB_REPORT:
            report->Fill(*building);
            break;
        case TowerBuildingInfoTab::TAB_SETTINGS:
            settings->Fill(*building);
            break;
        case TowerBuildingInfoTab::TAB_UNDER_CONSTRUCTION:
            construction->Fill(*building);
            break;
    }
}

void TowerBuildingPanel::FillHeader(const TowerBuildingBaseRaw& building) {
    TowerPanelElements::SetText(panel, "Title", TowerUtf8Text::ToUpper(building.Template().buildingName));
    TowerBuildingRoundIcon::Set(TowerPanelElements::Find(panel, "Icon"), context.engine.Sprites(),
                                building.Template(), &building, 0);
    // A star level of 2 fills S0 and S1 and leaves S2 empty; zero leaves all three empty.
    for (int i = 0; i < 3; ++i) {
        TowerPanelElements::Find(panel, "Stars/S" + std::to_string(i))
            .image->SetSprite("icons",
                              i < building.currentBuildingStarLevel ? "icon_star_filled" : "icon_star_empty");
    }
}

bool TowerBuildingPanel::IsShown() const {
    return context.panels.IsPanelShowing(PANEL_NAME);
}

void TowerBuildingPanel::Close() {
    // Asks the container to close everything, not this panel by name; the stored building id stays
    // until the next Show.
    context.panels.CloseAll();
}
