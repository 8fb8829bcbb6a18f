#pragma once

#include <functional>

#include "screens/TowerBuildingPanelTab.h"
#include "screens/TowerMatchUiContext.h"

class TowerBuildingElevatorBlockRaw;
class TowerUiElement;

// The settings tab, by kind of building: the sale of a building (a second press confirms); an
// elevator's floor more on top or underneath with its price and time, the removal of its top or
// bottom floor, or the sale of the whole elevator; a billboard's banner switch and the collection of
// its banner and advert income.
class TowerBuildingSettingsTab final : public ITowerBuildingPanelTab {
  public:
    // The block heights when an elevator's floors can be removed one by one, and when they cannot.
    static constexpr float ELEVATOR_BLOCK_WITH_REMOVAL = 196.0f;
    static constexpr float ELEVATOR_BLOCK_WITHOUT_REMOVAL = 106.0f;
    // An elevator of this many floors or fewer is sold whole.
    static constexpr int ELEVATOR_FLOORS_SOLD_WHOLE = 3;
    static constexpr float BILLBOARD_COLLECT_SHARE = 0.2f;

    // onDone: a sale or a new floor done, the panel closes.
    TowerBuildingSettingsTab(const TowerMatchUiContext& context, TowerUiElement& body,
                             std::function<void()> onDone);

    void Fill(TowerBuildingBaseRaw& building) override;
    void ResetConfirmations() override;

    void HandleClickedSell();
    void HandleClickedSellWholeElevator();
    void HandleClickedAddElevatorFloor(bool isTop);
    void HandleClickedRemoveElevatorFloor(bool isTop);
    void HandleClickedBannerSwitch();
    void HandleClickedCollectBanner();
    void HandleClickedCollectNative();

  private:
    void FillElevator(TowerBuildingElevatorBlockRaw& block);
    void FillBillboard();
    void SetConfirming(TowerUiElement& button, bool isConfirming, const char* firstKey);
    TowerBuildingElevatorBlockRaw* Block() const;

    TowerMatchUiContext context;
    TowerUiElement& body;
    std::function<void()> onDone;
    int buildingId = 0;
    bool isSellConfirming = false;
    bool isSellWholeConfirming = false;
};
