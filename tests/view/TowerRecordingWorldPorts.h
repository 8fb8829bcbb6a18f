#pragma once

#include <string>
#include <vector>

#include "engine/TowerVec2.h"
#include "view/ITowerWorldCameraPort.h"
#include "view/ITowerWorldScreenPort.h"

// The match screen's interface as the world sees it, recording what the world asks.
class TowerRecordingScreenPort final : public ITowerWorldScreenPort {
  public:
    TowerUIMatchScreenMode CurrentScreenMode() const override { return mode; }
    void SetScreenMode(TowerUIMatchScreenMode newMode) override { mode = newMode; }
    void OnGhostBuildingTypeChanged(const std::string& buildingType) override {
        ghostTypes.push_back(buildingType);
    }
    void ShowGhostPlacementState(TowerGhostBuildInvalidReason reason,
                                 const std::string& buildingType) override {
        // The reason and type are overwritten by each call, so only the counter tells a repeated
        // identical request from no request.
        lastPlacementReason = reason;
        lastPlacementType = buildingType;
        ++placementStatesShown;
    }
    bool IsHudMenuOpen() const override { return isHudMenuOpen; }
    void CloseHudMenu() override { isHudMenuOpen = false; }
    void ShowBottomBarType(TowerBottomBarType barType) override { bars.push_back(barType); }
    void HideSelectedBuildingAndBottomInfoPanel() override { ++barsHidden; }
    void ShowBuildingPanelForBuilding(int buildingId, int) override { panels.push_back(buildingId); }
    void PlaySoundElevatorCall() override { ++elevatorCallSounds; }

    TowerUIMatchScreenMode mode = TowerUIMatchScreenMode::REGULAR_MATCH;
    bool isHudMenuOpen = false;
    std::vector<std::string> ghostTypes;
    // This starts out as a valid placement, so it says something only once placementStatesShown is
    // above zero.
    TowerGhostBuildInvalidReason lastPlacementReason = TowerGhostBuildInvalidReason::OK_VALID;
    std::string lastPlacementType;
    int placementStatesShown = 0;
    std::vector<TowerBottomBarType> bars;
    int barsHidden = 0;
    std::vector<int> panels;
    int elevatorCallSounds = 0;
};

// The camera as the world sees it: the centres asked for, each taking a second.
class TowerRecordingCameraPort final : public ITowerWorldCameraPort {
  public:
    // Both vectors grow by one per call, so targets[i] and speeds[i] belong to the same move.
    float SetTargetCameraCenterTo(float posX, float posY, TowerCameraMoveSpeed speed) override {
        targets.push_back({posX, posY});
        speeds.push_back(speed);
        return 1.0f;
    }
    std::vector<TowerVec2> targets;
    std::vector<TowerCameraMoveSpeed> speeds;
};
