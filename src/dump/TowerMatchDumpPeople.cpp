// The people of the dump.

#include <string>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "dump/TowerMatchDump.h"
#include "dump/TowerPeopleText.h"
#include "model/TowerCharacterRaw.h"

// Rebuilds the people list in one pass, giving each person still present a JSON entry and a text
// line.
void TowerMatchDump::AddPeople(TowerCurrentMatch& m, TowerDumpText& result) {
    // The reference points into result.json, so nothing may be added elsewhere in that tree while
    // the loop still uses it.
    auto& people = result.json["match"]["people"];
    // Assigned before the loop so that a tower with nobody inside gives an empty array, not null.
    people = nlohmann::ordered_json::array();
    result.lines.push_back("people: " + std::to_string(TowerCountPeopleInside(m)) + " inside, " +
                           std::to_string(m.VisitorFlow().CountPeopleWaitingToEnter()) + " waiting to enter");
    for (const auto& c : m.allCharsInsideTowerList) {
        if (c->isCharDeleted) {
            continue;
        }
        const auto objective = c->GetCurrentObjectiveType();
        const std::string objectiveText =
            objective ? TowerCharacterObjectiveTypeMethods::GetStringOfType(*objective) : "-";
        const TowerCharacterTarget& target = c->currentGoalTarget;
        std::string targetText = target.isFinalTargetSet ? TowerPositionText(target.finalTargetCoords) : "-";
        // Building id 0 counts as no building, so only the tile is printed. Floor 3, tile 5 and
        // building 12 give "3,5 (building 12)".
        if (target.isFinalTargetSet && target.finalTargetBuildingId != 0) {
            targetText += " (building " + std::to_string(target.finalTargetBuildingId) + ")";
        }
        // The new element starts as null and becomes an object at the first key set on it.
        auto& entry = people.emplace_back();
        entry["id"] = c->characterId;
        entry["type"] = TowerCharacterTypeMethods::GetStringOfType(c->charType);
        entry["source"] = TowerPeopleSourceTypeMethods::GetStringOfType(c->sourceType);
        entry["state"] = TowerCharacterStateTypeMethods::GetStringOfType(c->currentMajorState);
        entry["moveState"] = TowerCharacterMoveStateMethods::GetStringOfType(c->moveState);
        entry["position"] = TowerPositionText(c->currentPos);
        entry["objective"] = objectiveText;
        entry["target"] = targetText;
        // The names are read back from the entry, so the line and the JSON cannot disagree.
        result.lines.push_back(
            "  person " + std::to_string(c->characterId) + " " + entry["type"].get<std::string>() + " " +
            entry["source"].get<std::string>() + " " + entry["state"].get<std::string>() + " " +
            entry["moveState"].get<std::string>() + " at " + entry["position"].get<std::string>() +
            ", objective " + objectiveText + ", target " + targetText);
    }
}
