#pragma once

#include <string>

#include "core/TowerToastActionType.h"

// One toast: its text, its colour, and what its button does, naming its object by id or index so
// that a building sold while the toast shows is looked up (and found gone) when the button acts.
struct TowerToast {
    std::string text;
    bool isError = false;
    TowerToastActionType actionType = TowerToastActionType::NO_ACTION;
    int refBuildingId = 0;
    // The building type an error toast is about (empty: none).
    std::string buildingTemplateType;
    int refFloorIndex = -1;
    // The tower slot a TOWER_UNLOCKED toast names.
    std::string towerSlot;
    // Closes as soon as the player acts again.
    bool isAutoClosable = false;

    bool HasActionButton() const { return actionType != TowerToastActionType::NO_ACTION; }

    static TowerToast Basic(std::string text, bool isError);
    static TowerToast BuildingMentioned(std::string text, int buildingId);
    static TowerToast FloorMentioned(std::string text, int floorIndex);
    static TowerToast QuestAvailable(std::string text);
    static TowerToast TowerUnlocked(std::string text, std::string towerSlot);
};
