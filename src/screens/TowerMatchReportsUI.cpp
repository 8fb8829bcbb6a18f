/*
 * Connects the away summary, the visitor insight and the report charts to the match, the camera
 * and the interface. Update opens a waiting summary when no panel is in the way and then runs the
 * insight; choosing a summary line closes the panel and moves the camera. The charts panel serves
 * both the tower and single buildings, refilled before each showing. The field
 * chartsFromBuildingPanelId remembers whether closing the charts should return to a building's
 * panel, so each way of opening them sets it.
 */
#include "screens/TowerMatchReportsUI.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerAwaySummaryLine.h"
#include "screens/TowerBuildingInfoTab.h"
#include "screens/TowerBuildingPanel.h"
#include "screens/TowerInsightView.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchHudMenu.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelAwaySummary.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerPanelReportCharts.h"
#include "screens/TowerReportChartDays.h"
#include "services/TowerSoundManager.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldCoords.h"

TowerMatchReportsUI::TowerMatchReportsUI(TowerEngine& towerEngine, TowerScreenServices screenServices,
                                         TowerCurrentMatch& currentMatch,
                                         TowerMatchControllerWorld& matchWorld,
                                         TowerMatchControllerCamera& matchCamera,
                                         TowerMatchControllerUI& matchUi)
    : engine(towerEngine),
      services(screenServices),
      match(currentMatch),
      world(matchWorld),
      camera(matchCamera),
      ui(matchUi),
      panels(matchUi.Panels()) {
    TowerUiCanvas& canvas = engine.Canvas();
    TowerTranslationManager& texts = services.game.TranslationManager();
    insight = std::make_unique<TowerInsightView>(engine, match, world, texts);
    // Leaves isFromBuildingPanel at false, so closing charts opened from the insight does not
    // bring up a building panel.
    insight->SetOnShowReport([this](int buildingId) { ShowBuildingReport(buildingId); });
    awaySummary = std::make_unique<TowerPanelAwaySummary>(panels.AddPanel(TowerPanelAwaySummary::PANEL_NAME),
                                                          canvas, texts);
    TowerModalPanelOptions chartsOptions;
    // The container's back action and the panel's close button both run CloseCharts, so either one
    // returns to the building panel when the charts came from there.
    chartsOptions.onBack = [this] { CloseCharts(); };
    reportCharts = std::make_unique<TowerPanelReportCharts>(
        panels.AddPanel(TowerPanelReportCharts::PANEL_NAME, std::move(chartsOptions)), canvas, texts);
    // The panel closes first, so that the camera's move to the chosen place can be seen.
    awaySummary->SetOnLineChosen([this](const TowerAwaySummaryLine& line) {
        panels.CloseAll();
        GoTo(line);
    });
    const auto close = [this] {
        services.sound.PlaySoundButtonCancel();
        panels.CloseAll();
    };
    TowerPanelElements::Find(awaySummary->Element(), "ButtonClose").button->onClick = close;
    TowerPanelElements::Find(awaySummary->Element(), "ButtonOk").button->onClick = close;
    TowerPanelElements::Find(reportCharts->Element(), "ButtonClose").button->onClick = [this] {
        CloseCharts();
    };
    // This button and the report button below are optional: when the canvas lacks one, or the
    // element is no button, the binding is skipped. The close buttons above go through
    // TowerPanelElements::Find instead and are required.
    if (TowerUiElement* charts = canvas.Find(BUILDING_CHARTS_BUTTON_PATH);
        charts != nullptr && charts->button) {
        charts->button->onClick = [this] {
            // The building's id is read at the press and not at binding, since the building panel
            // shows different buildings over time.
            ShowBuildingReport(ui.BuildingPanel().ShowingBuildingId(), true);
        };
    }
    if (TowerUiElement* report = canvas.Find(REPORT_BUTTON_PATH); report != nullptr && report->button) {
        report->button->onClick = [this] {
            ui.HudMenu().SetOpen(false);
            ShowTowerReport();
        };
    }
}

TowerMatchReportsUI::~TowerMatchReportsUI() = default;

