/*
 * Builds toasts ready to be shown. The other factories start from Basic with the error flag off,
 * then set the action type and the reference that action needs, leaving the remaining fields at
 * their defaults; the quest toast needs no reference.
 */
#include "core/TowerToast.h"

#include <utility>

TowerToast TowerToast::Basic(std::string text, bool isError) {
    TowerToast toast;
    // The text is taken by value and moved, so a caller that passes a temporary pays for no copy.
    toast.text = std::move(text);
    toast.isError = isError;
    return toast;
}

TowerToast TowerToast::BuildingMentioned(std::string text, int buildingId) {
    TowerToast toast = Basic(std::move(text), false);
    toast.actionType = TowerToastActionType::GO_TO_BUILDING_MENTIONED;
    toast.refBuildingId = buildingId;
    return toast;
}

TowerToast TowerToast::FloorMentioned(std::string text, int floorIndex) {
    TowerToast toast = Basic(std::move(text), false);
    toast.actionType = TowerToastActionType::GO_TO_FLOOR_MENTIONED;
    toast.refFloorIndex = floorIndex;
    return toast;
}

TowerToast TowerToast::QuestAvailable(std::string text) {
    TowerToast toast = Basic(std::move(text), false);
    toast.actionType = TowerToastActionType::NEW_QUEST_AVAILABLE;
    return toast;
}

TowerToast TowerToast::TowerUnlocked(std::string text, std::string towerSlot) {
    TowerToast toast = Basic(std::move(text), false);
    toast.actionType = TowerToastActionType::TOWER_UNLOCKED;
    toast.towerSlot = std::move(towerSlot);
    return toast;
}
