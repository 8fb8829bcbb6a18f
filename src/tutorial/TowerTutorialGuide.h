#pragma once

#include <optional>
#include <string>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "base/TowerUIMatchScreenMode.h"
#include "tutorial/TowerTutorialScreenState.h"
#include "tutorial/TowerTutorialStep.h"

// Where the tutorial's hand points: nowhere, at a screen element, or at a tile of the tower.
TOWER_ENUM(TowerTutorialPointerKind, NONE, UI_ELEMENT, WORLD_TILE);

struct TowerTutorialPointerKindMethods : TowerEnumMethods<TowerTutorialPointerKind> {};

// What the tutorial asks of the match screen now, rebuilt every tutorial second; the screen reads it
// every frame. The panel and the hand are states to show. The requests (a mode, a group to select, a
// ghost type, a building panel to open) are for the screen to carry out once per revision: a new
// revision comes with every tutorial second.
struct TowerTutorialGuide {
    int revision = 0;
    TowerTutorialStepType step = TowerTutorialStepType::STEP_0_NOT_INITIALIZED;

    // The panel to show: the tutorial panel with its texts (in the player's language, the title in upper
    // case) and button, or the opening panel with its bubble's text as the title.
    TowerTutorialShownPanel panel = TowerTutorialShownPanel::NONE;
    std::string panelTitle;
    std::string panelBody;
    TowerTutorialPanelButton panelButton = TowerTutorialPanelButton::OK;

    TowerTutorialPointerKind pointer = TowerTutorialPointerKind::NONE;
    std::string pointedElement;
    TowerCoordsFloorTile pointedTile = TowerCoordsFloorTile::NULL_COORDS;
    // The pointed tile's centre in world units.
    float pointedWorldX = 0.0f;
    float pointedWorldY = 0.0f;
    // The building on this tile blinks green (the null coordinates: none).
    TowerCoordsFloorTile blinkTile = TowerCoordsFloorTile::NULL_COORDS;

    std::optional<TowerUIMatchScreenMode> requestedScreenMode;
    // Select this build-menu group and enter placement (BGROUP_NONE: nothing asked).
    TowerBuildingGroupType requestedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    std::string requestedGhostType;
    // Open this building's panel as a double tap on it would (0: none).
    int requestedOpenBuildingPanelId = 0;

    // What the step waits for, in words, for logs and the simulator.
    std::string waitsFor;

    void HideHand() {
        pointer = TowerTutorialPointerKind::NONE;
        pointedElement.clear();
        pointedTile = TowerCoordsFloorTile::NULL_COORDS;
        blinkTile = TowerCoordsFloorTile::NULL_COORDS;
    }
    void PointAtElement(std::string_view element) {
        HideHand();
        pointer = TowerTutorialPointerKind::UI_ELEMENT;
        pointedElement = std::string(element);
    }
    void PointAtTile(TowerCoordsFloorTile tile);
};
