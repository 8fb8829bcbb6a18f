#pragma once

#include <optional>
#include <string>

#include "base/TowerSharedEnums.h"

// What the player may do on the match screen while the tutorial runs; outside it, everything.
struct TowerTutorialPermissions {
    bool isTutorialRunning = false;
    // Other building-group buttons only sound an error (BGROUP_NONE: every group may be chosen).
    TowerBuildingGroupType onlyBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    // Entering placement selects this type (empty: the list's first, as always).
    std::string placementBuildingType;
    // The ghost's next and previous buttons only sound an error, and the icon row stays collapsed.
    bool isGhostTypeLocked = false;
    bool isBuildingListCollapsed = false;
    // An elevator placed in another tile column only sounds an error.
    std::optional<int> elevatorTileIndex;
    // The add-floor buttons.
    bool isTopFloorButtonAllowed = true;
    bool isBottomFloorButtonAllowed = true;
    // The back key closes the tutorial's panels; double taps on buildings are counted.
    bool isBackKeyClosingTutorialPanels = true;
    bool areDoubleTapsCounted = true;
    bool isBannerAllowed = true;
    bool isQuestIconShown = true;
};
