#pragma once

#include <string>

#include "base/TowerUIMatchScreenMode.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "view/TowerBottomBarType.h"

// What the world asks of the match screen's interface: its mode, the bars and panels a tap opens,
// and what the placement ghost tells the build bar. The match screen implements it; the world
// never reaches the interface any other way.
class ITowerWorldScreenPort {
  public:
    virtual ~ITowerWorldScreenPort() = default;

    virtual TowerUIMatchScreenMode CurrentScreenMode() const = 0;
    virtual void SetScreenMode(TowerUIMatchScreenMode mode) = 0;
    // The ghost's type changed; empty when placement ended.
    virtual void OnGhostBuildingTypeChanged(const std::string& buildingType) = 0;
    // Every frame of placement: why the ghost may not stand where it is (OK_VALID when it may).
    virtual void ShowGhostPlacementState(TowerGhostBuildInvalidReason reason,
                                         const std::string& buildingType) = 0;
    virtual bool IsHudMenuOpen() const = 0;
    virtual void CloseHudMenu() = 0;
    // A single tap selected a building: the short bar of that kind.
    virtual void ShowBottomBarType(TowerBottomBarType barType) = 0;
    // The selection went (the world has cleared it in the match): the bar goes too.
    virtual void HideSelectedBuildingAndBottomInfoPanel() = 0;
    // A double tap or long press on a building, or a centring on one that asks for it: its panel, on a
    // tab (0 for the first).
    virtual void ShowBuildingPanelForBuilding(int buildingId, int tab) = 0;
    virtual void PlaySoundElevatorCall() = 0;
};
