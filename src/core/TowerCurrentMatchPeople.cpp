// The match's operations that move a person into and out of queues, buildings and elevator cars,
// keeping the person, the building and the car in agreement.

#include <algorithm>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerError.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"

namespace {

bool Holds(const std::vector<TowerCharacterRaw*>& list, const TowerCharacterRaw& person) {
    return std::find(list.begin(), list.end(), &person) != list.end();
}

void Remove(std::vector<TowerCharacterRaw*>& list, const TowerCharacterRaw& person) {
    list.erase(std::remove(list.begin(), list.end(), &person), list.end());
}

std::string Id(const TowerCharacterRaw& person) {
    return std::to_string(person.characterId);
}

}  // namespace

TowerCharacterRaw& TowerCurrentMatch::AddNewCharacterInsideTower(TowerPeopleSourceType sourceType) {
    allCharsInsideTowerList.push_back(
        TowerCharacterRaw::GenerateNewChar(IncrementAndGetCharacterId(), sourceType,
                                           simulationInfo.currentHourOfDay, *this));
    isPendingCreateWorldChars = true;
    return *allCharsInsideTowerList.back();
}

void TowerCurrentMatch::ExecuteCharEnterQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& c) {
    if (c.moveState == TowerCharacterMoveState::INSIDE_BUILDING || Holds(building.charsInsideNow, c)) {
        throw TowerError("ExecuteCharEnterQueue ERROR char already inside??");
    }
    if (Holds(building.charsOnQueue, c)) {
        throw TowerError("ExecuteCharEnterQueue ERROR char[" + Id(c) + "] already on queue??");
    }
    TowerBuildingElevatorBlockRaw* block =
        building.Template().IsElevatorShaft() ? GetElevatorBlockById(building.ElevatorBlockId()) : nullptr;
    const int queued = static_cast<int>(building.charsOnQueue.size());
    ITowerDebugLog& log = towerGame.Platform().log;
    if (block != nullptr && queued >= block->GetMaxCharsOnQueuePerFloor()) {
        log.Log("(NonExcep) ExecuteCharEnterQueue ERROR elevator queue already full");
        towerGame.ReportError("REPORT_CHAR_ENTER_ELEV_QUEUE_BUT_WAS_FULL");
    } else if (block == nullptr && queued >= building.Template().baseMaxCharsOnQueue) {
        log.Log("(NonExcep) ExecuteCharEnterQueue ERROR non-elev queue already full");
        if constexpr (!TOWER_IS_DEVELOPMENT_BUILD) {
            towerGame.ReportError("REPORT_CHAR_ENTER_NONELEV_QUEUE_BUT_WAS_FULL");
        }
    }
    if (building.Deleted()) {
        throw TowerError("ExecuteCharEnterQueue ERROR building was deleted!!");
    }
    if (building.IsBuildingOrUpgradingModule()) {
        throw TowerError("ExecuteCharEnterQueue ERROR building was under construction!!");
    }
    // The person's own check first, so a refused call changes nothing.
    c.OnEnteredQueue(building);
    building.InvalidateCanCharacterJoinQueue();
    building.charsOnQueue.push_back(&c);
    if (block != nullptr) {
        block->OnShaftQueueJoined(building.positionCoords.floorIndex);
    }
}

void TowerCurrentMatch::ExecuteCharExitQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& c) {
    if (!Holds(building.charsOnQueue, c)) {
        throw TowerError("ExecuteCharExitQueue ERROR char is NOT on queue");
    }
    building.InvalidateCanCharacterJoinQueue();
    Remove(building.charsOnQueue, c);
    if (building.Template().IsElevatorShaft()) {
        if (TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(building.ElevatorBlockId())) {
            block->OnShaftQueueLeft(building.positionCoords.floorIndex);
        }
    }
    c.OnExitedQueue();
}

