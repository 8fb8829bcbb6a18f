// The simulator's elevator commands and the elevator part of the dump.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerElevatorCarRaw.h"

namespace {

TowerBuildingElevatorBlockRaw* RequireBlock(TowerCurrentMatch& match, long long id, TowerSimResult& result,
                                            TowerSimResult (*refuse)(const std::string&)) {
    TowerBuildingElevatorBlockRaw* block =
        id > 0 && id <= INT32_MAX ? match.GetElevatorBlockById(static_cast<int>(id)) : nullptr;
    if (block == nullptr || block->isDeleted) {
        result = refuse("there is no elevator " + std::to_string(id));
        return nullptr;
    }
    return block;
}

}  // namespace

TowerBuildingElevatorBlockRaw* TowerSimSession::RequireCommandBlock(const TowerSimCommand& command,
                                                                    TowerSimResult& result) {
    TowerCurrentMatch* match = RequireMatch(result);
    return match != nullptr ? RequireBlock(*match, command.IntArg(0), result, &TowerSimSession::Refuse)
                            : nullptr;
}

TowerSimResult TowerSimSession::Extend(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const bool isUp = command.args[1] == "up";
    const TowerBuildingBaseRaw* end =
        isUp ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false);
    if (end == nullptr) {
        return Refuse("elevator " + command.args[0] + " has no floors");
    }
    if (match->IsPendingSimulationBlockingCommands()) {
        return Refuse("the tower is catching up on missed time; building waits until it has");
    }
    const TowerCoordsFloorTile at{end->positionCoords.floorIndex + (isUp ? 1 : -1),
                                  end->positionCoords.tileIndex};
    const std::string code(block->GetShaftBuildingCode());
    const TowerCanBuildBuildingData check = match->CheckIfCanBuildBuilding(code, at);
    if (!check.IsBuildable()) {
        return RefusePlacement(*match, check, code, at);
    }
    const double price = match->GetConstructionPriceNewBuildingAtLocation(code, at);
    const float seconds = match->GetConstructionTimeNewBuildingAtLocation(code, at);
    if (!match->TryPlaceBuilding(code, at)) {
        return Refuse("the game refused the new floor");
    }
    result.lines.push_back("elevator " + command.args[0] + " extended " + command.args[1] + " to floor " +
                           std::to_string(at.floorIndex) + ": price " + TowerSimNumberText(price) + ", " +
                           TowerSimNumberText(seconds) + " s");
    result.json["floorIndex"] = at.floorIndex;
    result.json["price"] = price;
    result.json["seconds"] = seconds;
    return result;
}

TowerSimResult TowerSimSession::SellFloor(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const bool isTop = command.args[1] == "top";
    TowerBuildingBaseRaw* shaft = isTop ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false);
    if (shaft == nullptr) {
        return Refuse("elevator " + command.args[0] + " has no floors");
    }
    if (const auto refusal = match->GetElevatorFloorSaleRefusal(*shaft)) {
        return Refuse(*refusal);
    }
    const int floor = shaft->positionCoords.floorIndex;
    const double before = match->currentMoney;
    if (!match->SellElevatorFloor(*shaft, false)) {
        return Refuse("the game refused to sell the floor");
    }
    const double paid = match->currentMoney - before;
    result.lines.push_back("elevator " + command.args[0] + " floor " + std::to_string(floor) + " sold for " +
                           TowerSimNumberText(paid));
    result.json["floorIndex"] = floor;
    result.json["price"] = paid;
    return result;
}

TowerSimResult TowerSimSession::SellElevator(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    if (const auto refusal = match->GetWholeElevatorSaleRefusal(*block)) {
        return Refuse(*refusal);
    }
    const double shown = match->GetWholeElevatorSellPrice(*block);
    const double before = match->currentMoney;
    match->SellWholeElevator(*block);
    const double paid = match->currentMoney - before;
    result.lines.push_back("elevator " + command.args[0] + " sold for " + TowerSimNumberText(paid) +
                           " (shown " + TowerSimNumberText(shown) + ")");
    result.json["price"] = paid;
    return result;
}

void TowerSimSession::DumpElevatorBlocks(TowerCurrentMatch& m, TowerSimResult& result) {
    auto& blocks = result.json["match"]["elevatorBlocks"];
    blocks = nlohmann::ordered_json::array();
    for (TowerBuildingElevatorBlockRaw* block : m.BuildingsCache().AllElevatorBlocks()) {
        const TowerBuildingBaseRaw* base = block->BaseBuilding();
        nlohmann::ordered_json entry;
        entry["elevatorBlockId"] = block->elevatorBlockId;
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
        result.lines.push_back(
            "  elevator " + std::to_string(block->elevatorBlockId) + " " +
            entry["buildingType"].get<std::string>() + " at tile " + std::to_string(block->elevatorTilePos) +
            ": " + std::to_string(block->GetCountOfFloors()) + " floors, serves " +
            entry["servedFloors"].dump() + ", " + std::to_string(block->Cars().size()) + " car(s)");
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
            result.lines.push_back("    car " + std::to_string(car->carIndex) + ": floor " +
                                   std::to_string(car->currentFloorIndex) + ", " + movement + ", target " +
                                   std::to_string(car->majorTargetFloorIndex) + ", " +
                                   std::to_string(car->CharsInsideCar().size()) + " passenger(s)");
        }
    }
}
