#include "screens/TowerMatchScreenPanels.h"

#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerEngine.h"
#include "screens/TowerMatchPanels.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelShopGemsUIScript.h"

TowerMatchScreenPanels::TowerMatchScreenPanels(TowerEngine& engine, TowerScreenServices services,
                                               std::function<void()> exitMatch,
                                               std::function<void()> onGemsChanged,
                                               ITowerBuildingUnlockVideoOffer* unlockVideo) {
    for (const std::string_view layout : TowerMatchPanels::LayoutNames()) {
        engine.LoadLayout(layout);
    }
    engine.LoadLayout(TowerPanelShopGemsUIScript::LAYOUT_NAME);
    engine.LoadLayout(TowerModalPanelContainer::LAYOUT_NAME);
    TowerUiCanvas& canvas = engine.Canvas();
    const TowerTranslationManager& texts = services.game.TranslationManager();
    canvas.SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });
    container = std::make_unique<TowerModalPanelContainer>(canvas);
    shop = std::make_unique<TowerPanelShopGemsUIScript>(canvas, *container, services, true,
                                                        std::move(onGemsChanged));
    TowerMatchPanels::Hooks hooks;
    hooks.openGemShop = [this] { shop->ShowPanelShopPremiumCurrency(); };
    hooks.exitMatch = std::move(exitMatch);
    hooks.unlockVideo = unlockVideo;
    panels = std::make_unique<TowerMatchPanels>(TowerMatchPanelContext{services, canvas, *container},
                                                std::move(hooks));
}

TowerMatchScreenPanels::~TowerMatchScreenPanels() = default;

void TowerMatchScreenPanels::Update() {
    panels->Update();
    shop->Update();
}

bool TowerMatchScreenPanels::HandleBackKey() {
    return container->HandleBackKey();
}

bool TowerMatchScreenPanels::IsShowing() const {
    return container->IsShowing();
}

ITowerMatchPanels& TowerMatchScreenPanels::Panels() {
    return *panels;
}
