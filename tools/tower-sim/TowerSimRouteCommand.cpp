// The simulator's route command: the legs the vertical pathfinder chooses between two floors, and
// the tower's floors that no chain of transports reaches from the ground floor.

#include <string>

#include "TowerSimSession.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerPathfindingManager.h"

namespace {

// Builds the printed sentence for one leg and fills entry, the same leg's JSON object, as a side
// effect; the caller needs both. The three building keys exist only when the leg enters a
// building, so a reader of the JSON must expect them to be absent. A full sentence reads "floor 3:
// walk to tile 12, take CODE 45 (elevator 2) to floor 7".
std::string DescribeLeg(const TowerCharacterMovementStepDataShared& leg, nlohmann::ordered_json& entry) {
    entry["movementType"] = TowerCharacterMovementStepTypeMethods::GetStringOfType(leg.movementType);
    entry["baseFloorIndex"] = leg.baseFloorIndex;
    entry["moveToTile"] = leg.moveToTile;
    entry["verticalMoveToFloorIndex"] = leg.verticalMoveToFloorIndex;
    std::string text =
        "floor " + std::to_string(leg.baseFloorIndex) + ": walk to tile " + std::to_string(leg.moveToTile);
    if (const TowerBuildingBaseRaw* b = leg.buildingToEnterRaw) {
        entry["buildingId"] = b->buildingId;
        entry["buildingType"] = b->TypeCode();
        const auto vertical = b->GetVerticalTransportationType();
        entry["verticalType"] =
            vertical ? TowerVerticalTransportationTypeMethods::GetStringOfType(*vertical) : "";
        text += ", take " + b->TypeCode() + " " + std::to_string(b->buildingId);
        // An id of zero or less adds nothing. The block id goes into the text only; the JSON entry
        // does not carry it.
        if (b->ElevatorBlockId() > 0) {
            text += " (elevator " + std::to_string(b->ElevatorBlockId()) + ")";
        }
    }
    // A negative target means the leg names no floor to move to. The text leaves it out, while the
    // JSON keeps the raw number.
    if (leg.verticalMoveToFloorIndex >= 0) {
        text += " to floor " + std::to_string(leg.verticalMoveToFloorIndex);
    }
    return text;
}

}  // namespace

TowerSimResult TowerSimSession::Route(const TowerSimCommand& command) {
    TowerSimResult result;
    // On a null match, RequireMatch has already put the refusal into result, so it is returned as
    // it is.
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const long long from = command.IntArg(0);
    const long long to = command.IntArg(1);
    const int totalFloors = match->GetTowerDef().totalFloors;
    // Both ends are checked while still long long, so the casts to int further down cannot cut off
    // a huge argument. With 100 total floors, 0 to 99 pass and 100 is refused.
    for (const long long f : {from, to}) {
        if (f < 0 || f >= totalFloors) {
            return Refuse("floor " + std::to_string(f) + " is outside the tower (floors 0 to " +
                          std::to_string(totalFloors - 1) + ")");
        }
    }
    // A floor may lie inside the tower and still not be built. Both unlocked bounds are themselves
    // built floors, so the comparisons let them through.
    for (const long long f : {from, to}) {
        if (f < match->unlockedFloorIndexMin || f > match->unlockedFloorIndexMax) {
            return Refuse("floor " + std::to_string(f) + " is not built (the built floors are " +
                          std::to_string(match->unlockedFloorIndexMin) + " to " +
                          std::to_string(match->unlockedFloorIndexMax) + ")");
        }
    }
    if (from == to) {
        return Refuse("FROM and TO are the same floor; a route changes floors");
    }
    TowerPathfindingManager& paths = match->VerticalPathfinding();
    // Asked as the game's people ask: a regular person, no transport ignored.
    const auto legs = paths.BuildPathFromToFloors(TowerElevatorUserPersonType::REGULAR_PERSON,
                                                  static_cast<int>(from), static_cast<int>(to), nullptr);
    const std::string heading = "route " + command.args[0] + " -> " + command.args[1];
    // This reference points into result.json, and ordered_json keeps its members in a vector.
    // Adding another key may move them, so legsJson must not be used once "result" is added below.
    auto& legsJson = result.json["legs"];
    legsJson = nlohmann::ordered_json::array();
    if (legs && !legs->empty()) {
        result.lines.push_back(heading + ": " + std::to_string(legs->size()) + " leg(s)");
        int number = 0;
        for (const auto& leg : *legs) {
            nlohmann::ordered_json entry;
            // DescribeLeg fills entry while this line is being built, so entry may be pushed to
            // the JSON only after it.
            result.lines.push_back("  " + std::to_string(++number) + ". " + DescribeLeg(*leg, entry));
            legsJson.push_back(entry);
        }
        // A stairs-only trip stops after a few floors; the person plans the rest from there.
        if (legs->back()->verticalMoveToFloorIndex != to) {
            result.lines.push_back("  (ends on floor " +
                                   std::to_string(legs->back()->verticalMoveToFloorIndex) +
                                   "; the rest is planned from there)");
        }
    } else {
        result.lines.push_back(heading + ": no way (" +
                               std::string(legs ? "a floor is unreachable or the search gave up"
                                                : "no transport leads on from a floor on the way") +
                               ")");
    }
    // Three outcomes are kept apart: "none" when the search returned no list, "empty" when the
    // list has no legs, and "path" otherwise. Only the last one has entries under "legs".
    result.json["result"] = !legs ? "none" : legs->empty() ? "empty" : "path";
    auto& unreachableJson = result.json["unreachableFloors"];
    unreachableJson = nlohmann::ordered_json::array();
    std::string unreachable;
    // Every built floor is asked, whatever route was requested and whether or not one was found.
    for (int f = match->unlockedFloorIndexMin; f <= match->unlockedFloorIndexMax; ++f) {
        if (!paths.IsFloorReachable(f)) {
            unreachableJson.push_back(f);
            unreachable += (unreachable.empty() ? "" : ", ") + std::to_string(f);
        }
    }
    result.lines.push_back("unreachable floors: " +
                           (unreachable.empty() ? std::string("none") : unreachable));
    return result;
}