void TowerMatchReportsUI::Update(float realNow) {
    ShowPendingAwaySummary();
    insight->Update(realNow);
    // The card tells about the tapped building where its bar would stand: the bar gives way once.
    if (insight->CardBuildingId() != 0 && insight->CardBuildingId() != lastCardBuildingId) {
        ui.HideBottomBar();
    }
    // Stored even when it is 0, so a card closed and opened again for the same building counts as
    // new. Ids 7, 7 over two frames hide the bar once; 7, 0, 7 hide it twice.
    lastCardBuildingId = insight->CardBuildingId();
}

// Undoes one step per press: the first hides the card and leaves the insight on, the next turns
// the insight off. An open panel comes before both, so false is returned for it and the caller
// deals with the key.
bool TowerMatchReportsUI::HandleBackKey() {
    if (panels.IsShowing()) {
        return false;
    }
    if (insight->CardBuildingId() != 0) {
        insight->HideCard();
        return true;
    }
    if (insight->IsOn()) {
        insight->SetOn(false);
        return true;
    }
    return false;
}

// Tried on every Update, so a summary that finds another panel open simply waits until that panel
// is closed.
bool TowerMatchReportsUI::ShowPendingAwaySummary() {
    TowerMatchAwayTally& tally = match.AwayTally();
    if (!tally.HasPendingSummary() || !tally.LastSummary() || panels.IsShowing()) {
        return false;
    }
    awaySummary->Fill(*tally.LastSummary(), match.GroundFloorIndex());
    // Marked as soon as it is filled, since Update asks again on the next frame.
    tally.MarkSummaryShown();
    panels.Show(TowerPanelAwaySummary::PANEL_NAME);
    return true;
}

void TowerMatchReportsUI::ShowTowerReport() {
    services.sound.PlaySoundButton();
    // Drops the id a building's charts may have left, so closing the tower's report doesn't lead
    // to that building.
    chartsFromBuildingPanelId = 0;
    reportCharts->Fill(services.game.TranslationManager().Get("ELEM_TextReportTitle"),
                       TowerReportChartDays::OfTower(match.MatchReporting()));
    panels.Show(TowerPanelReportCharts::PANEL_NAME);
}

// Looks the building up first, so an id that no longer exists makes no sound and leaves the open
// panel and the return id as they were.
void TowerMatchReportsUI::ShowBuildingReport(int buildingId, bool isFromBuildingPanel) {
    const TowerBuildingBaseRaw* building = match.GetBuildingById(buildingId);
    if (building == nullptr) {
        return;
    }
    services.sound.PlaySoundButton();
    chartsFromBuildingPanelId = isFromBuildingPanel ? buildingId : 0;
    reportCharts->Fill(services.game.TranslationManager().GetBuildingName(building->TypeCode()),
                       TowerReportChartDays::OfBuilding(match.MatchReporting(), buildingId));
    panels.Show(TowerPanelReportCharts::PANEL_NAME);
}

// Prefers the building itself and falls back to its floor, for a line without a building or one
// whose building has no view in the world. If the floor is negative or doesn't exist either, the
// camera stays where it is.
void TowerMatchReportsUI::GoTo(const TowerAwaySummaryLine& line) {
    if (line.buildingId != 0) {
        if (const TowerWorldBuilding* view = world.FindBuildingView(line.buildingId)) {
            camera.SetTargetCameraCenterTo(view->WorldX(), view->WorldY(),
                                           TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
            return;
        }
    }
    if (line.floorIndex >= 0 && match.GetFloor(line.floorIndex) != nullptr) {
        // A floor has no single spot to look at, so the camera aims at the tower's middle, worked
        // out from its width in tiles.
        const int tiles = match.GetTowerDef().numTilesPerFloor;
        camera.SetTargetCameraCenterTo(
            TowerWorldCoords::GetTowerCenterX(tiles),
            TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(line.floorIndex)),
            TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
    }
}

void TowerMatchReportsUI::CloseCharts() {
    services.sound.PlaySoundButtonCancel();
    // Taken and cleared before anything closes, so that one opening from the building panel gives
    // one return. With 12 stored, the field goes to 0 and the panel of building 12 opens below.
    const int backTo = chartsFromBuildingPanelId;
    chartsFromBuildingPanelId = 0;
    panels.CloseAll();
    // The building can be gone by the time the charts close; then the panels just stay closed.
    if (backTo != 0 && match.GetBuildingById(backTo) != nullptr) {
        ui.ShowBuildingPanelForBuilding(backTo, static_cast<int>(TowerBuildingInfoTab::TAB_REPORT));
    }
}
