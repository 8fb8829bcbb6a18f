/*
 * Joins the match panels to the interface by loading their layouts, wiring their callbacks and
 * attaching them to the interface controller. The order matters: layouts are loaded first, then
 * the panels are made with their hooks, and only then does the interface receive them.
 */
#include "screens/TowerMatchScreenPanels.h"

#include "engine/TowerEngine.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchPanels.h"
#include "screens/TowerPanelShopGemsUIScript.h"

TowerMatchScreenPanels::TowerMatchScreenPanels(TowerEngine& engine, TowerScreenServices services,
                                               TowerMatchControllerUI& ui, std::function<void()> exitMatch,
                                               ITowerBuildingUnlockVideoOffer* unlockVideo) {
    // Templates only: the panels go into the interface's container, above everything else.
    for (const std::string_view layout : TowerMatchPanels::LayoutNames()) {
        engine.LoadLayout(layout);
    }
    TowerMatchPanels::Hooks hooks;
    // Captures the interface by reference, so it must outlive the panels; the screen declares it
    // before them, and members are destroyed in reverse order.
    hooks.openGemShop = [&ui] { ui.Shop().ShowPanelShopPremiumCurrency(); };
    hooks.exitMatch = std::move(exitMatch);
    hooks.unlockVideo = unlockVideo;
    panels = std::make_unique<TowerMatchPanels>(
        TowerMatchPanelContext{services, engine.Canvas(), ui.Panels()}, std::move(hooks));
    ui.AttachPanels(*panels);
}

TowerMatchScreenPanels::~TowerMatchScreenPanels() = default;

void TowerMatchScreenPanels::Update() {
    panels->Update();
}

ITowerMatchPanels& TowerMatchScreenPanels::Panels() {
    return *panels;
}