void TowerCurrentMatch::ExecuteCharExitBuilding(TowerBuildingBaseRaw& building, TowerCharacterRaw& c) {
    if (!Holds(building.charsInsideNow, c)) {
        throw TowerError("ExecuteCharExitBuilding ERROR char is NOT inside building");
    }
    if (building.ElevatorBlockId() > 0) {
        throw TowerError("ExecuteCharExitBuilding ERROR trying to EXIT ELEVATOR using wrong method!!");
    }
    Remove(building.charsInsideNow, c);
    c.OnExitedBuilding();
}

void TowerCurrentMatch::ExecuteCharEnterElevatorCar(TowerBuildingBaseRaw& shaft, TowerCharacterRaw& c,
                                                    TowerElevatorCarRaw& car) {
    if (shaft.charsOnQueue.empty()) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR queue empty");
    }
    TowerBuildingElevatorBlockRaw& block = car.ElevatorBlock();
    TowerBuildingBaseRaw* base = block.BaseBuilding();
    if (base == nullptr || shaft.ElevatorBlockId() != block.elevatorBlockId) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR shaft is not of this car's elevator");
    }
    if (Holds(base->charsInsideNow, c)) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR char[" + Id(c) + "] already inside??");
    }
    if (!Holds(shaft.charsOnQueue, c)) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR char[" + Id(c) +
                         "] not in QUEUE and tried to enter building!!");
    }
    shaft.InvalidateCanCharacterJoinQueue();
    base->charsInsideNow.push_back(&c);
    Remove(shaft.charsOnQueue, c);
    block.OnShaftQueueLeft(shaft.positionCoords.floorIndex);
    c.OnEnteredBuilding(*base, false);
    car.OnCharacterEnteredCar(c);
}

void TowerCurrentMatch::ExecuteCharExitElevatorCar(TowerBuildingElevatorBlockRaw& block,
                                                   TowerElevatorCarRaw& car, TowerCharacterRaw& c,
                                                   int disembarkAtFloorIndex) {
    if (!car.HasCharInside(c)) {
        throw TowerError("ExecuteCharExitElevatorCar ERROR char[" + Id(c) + "] not in car??");
    }
    if (c.moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        throw TowerError("ExecuteCharExitElevatorCar ERROR char[" + Id(c) + "] not INSIDE_BUILDING!! Is: " +
                         TowerCharacterMoveStateMethods::GetStringOfType(c.moveState));
    }
    // The base building may already be gone while a removed elevator sets its riders down.
    if (TowerBuildingBaseRaw* base = block.BaseBuilding()) {
        Remove(base->charsInsideNow, c);
    }
    car.RemoveCharFromCar(c);
    c.currentPos = TowerCoordsFloorTile{disembarkAtFloorIndex, block.elevatorTilePos};
    c.OnExitedBuilding();
}

void TowerCurrentMatch::DeleteCharacterDelayed(TowerCharacterRaw& c) {
    hasCharDeleted = true;
    c.ResetCurrentGoalTarget();
    c.isCharDeleted = true;
    if (c.moveState == TowerCharacterMoveState::ON_QUEUE) {
        if (TowerBuildingBaseRaw* queue = c.GetLastBuildingOnQueue();
            queue && Holds(queue->charsOnQueue, c)) {
            ExecuteCharExitQueue(*queue, c);
        } else {
            c.OnExitedQueue();
        }
    }
    if (c.moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        return;
    }
    TowerBuildingBaseRaw* inside = c.GetInsideOfBuilding();
    TowerBuildingElevatorBlockRaw* block = inside ? GetElevatorBlockById(inside->ElevatorBlockId()) : nullptr;
    if (block != nullptr) {
        for (const auto& car : block->Cars()) {
            if (car->HasCharInside(c)) {
                ExecuteCharExitElevatorCar(*block, *car, c, car->currentFloorIndex);
                return;
            }
        }
        Remove(inside->charsInsideNow, c);
        c.OnExitedBuilding();
    } else if (inside != nullptr && Holds(inside->charsInsideNow, c)) {
        ExecuteCharExitBuilding(*inside, c);
    } else {
        c.OnExitedBuilding();
    }
}
