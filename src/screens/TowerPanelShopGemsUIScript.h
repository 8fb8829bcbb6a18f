#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/TowerShopGemPackType.h"
#include "screens/TowerScreenServices.h"

class TowerButtonGemShopScript;
class TowerModalPanelContainer;
class TowerUiCanvas;
class TowerUiElement;

// The gem shop, a panel of the screen's modal container. On the match screen it offers its packs:
// gems for a video, and 100 gems for the tower's money. On the city screen no tower is open to pay
// and none to watch a video in, so it says instead how many gems are missing and how gems are earned.
class TowerPanelShopGemsUIScript {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_shop_gems";
    static constexpr std::string_view PANEL_NAME = "PanelShopGems";
    static constexpr std::string_view PACK_TEMPLATE_NAME = "ShopPack";

    // Adds the panel to the container; the canvas must hold the layout "panel_shop_gems".
    // onGemsChanged is told after a purchase (the screen's gem counter).
    TowerPanelShopGemsUIScript(TowerUiCanvas& canvas, TowerModalPanelContainer& panels,
                               TowerScreenServices services, bool isCurrentScreenMatch,
                               std::function<void()> onGemsChanged = {});
    ~TowerPanelShopGemsUIScript();

    // The shop with its offers (the match screen's money display, an unlock or a finish short of gems).
    void ShowPanelShopPremiumCurrency();
    // The city screen's shop when an unlock lacks gems: what is missing and how to earn it.
    void ShowPanelMissingGems(int missingGems);
    // Every frame while the screen shows: the offers' labels follow the video and the money.
    void Update();

    void RebuildElements();
    void HandleClickCloseAllPanels();
    bool IsShowing() const;

  private:
    void InstantiateShopPremiumCurrencyElem(TowerShopGemPackType refPackType);
    void SendShowShopEvent();

    TowerUiCanvas& canvas;
    TowerModalPanelContainer& panels;
    TowerScreenServices services;
    bool isCurrentScreenMatch;
    std::function<void()> onGemsChanged;
    TowerUiElement& panel;
    std::vector<std::unique_ptr<TowerButtonGemShopScript>> elements;
};
