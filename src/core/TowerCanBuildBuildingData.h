#pragma once

#include <optional>
#include <string>

#include "core/TowerCanConstructElevatorOnTile.h"
#include "core/TowerGhostBuildInvalidReason.h"

// The answer to "may this building type stand at this tile": one flag per independent check (true
// means the check passes), built anew for each question.
struct TowerCanBuildBuildingData {
    std::string buildingCode;
    bool isLocationValidInsideTower = false;
    bool isLocationValidDueToNotOverlappingBuilding = false;
    bool isLocationValidDueToTutorial = false;
    bool isLocationValidDueToFloorNotUnderConstruction = false;
    bool isLocationValidForLocationRestriction = false;
    bool isLocationValidDueToLobby = false;
    bool isCountOfBuildingsValid = false;
    bool hasEnoughMoney = false;
    bool isBuildingUnlocked = false;
    // Only for elevator types: the elevator rule's answer.
    std::optional<TowerCanConstructElevatorOnTile> elevCanConstruct;
    bool isLocationValidNotTooCloseToAnotherBillboard = false;
    bool isLocationValidDueToRampNotConnected = false;

    bool IsBuildable() const;
    // The first failing check by the ghost's priority, or OK_VALID; never OK_VALID when not buildable.
    TowerGhostBuildInvalidReason GetGhostBuildInvalidReason() const;
};
