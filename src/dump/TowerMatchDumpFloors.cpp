// The floors and buildings of the dump.

#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "dump/TowerDumpNumberText.h"
#include "dump/TowerMatchDump.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

// Goes through all buildings on each call. AddFloors calls it once per listed floor, so the work
// grows with floors times buildings.
int CountTilePiecesOnFloor(TowerCurrentMatch& m, int floorIndex) {
    int pieces = 0;
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        pieces += b->Template().IsTilePiece() && b->positionCoords.floorIndex == floorIndex ? 1 : 0;
    }
    return pieces;
}

}  // namespace

void TowerMatchDump::AddFloors(TowerCurrentMatch& m, TowerDumpText& result) {
    auto& match = result.json["match"];
    match["unlockedFloorIndexMin"] = m.unlockedFloorIndexMin;
    match["unlockedFloorIndexMax"] = m.unlockedFloorIndexMax;
    match["lastUsedBuildingId"] = m.lastUsedBuildingId;
    // Taken after the plain keys are written: ordered_json keeps an object's members in a vector,
    // so adding another key to match could move this array and leave the reference dangling.
    auto& floors = match["floors"];
    floors = nlohmann::ordered_json::array();
    // The text form lists the floors and counts the tile pieces that fill every empty tile.
    const std::string ground = " (ground " + std::to_string(m.GroundFloorIndex()) + ")";
    if (m.GetTotalUnlockedFloors() == 0) {
        result.lines.push_back("floors: none built" + ground);
    } else {
        result.lines.push_back("floors: " + std::to_string(m.GetTotalUnlockedFloors()) + " built, " +
                               std::to_string(m.unlockedFloorIndexMin) + " to " +
                               std::to_string(m.unlockedFloorIndexMax) + ground);
    }
    // Both ends are included: 2 to 5 visits four floors. An index without a floor is skipped, so
    // the list can be shorter than the range.
    for (int f = m.unlockedFloorIndexMin; f <= m.unlockedFloorIndexMax; ++f) {
        const TowerFloorRaw* floor = m.GetFloor(f);
        if (floor == nullptr) {
            continue;
        }
        nlohmann::ordered_json entry;
        entry["floorIndex"] = f;
        entry["isUnderConstruction"] = floor->IsUnderConstruction();
        // The floor's remaining time is that of the building on tile 0 of the lowest layer. The
        // pointer is used directly, so a floor under construction must have a building there;
        // other floors report 0.
        const float timeLeft = floor->IsUnderConstruction()
                                   ? floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 0)
                                         ->baseConstructionTimeLeftSecs
                                   : 0.0f;
        entry["constructionTimeLeft"] = timeLeft;
        entry["verticalTransportations"] = floor->GetVerticalTransportations().size();
        floors.push_back(entry);
        std::string line = "  floor " + std::to_string(f);
        if (floor->IsUnderConstruction()) {
            // The float overload prints the shortest digits for a float, so 0.1f reads "0.1". The
            // JSON stores it widened to double and shows 0.10000000149011612, so the two forms can
            // differ in digits.
            line += ": under construction, " + TowerDumpNumberText(timeLeft) + " s left";
        }
        // A floor being built reads "floor 3: under construction, 12.5 s left [4 tile pieces]"; a
        // finished one has just the number and the bracket.
        result.lines.push_back(line + " [" + std::to_string(CountTilePiecesOnFloor(m, f)) + " tile pieces]");
    }
}

// The JSON lists each building in the cache, tile pieces and deleted ones included, with the
// deleted state as a flag. An empty cache gives [] in the JSON and no lines.
void TowerMatchDump::AddBuildings(TowerCurrentMatch& m, TowerDumpText& result) {
    auto& buildings = result.json["match"]["buildings"];
    buildings = nlohmann::ordered_json::array();
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().AllBuildings()) {
        nlohmann::ordered_json entry;
        entry["buildingId"] = b->buildingId;
        entry["buildingType"] = b->TypeCode();
        entry["positionCoords"] = b->positionCoords.GetSaveString();
        entry["buildingCreationHourIndex"] = b->buildingCreationHourIndex;
        entry["moduleLevelIndexArray"] = b->moduleLevelIndexArray;
        entry["moduleBeingUpgradedIndex"] = b->moduleBeingUpgradedIndex;
        entry["moduleBeingUpgradedTimeLeftSecs"] = b->moduleBeingUpgradedTimeLeftSecs;
        entry["baseConstructionTimeLeftSecs"] = b->baseConstructionTimeLeftSecs;
        entry["elevatorBlockId"] = b->ElevatorBlockId();
        entry["isDeleted"] = b->Deleted();
        entry["peopleInside"] = b->charsInsideNow.size();
        entry["peopleOnQueue"] = b->charsOnQueue.size();
        entry["totalRevenueEarned"] = b->totalRevenueEarned;
        // Stored before the tile piece test below, since the continue there would otherwise drop
        // those pieces from the JSON too.
        buildings.push_back(entry);
        // The text form leaves out the tile pieces, which the floors count.
        if (b->Template().IsTilePiece()) {
            continue;
        }
        // Module levels are printed by dumping the stored JSON array, so levels 1, 0 and 2 appear
        // as [1,0,2].
        result.lines.push_back(
            "  building " + std::to_string(b->buildingId) + " " + b->TypeCode() + " at " +
            b->positionCoords.GetSaveString() + ", construction left " +
            TowerDumpNumberText(b->baseConstructionTimeLeftSecs) + " s, modules " +
            entry["moduleLevelIndexArray"].dump() + ", " + std::to_string(b->charsInsideNow.size()) +
            " inside, " + std::to_string(b->charsOnQueue.size()) + " queuing, earned " +
            TowerDumpNumberText(b->totalRevenueEarned) + (b->Deleted() ? ", deleted" : ""));
    }
}
