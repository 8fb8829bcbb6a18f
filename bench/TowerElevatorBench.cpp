// What one elevator second costs when every floor it serves has a busy queue: the car's scheduler
// with its call queries, boarding and alighting; and the call queries alone.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterMovementStepDataShared.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerTestGame.h"

namespace {

constexpr int TILE = 5;
constexpr int ELEVATOR_FLOORS = 11;
constexpr int WAITING_PER_FLOOR = 10;
constexpr int PEOPLE = ELEVATOR_FLOORS * WAITING_PER_FLOOR * 2;

// An elevator over eleven floors of a fixture tower, a large car, and enough people to keep ten
// waiting on every floor, half going up and half going down where they can.
class BusyElevator {
  public:
    BusyElevator() : match(game.StartMatchWithFreeFloors(12)) {
        ground = match.GroundFloorIndex();
        match.AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, ground, TILE);
        for (int f = ground + 3; f < ground + ELEVATOR_FLOORS; ++f) {
            match.AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL, f, TILE);
        }
        block = match.GetExistingElevatorBlockOnTile({ground, TILE});
        game.AdvanceSeconds(1);
        if (block == nullptr || block->Cars().empty()) {
            throw TowerError("the benchmark elevator has no car");
        }
        // Room for the queues, so joining them stays the ordinary case.
        block->maxPeopleInsideCar = 2 * WAITING_PER_FLOOR;
        for (int i = 0; i < PEOPLE; ++i) {
            people.push_back(&match.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT));
        }
        TopUpQueues();
    }

    // Sends people who are free again back onto the queues until every floor has its share.
    void TopUpQueues() {
        std::size_t next = 0;
        for (int f = ground; f < ground + ELEVATOR_FLOORS; ++f) {
            TowerBuildingBaseRaw& shaft = *block->GetFloorShaftByFloorIndex(f);
            for (int k = static_cast<int>(shaft.charsOnQueue.size()); k < WAITING_PER_FLOOR; ++k) {
                while (next < people.size() && people[next]->moveState != TowerCharacterMoveState::IDLE) {
                    ++next;
                }
                if (next == people.size()) {
                    return;
                }
                TowerCharacterRaw& p = *people[next++];
                const int top = ground + ELEVATOR_FLOORS - 1;
                const int destination = (k % 2 == 0 && f < top) || f == ground ? top : ground;
                p.currentPos = {f, TILE};
                p.currentGoalTarget.InitializeWithGoalType(TowerCharacterObjectiveType::WORK_TWO_HOURS);
                p.currentGoalTarget.AddMovementStep(
                    TowerCharacterMovementStepDataShared::BuildMoveAndTakeVerticalTransportation(
                        f, TILE, shaft, destination));
                match.ExecuteCharEnterQueue(shaft, p);
            }
        }
    }

    TowerTestGame game;
    TowerCurrentMatch& match;
    TowerBuildingElevatorBlockRaw* block = nullptr;
    std::vector<TowerCharacterRaw*> people;
    int ground = 0;
};

void BM_ElevatorTickWithBusyQueues(benchmark::State& state) {
    BusyElevator tower;
    for (auto _ : state) {
        state.PauseTiming();
        tower.TopUpQueues();
        state.ResumeTiming();
        tower.block->TickSimulation();
        benchmark::DoNotOptimize(tower.block->Cars().front()->currentFloorIndex);
    }
}
BENCHMARK(BM_ElevatorTickWithBusyQueues);

void BM_ElevatorCallQueriesWithBusyQueues(benchmark::State& state) {
    BusyElevator tower;
    const int g = tower.ground;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tower.block->GetNearestCallingFloorIndexOnDirection(g + 1, true, true));
        benchmark::DoNotOptimize(tower.block->GetNearestCallingFloorIndexOnDirection(g + 9, false, true));
        benchmark::DoNotOptimize(tower.block->GetFarthestCallingFloorIndexOnDirection(g, true, false));
        benchmark::DoNotOptimize(tower.block->GetFarthestCallingFloorIndex(g + 5));
    }
}
BENCHMARK(BM_ElevatorCallQueriesWithBusyQueues);

}  // namespace
