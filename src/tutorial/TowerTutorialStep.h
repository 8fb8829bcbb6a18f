#pragma once

#include <string_view>

#include "base/TowerEnum.h"
#include "base/TowerSharedEnums.h"
#include "text/TowerMessageBook.h"
#include "tutorial/TowerTutorialStepType.h"

// What a step does: start, show a panel, ask for a building or a new top floor, guide the player
// through the building panel, or finish.
TOWER_ENUM(TowerTutorialStepKind, START, OPENING_PANEL, PANEL, BUILD, EXPAND_TOP_FLOOR, TAP_OFFICE,
           OPEN_BUILDING_PANEL, UPGRADE_MODULE, CLOSE_UPGRADE_PROGRESS, FINISH);
// The button that closes a tutorial panel: Next on the welcome panel, OK on the others.
TOWER_ENUM(TowerTutorialPanelButton, OK, NEXT);

struct TowerTutorialStepKindMethods : TowerEnumMethods<TowerTutorialStepKind> {};
struct TowerTutorialPanelButtonMethods : TowerEnumMethods<TowerTutorialPanelButton> {};

// One of the message book's texts, in the player's language.
using TowerTutorialMessage = std::string (TowerMessageBook::*)() const;

// One step of the tutorial as data: its panel's texts and button, or the building it asks for with its
// build-menu group and target tile (floors counted from the ground floor).
struct TowerTutorialStep {
    TowerTutorialStepType type;
    TowerTutorialStepKind kind;
    TowerTutorialMessage title = nullptr;
    TowerTutorialMessage body = nullptr;
    TowerTutorialPanelButton button = TowerTutorialPanelButton::OK;
    std::string_view buildingCode = {};
    TowerBuildingGroupType buildGroup = TowerBuildingGroupType::BGROUP_NONE;
    int floorAboveGround = 0;
    int tileIndex = 0;

    static const TowerTutorialStep& Of(TowerTutorialStepType type);
    // The opening panel's bubble: the element text of this name.
    static constexpr std::string_view OPENING_BUBBLE_ELEMENT = "TextTutorialStartBubble";

    // A task panel (a step named "_TASK_") moves on as soon as it is closed; the others a second later.
    bool IsTaskPanel() const;
    bool IsElevatorStep() const { return buildGroup == TowerBuildingGroupType::BGROUP_ELEVATOR; }
};
