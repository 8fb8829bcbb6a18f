#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/TowerCharacterStateType.h"
#include "base/TowerCharacterType.h"
#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"

// The saved line of one person inside the tower.
//
// Text form (12 values, 15 fields): matchId; characterId; character type name; people source name;
// major state name; currentPos ("floor,tile"); two empty values; allocatedParkingSpotId;
// enteredTowerAtTime; timeSpentOnCurrentBuilding; currentGoalTimeStarted;;;
// The three names are the text's charTypeString, sourceTypeString and currentMajorStateString; the
// record holds the members they name, so a record that was read holds only known ones.
class TowerSaveDataCharacterRaw {
  public:
    static constexpr int NUM_TEXT_FIELDS = 15;
    static constexpr std::string_view SECTION_NAME = "CHARS";
    static constexpr std::string_view FIELD_NAMES[] = {"matchId",
                                                       "characterId",
                                                       "charTypeString",
                                                       "sourceTypeString",
                                                       "currentMajorStateString",
                                                       "currentPos",
                                                       "unused",
                                                       "unused",
                                                       "allocatedParkingSpotId",
                                                       "enteredTowerAtTime",
                                                       "timeSpentOnCurrentBuilding",
                                                       "currentGoalTimeStarted"};

    int matchId = 0;
    int characterId = 0;
    TowerCharacterType charType = TowerCharacterType::REGULAR_VISITOR;
    TowerPeopleSourceType sourceType = TowerPeopleSourceType::FOOT;
    TowerCharacterStateType currentMajorState = TowerCharacterStateType::NOT_ENTERED_YET;
    TowerCoordsFloorTile currentPos;
    int allocatedParkingSpotId = 0;
    int enteredTowerAtTime = 0;
    int timeSpentOnCurrentBuilding = 0;
    int currentGoalTimeStarted = 0;

    std::string GetSaveString() const;
    void AppendSaveString(std::string& buffer) const;

    // Nothing for a line of fewer than 3 fields. Raises TowerError with
    // "CHARS Unknown format, fields: {0}" for another count than 15 or a value that is not one the field
    // holds, "Unknown elem string: {0}" for an unknown name and
    // "TowerCoordsFloorTile - BuildFromString unknown pos: {0}" for bad coordinates.
    static std::optional<TowerSaveDataCharacterRaw> BuildCharacterFromSaveString(std::string_view line);

    bool operator==(const TowerSaveDataCharacterRaw&) const = default;
};
