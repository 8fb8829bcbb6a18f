#pragma once

#include <functional>

#include "screens/TowerMatchUiContext.h"

class TowerBuildingBaseRaw;
class TowerUiElement;

// One row of the modules tab: the module's next level (name, effect, price, time, and the build
// button, or the buttons for this building and for every one like it on the floor) or its highest
// level reached. The row shows why an upgrade would be refused; a press asks the action again.
class TowerModuleInfoUiBlock {
  public:
    // onStarted: an upgrade began (the panel shows its progress).
    TowerModuleInfoUiBlock(const TowerMatchUiContext& context, TowerUiElement& row,
                           std::function<void(bool isWholeFloor)> onStarted);

    void InitializeBlock(TowerBuildingBaseRaw& building, int moduleTypeIndex, bool isWholeFloorMode);
    void HandleModuleUpgradeAttempt();
    void HandleModuleUpgradeAttemptWholeFloor();

    int ShowingModuleIndex() const { return showingModuleIndex; }
    TowerUiElement& Row() const { return row; }

  private:
    TowerMatchUiContext context;
    TowerUiElement& row;
    std::function<void(bool)> onStarted;
    int showingModuleIndex = -1;
    int buildingId = 0;
};
