/*
 * Turns one character record into its saved line and back. The type, source and state are
 * enumeration members in memory and names in the text, so renaming one in its methods class
 * changes what saved lines must hold. The writer's call order and the reader's indexes describe
 * the same layout and must change together.
 */
#include "data/TowerSaveDataCharacterRaw.h"

#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveDataLineWriter.h"

std::string TowerSaveDataCharacterRaw::GetSaveString() const {
    std::string buffer;
    buffer.reserve(TowerConstants::SAVE_RECORD_LINE_TEXT_CAPACITY);
    AppendSaveString(buffer);
    return buffer;
}

void TowerSaveDataCharacterRaw::AppendSaveString(std::string& buffer) const {
    TowerSaveDataLineWriter line(buffer);
    line.Int(matchId);
    line.Int(characterId);
    line.Code(TowerCharacterTypeMethods::GetStringOfType(charType), "charTypeString");
    line.Code(TowerPeopleSourceTypeMethods::GetStringOfType(sourceType), "sourceTypeString");
    line.Code(TowerCharacterStateTypeMethods::GetStringOfType(currentMajorState), "currentMajorStateString");
    line.Coords(currentPos);
    // The two empty values hold indexes 6 and 7, so that the parking spot stays at index 8, where
    // the reader takes it. Without them the line would have 13 fields and be refused.
    line.Empty();
    line.Empty();
    line.Int(allocatedParkingSpotId);
    line.Int(enteredTowerAtTime);
    line.Int(timeSpentOnCurrentBuilding);
    line.Int(currentGoalTimeStarted);
    line.EndLine();
}

std::optional<TowerSaveDataCharacterRaw> TowerSaveDataCharacterRaw::BuildCharacterFromSaveString(
    std::string_view line) {
    const TowerSaveDataFields fields(line, SECTION_NAME, FIELD_NAMES);
    const int count = fields.Count();
    // "1;2" has two fields and gives nothing; "1;2;3" has three and goes on to the format error
    // below.
    if (count < 3) {
        return std::nullopt;
    }
    if (count != NUM_TEXT_FIELDS) {
        fields.FailFormat();
    }
    TowerSaveDataCharacterRaw character;
    character.matchId = fields.Int(0);
    character.characterId = fields.Int(1);
    // The conversion from name to member happens here, so an unknown name stops the load before a
    // record exists.
    character.charType = fields.Enum<TowerCharacterTypeMethods>(2);
    character.sourceType = fields.Enum<TowerPeopleSourceTypeMethods>(3);
    character.currentMajorState = fields.Enum<TowerCharacterStateTypeMethods>(4);
    character.currentPos = fields.Coords(5);
    character.allocatedParkingSpotId = fields.Int(8);
    character.enteredTowerAtTime = fields.Int(9);
    character.timeSpentOnCurrentBuilding = fields.Int(10);
    character.currentGoalTimeStarted = fields.Int(11);
    return character;
}
