#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screens/TowerBuildingPanelTab.h"
#include "screens/TowerMatchUiContext.h"

class TowerModuleInfoUiBlock;
class TowerUiElement;

// The modules tab: one row per module of the building, and the switch that offers upgrading the same
// module of every building like it on the floor at once.
class TowerBuildingModulesTab final : public ITowerBuildingPanelTab {
  public:
    static constexpr const char* ROW_TEMPLATE = "ModuleRow";

    // onUpgradeStarted: true when a floor-wide upgrade began.
    TowerBuildingModulesTab(const TowerMatchUiContext& context, TowerUiElement& body,
                            std::function<void(bool isWholeFloor)> onUpgradeStarted);
    ~TowerBuildingModulesTab() override;

    void Fill(TowerBuildingBaseRaw& building) override;
    TowerModuleInfoUiBlock& Row(int index) { return *rows[static_cast<std::size_t>(index)]; }

  private:
    TowerMatchUiContext context;
    TowerUiElement& body;
    std::vector<std::unique_ptr<TowerModuleInfoUiBlock>> rows;
    int buildingId = 0;
};
