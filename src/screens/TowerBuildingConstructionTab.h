#pragma once

#include <functional>

#include "screens/TowerBuildingPanelTab.h"
#include "screens/TowerMatchUiContext.h"

class TowerPanelShopGemsUIScript;
class TowerUiElement;

// The tab of a building being built or upgraded: what is under way, a bar of its progress and the
// time left, its cancellation with the refund it gives (a second press confirms), and finishing it
// sooner for gems. Too few gems open the gem shop.
class TowerBuildingConstructionTab final : public ITowerBuildingPanelTab {
  public:
    TowerBuildingConstructionTab(const TowerMatchUiContext& context, TowerUiElement& body,
                                 TowerPanelShopGemsUIScript& shop, std::function<void()> onDone);

    void Fill(TowerBuildingBaseRaw& building) override;
    void ResetConfirmations() override;

    void HandleClickedCancel();
    void HandleClickedFinishWithGems();

  private:
    TowerMatchUiContext context;
    TowerUiElement& body;
    TowerPanelShopGemsUIScript& shop;
    std::function<void()> onDone;
    int buildingId = 0;
    bool isCancelConfirming = false;
};
