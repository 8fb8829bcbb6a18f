#pragma once

#include <optional>
#include <string>

// What the world view and the match screen read of the match and serve at their next frame: views to
// create or refresh, notices to show, and the building the player selected. The simulation only sets
// these; nothing in it waits on them.
class TowerMatchPresentationState {
  public:
    struct TowerModuleUpgradeFinishedNotification {
        int buildingId = 0;  // by id: the building may be gone before the screen reads it
        int moduleIndex = 0;
    };

    bool IsShowingBuilding(int buildingId) const { return selectedBuildingShowInfoId == buildingId; }

    bool isPendingCreateWorldBuildings = true;
    bool isPendingCreateWorldChars = true;
    bool isPendingCreateWorldElevatorCars = true;
    bool isPendingRebuildFloorGraphicalExtras = true;
    bool isPendingShowHideFloorConstructionCranes = true;
    bool isPendingUpdateDayTextOrIcon = true;
    bool hasBuildingDeleted = false;
    bool hasCharDeleted = false;
    // True during the match's first minutes, while the opening animation plays.
    bool cacheIsMatchStartAnim = true;
    std::optional<std::string> pendingNotifyBuildingUnlocked;
    std::optional<TowerModuleUpgradeFinishedNotification> pendingNotifyModuleUpgradeFinished;
    // The building whose bar is shown, by id (0: none); the match drops it when the building goes.
    int selectedBuildingShowInfoId = 0;
    // Whether the panel's upgrade rows offer the whole-floor buttons.
    bool isWholeFloorModuleUpgradeModeActive = false;
    // The billboard banner switch of the building panel.
    bool isBannerToggleEnabled = true;
};
