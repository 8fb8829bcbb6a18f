#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerCoordsFloorTile.h"

// The saved line of one building.
//
// Text form (12 values, 15 fields): matchId; buildingId; buildingTypeCode; buildingCreationHourIndex;
// positionCoords ("floor,tile"); moduleLevelIndexArray (levels joined by ','); moduleBeingUpgradedIndex;
// moduleBeingUpgradedTimeLeftSecs; baseConstructionTimeLeftSecs; elevatorBlockId (0 for none);
// charsInsideNowIds (ids joined by ','); "NA";;;
// The building code is kept as text: whether a template exists for it is for the match loader to check.
class TowerSaveDataBuildingRaw {
  public:
    static constexpr int NUM_TEXT_FIELDS = 15;
    static constexpr std::string_view SECTION_NAME = "BUILDINGS";
    static constexpr std::string_view FIELD_NAMES[] = {"matchId",
                                                       "buildingId",
                                                       "buildingTypeCode",
                                                       "buildingCreationHourIndex",
                                                       "positionCoords",
                                                       "moduleLevelIndexArray",
                                                       "moduleBeingUpgradedIndex",
                                                       "moduleBeingUpgradedTimeLeftSecs",
                                                       "baseConstructionTimeLeftSecs",
                                                       "elevatorBlockId",
                                                       "charsInsideNowIds",
                                                       "unused"};
    static constexpr std::string_view UNUSED_LAST_VALUE = "NA";

    int matchId = 0;
    int buildingId = 0;
    std::string buildingTypeCode;
    int buildingCreationHourIndex = 0;
    TowerCoordsFloorTile positionCoords;
    // One level index per module slot; never more than MAX_MODULES_PER_BUILDING entries.
    std::vector<int> moduleLevelIndexArray;
    int moduleBeingUpgradedIndex = 0;
    int moduleBeingUpgradedTimeLeftSecs = 0;
    int baseConstructionTimeLeftSecs = 0;
    int elevatorBlockId = 0;
    std::vector<int> charsInsideNowIds;

    // Raises TowerError for a value the reader would refuse (a code holding a separator, more module
    // levels than a building has slots).
    std::string GetSaveString() const;
    void AppendSaveString(std::string& buffer) const;

    // Nothing for a line of fewer than 3 fields. Raises TowerError with
    // "BUILDINGS Unknown format, fields: {0}" for another count than 15, a value that is not one the
    // field holds or more module levels than a building has slots, and with
    // "TowerCoordsFloorTile - BuildFromString unknown pos: {0}" for bad coordinates.
    static std::optional<TowerSaveDataBuildingRaw> BuildBuildingFromSaveString(std::string_view line);

    bool operator==(const TowerSaveDataBuildingRaw&) const = default;
};
