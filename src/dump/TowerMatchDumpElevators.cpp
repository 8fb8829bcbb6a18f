// The elevators of the dump, with their cars.

#include <string>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "dump/TowerMatchDump.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerElevatorCarRaw.h"

// Adds an entry and a line for each block, followed by its cars, so the text keeps cars under
// their elevator. "cars" holds their number and "carList" the cars themselves.
void TowerMatchDump::AddElevatorBlocks(TowerCurrentMatch& m, TowerDumpText& result) {
    auto& blocks = result.json["match"]["elevatorBlocks"];
    // Set to an empty array first, so a match without elevators shows [] rather than null.
    blocks = nlohmann::ordered_json::array();
    for (TowerBuildingElevatorBlockRaw* block : m.BuildingsCache().AllElevatorBlocks()) {
        const TowerBuildingBaseRaw* base = block->BaseBuilding();
        nlohmann::ordered_json entry;
        entry["elevatorBlockId"] = block->elevatorBlockId;
        // A block without a base building gets an empty type, which keeps the string read for the
        // text line below valid.
        entry["buildingType"] = base ? base->TypeCode() : std::string();
        entry["baseBuildingId"] = block->baseBuildingId;
        entry["elevatorTilePos"] = block->elevatorTilePos;
        entry["floors"] = block->GetCountOfFloors();
        entry["fullyBuiltFloors"] = block->GetCountOfFullyBuiltFloors();
        entry["servedFloors"] = block->GetServedFloors();
        entry["cars"] = block->Cars().size();
        entry["maxPeopleInsideCar"] = block->maxPeopleInsideCar;
        entry["maxCharsOnQueuePerFloor"] = block->GetMaxCharsOnQueuePerFloor();
        blocks.push_back(entry);
        // The type and served floors are taken from the entry just filled, so both forms show the
        // same values.
        result.lines.push_back(
            "  elevator " + std::to_string(block->elevatorBlockId) + " " +
            entry["buildingType"].get<std::string>() + " at tile " + std::to_string(block->elevatorTilePos) +
            ": " + std::to_string(block->GetCountOfFloors()) + " floors, serves " +
            entry["servedFloors"].dump() + ", " + std::to_string(block->Cars().size()) + " car(s)");
        // push_back stored a copy, so the car list goes into the stored element; adding it to
        // entry would be lost. The reference holds because blocks does not grow again until the
        // next elevator.
        auto& cars = blocks.back()["carList"];
        cars = nlohmann::ordered_json::array();
        for (const auto& car : block->Cars()) {
            const std::string& movement =
                TowerElevatorCarMovementStateMethods::GetStringOfType(car->currentMovement);
            nlohmann::ordered_json carEntry;
            carEntry["carIndex"] = car->carIndex;
            carEntry["currentFloorIndex"] = car->currentFloorIndex;
            carEntry["currentMovement"] = movement;
            carEntry["majorTargetFloorIndex"] = car->majorTargetFloorIndex;
            carEntry["nextStopFloorIndex"] = car->nextStopFloorIndex;
            carEntry["passengers"] = car->CharsInsideCar().size();
            cars.push_back(carEntry);
            // Car 0 on floor 3 heading for 7 with two people reads "car 0: floor 3, ", its
            // movement, then ", target 7, 2 passenger(s)".
            result.lines.push_back("    car " + std::to_string(car->carIndex) + ": floor " +
                                   std::to_string(car->currentFloorIndex) + ", " + movement + ", target " +
                                   std::to_string(car->majorTargetFloorIndex) + ", " +
                                   std::to_string(car->CharsInsideCar().size()) + " passenger(s)");
        }
    }
}
