#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "screens/TowerMatchUiContext.h"
#include "view/TowerUIMatchScreenMode.h"

class TowerUiElement;

// The build menu: the bar of building groups, then the placement bar of the group chosen with its
// row of building pictures (scrolling, the locked ones dimmed after the others), the name, picture,
// capacity and income or description of the type placed, how a locked type unlocks, its price and
// time where the ghost stands, why it may not stand there, and the build button. A group with nothing
// to build keeps the group bar and says so.
class TowerMatchBuildMenu {
  public:
    static constexpr float BUILD_PRESS_MIN_INTERVAL_SECONDS = 0.5f;

    struct Actions {
        // The screen's mode; placement asks for CREATE_BUILDING once a group is chosen.
        std::function<void(TowerUIMatchScreenMode)> setMode;
        // The help button; without it the button does not show.
        std::function<void(const std::string& buildingType)> onShowBuildingInformation;
    };

    TowerMatchBuildMenu(const TowerMatchUiContext& context, Actions actions);

    // The help button shows once there is a panel telling what a building type does.
    void SetOnShowBuildingInformation(std::function<void(const std::string& buildingType)> action);
    void ShowGroupBar();
    void HideAll();
    bool IsGroupBarShown() const;
    bool IsPlacementBarShown() const;
    // A group pressed: its list, and placement with its first type.
    void SelectGroup(TowerBuildingGroupType group);
    // Placement began (the mode changed to CREATE_BUILDING): the ghost and the placement bar.
    void BeginPlacement();
    // Placement ended: the lists are forgotten.
    void EndPlacement();
    void SelectType(const std::string& buildingType);
    // Every frame of placement: what the ghost reports.
    void SetLastGhostInfo(TowerGhostBuildInvalidReason reason, const std::string& buildingType);
    // Every half second of placement, and on every change of type.
    void RefreshPlacementBar();

    void HandleClickedConfirmBuildGhost();
    void HandleClickedGhostBuildingNext() { StepType(+1); }
    void HandleClickedGhostBuildingPrev() { StepType(-1); }

    std::optional<TowerBuildingGroupType> SelectedGroup() const { return buildModeLastSelectedBuildingGroup; }
    const std::vector<std::string>& CurrentList() const { return buildModeCurrentBuildingsList; }
    TowerGhostBuildInvalidReason LastGhostReason() const { return lastGhostBuildInvalidReason; }

  private:
    void CentreOnTheTowerIfOutside();
    void RebuildIcons();
    void RefreshIconLooks();
    void ScrollToType(const std::string& buildingType);
    void StepType(int direction);
    void ShowLockedRefusal(const std::string& buildingType);
    std::string UnlockPhrase(const std::string& buildingType) const;

    TowerMatchUiContext context;
    Actions actions;
    TowerUiElement& groups;
    TowerUiElement& placement;
    std::optional<TowerBuildingGroupType> buildModeLastSelectedBuildingGroup;
    std::vector<std::string> buildModeCurrentBuildingsList;
    TowerGhostBuildInvalidReason lastGhostBuildInvalidReason = TowerGhostBuildInvalidReason::OK_VALID;
    std::string lastGhostBuildAttemptBuildingType;
    float lastClickedBottomBarConfirmBuildGhostTime = -99.0f;
    bool bottomBarBuildIsShowingBuildingList = true;
};
