/*
 * Turns one building record into its saved line and back. The writer sets the order of the values
 * by the order of its calls, and the reader takes them by index, so both must change together,
 * along with the field names and the field count. A line of one or two fields gives no record,
 * while a longer line that does not fit raises an error before a record is returned.
 */
#include "data/TowerSaveDataBuildingRaw.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveDataLineWriter.h"

std::string TowerSaveDataBuildingRaw::GetSaveString() const {
    std::string buffer;
    buffer.reserve(TowerConstants::SAVE_RECORD_LINE_TEXT_CAPACITY);
    AppendSaveString(buffer);
    return buffer;
}

void TowerSaveDataBuildingRaw::AppendSaveString(std::string& buffer) const {
    // Tested before the first append, so this failure leaves the caller's buffer as it was. The
    // reader applies the same limit.
    if (moduleLevelIndexArray.size() > static_cast<std::size_t>(TowerConstants::MAX_MODULES_PER_BUILDING)) {
        throw TowerError("SAVE cannot write more module levels than slots: moduleLevelIndexArray");
    }
    TowerSaveDataLineWriter line(buffer);
    line.Int(matchId);
    line.Int(buildingId);
    line.Code(buildingTypeCode, "buildingTypeCode");
    line.Int(buildingCreationHourIndex);
    line.Coords(positionCoords);
    line.IntList(moduleLevelIndexArray);
    line.Int(moduleBeingUpgradedIndex);
    line.Int(moduleBeingUpgradedTimeLeftSecs);
    line.Int(baseConstructionTimeLeftSecs);
    line.Int(elevatorBlockId);
    line.IntList(charsInsideNowIds);
    // This twelfth value and the two ';' of EndLine bring the line to 14 separators, which split
    // into the 15 fields the reader asks for. The reader does not look at its text.
    line.Code(UNUSED_LAST_VALUE, "unused");
    line.EndLine();
}

std::optional<TowerSaveDataBuildingRaw> TowerSaveDataBuildingRaw::BuildBuildingFromSaveString(
    std::string_view line) {
    const TowerSaveDataFields fields(line, SECTION_NAME, FIELD_NAMES);
    const int count = fields.Count();
    // An empty line splits into one empty field, so it ends here as no record, not as an error.
    if (count < 3) {
        return std::nullopt;
    }
    if (count != NUM_TEXT_FIELDS) {
        fields.FailFormat();
    }
    TowerSaveDataBuildingRaw building;
    building.matchId = fields.Int(0);
    building.buildingId = fields.Int(1);
    building.buildingTypeCode = fields.Code(2);
    building.buildingCreationHourIndex = fields.Int(3);
    building.positionCoords = fields.Coords(4);
    building.moduleLevelIndexArray = fields.IntList(5);
    // The building keeps a fixed array of module slots: more levels would write past it.
    if (building.moduleLevelIndexArray.size() >
        static_cast<std::size_t>(TowerConstants::MAX_MODULES_PER_BUILDING)) {
        fields.FailValue(5, "a list of at most " + std::to_string(TowerConstants::MAX_MODULES_PER_BUILDING) +
                                " module levels");
    }
    building.moduleBeingUpgradedIndex = fields.Int(6);
    building.moduleBeingUpgradedTimeLeftSecs = fields.Int(7);
    building.baseConstructionTimeLeftSecs = fields.Int(8);
    building.elevatorBlockId = fields.Int(9);
    building.charsInsideNowIds = fields.IntList(10);
    return building;
}
