#include "screens/TowerMatchReportsUI.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerAwaySummaryLine.h"
#include "screens/TowerInsightView.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchScreenHooks.h"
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
                                         TowerMatchScreenHooks& screenHooks)
    : engine(towerEngine),
      services(screenServices),
      match(currentMatch),
      world(matchWorld),
      camera(matchCamera),
      hooks(screenHooks) {
    TowerUiCanvas& canvas = engine.Canvas();
    TowerTranslationManager& texts = services.game.TranslationManager();
    canvas.SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });
    engine.LoadLayout(TowerInsightView::LAYOUT_NAME);
    engine.LoadLayout(TowerPanelAwaySummary::LAYOUT_NAME);
    engine.LoadLayout(TowerPanelReportCharts::LAYOUT_NAME);
    if (!canvas.HasTemplate(TowerModalPanelContainer::TEMPLATE_NAME)) {
        engine.LoadLayout(TowerModalPanelContainer::LAYOUT_NAME);
    }
    insight = std::make_unique<TowerInsightView>(engine, match, world, texts);
    insight->SetOnShowReport([this](int buildingId) { ShowBuildingReport(buildingId); });
    // The container goes over everything else, the insight's legend included.
    panels = std::make_unique<TowerModalPanelContainer>(canvas);
    awaySummary = std::make_unique<TowerPanelAwaySummary>(panels->AddPanel(TowerPanelAwaySummary::PANEL_NAME),
                                                          canvas, texts);
    reportCharts = std::make_unique<TowerPanelReportCharts>(
        panels->AddPanel(TowerPanelReportCharts::PANEL_NAME), canvas, texts);
    awaySummary->SetOnLineChosen([this](const TowerAwaySummaryLine& line) {
        panels->CloseAll();
        GoTo(line);
    });
    const auto close = [this] {
        services.sound.PlaySoundButtonCancel();
        panels->CloseAll();
    };
    for (TowerUiElement* panel : {&awaySummary->Element(), &reportCharts->Element()}) {
        TowerPanelElements::Find(*panel, "ButtonClose").button->onClick = close;
    }
    TowerPanelElements::Find(awaySummary->Element(), "ButtonOk").button->onClick = close;
    if (TowerUiElement* report = canvas.Find(REPORT_BUTTON_PATH); report != nullptr && report->button) {
        report->button->onClick = [this] { ShowTowerReport(); };
    }
}

TowerMatchReportsUI::~TowerMatchReportsUI() = default;

void TowerMatchReportsUI::Update(float realNow) {
    ShowPendingAwaySummary();
    insight->Update(realNow);
    hooks.SetModalPanelShowing(panels->IsShowing());
}

bool TowerMatchReportsUI::HandleBackKey() {
    if (panels->HandleBackKey()) {
        return true;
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

bool TowerMatchReportsUI::ShowPendingAwaySummary() {
    TowerMatchAwayTally& tally = match.AwayTally();
    if (!tally.HasPendingSummary() || !tally.LastSummary() || panels->IsShowing()) {
        return false;
    }
    awaySummary->Fill(*tally.LastSummary(), match.GroundFloorIndex());
    tally.MarkSummaryShown();
    panels->Show(TowerPanelAwaySummary::PANEL_NAME);
    return true;
}

void TowerMatchReportsUI::ShowTowerReport() {
    services.sound.PlaySoundButton();
    reportCharts->Fill(services.game.TranslationManager().Get("ELEM_TextReportTitle"),
                       TowerReportChartDays::OfTower(match.MatchReporting()));
    panels->Show(TowerPanelReportCharts::PANEL_NAME);
}

void TowerMatchReportsUI::ShowBuildingReport(int buildingId) {
    const TowerBuildingBaseRaw* building = match.GetBuildingById(buildingId);
    if (building == nullptr) {
        return;
    }
    reportCharts->Fill(services.game.TranslationManager().GetBuildingName(building->TypeCode()),
                       TowerReportChartDays::OfBuilding(match.MatchReporting(), buildingId));
    panels->Show(TowerPanelReportCharts::PANEL_NAME);
}

void TowerMatchReportsUI::GoTo(const TowerAwaySummaryLine& line) {
    if (line.buildingId != 0) {
        if (const TowerWorldBuilding* view = world.FindBuildingView(line.buildingId)) {
            camera.SetTargetCameraCenterTo(view->WorldX(), view->WorldY(),
                                           TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
            return;
        }
    }
    if (line.floorIndex >= 0 && match.GetFloor(line.floorIndex) != nullptr) {
        const int tiles = match.GetTowerDef().numTilesPerFloor;
        camera.SetTargetCameraCenterTo(
            TowerWorldCoords::GetTowerCenterX(tiles),
            TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(line.floorIndex)),
            TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
    }
}
