/*
 * Drives one elevator car second by second and checks which floor it targets, how far it moves,
 * who boards or leaves, and what happens when floors, people or the elevator itself go away. SetUp
 * builds the match and the shaft, then the helpers put the car and people into a chosen state,
 * Tick runs one simulated second, and the checks read the car, the queues and the people. Random
 * outcomes are predicted by copying the game's generator just before the tick and repeating the
 * draws in the order the simulation makes them, so an added or reordered draw breaks those
 * expectations. Floors are written relative to the ground floor index g, and the top served floor
 * is g+10.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

using S = TowerElevatorCarMovementState;
using Leg = TowerCharacterMovementStepDataShared;
// Shaft and people share this tile, so a person who gets out is expected at exactly this column.
constexpr int TILE = 5;
constexpr int ELEVATOR_FLOORS = 11;

// A tower with one regular elevator from the ground floor up ten floors, all finished, and its car
// standing idle at the ground floor. The tests drive the block's step themselves.
class ElevatorCarTest : public ::testing::Test {
  protected:
    // A fatal assertion here keeps the test body from running, so the helpers can dereference the
    // block and its first car without checking them again.
    void SetUp() override {
        m = &t.StartMatchWithFreeFloors(12);
        g = m->GroundFloorIndex();
        m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, TILE);
        // Adds eight small shafts, g+3 to g+10, above the regular piece placed at g. The later
        // check on the active top floor proves that the pieces joined into one block reaching
        // g+10.
        for (int f = g + 3; f < g + ELEVATOR_FLOORS; ++f) {
            m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL, f, TILE);
        }
        block = m->GetExistingElevatorBlockOnTile({g, TILE});
        ASSERT_NE(block, nullptr);
        t.AdvanceSeconds(1);
        ASSERT_EQ(block->Cars().size(), 1u);
        ASSERT_EQ(block->GetActiveTopFloorIndex(), g + ELEVATOR_FLOORS - 1);
        // Pins the speed to one floor per second, which the floor counts in most tests build on.
        // It is written after the second of play above, so that second cannot replace it.
        block->lastCachedTilesPerTick = 1;
    }

    TowerElevatorCarRaw& Car() { return *block->Cars().front(); }
    // The result is dereferenced unchecked, so the floor has to be one that has a shaft, g to g+10
    // in a fresh fixture.
    TowerBuildingBaseRaw& Shaft(int floor) { return *block->GetFloorShaftByFloorIndex(floor); }

    // Puts the idle car at a floor.
    void PlaceCar(int floor) {
        // All three floors are set together, so no trip left from an earlier step carries on.
        // Riders and queues are left untouched; a test that wants a moving car sets the target,
        // next stop and movement after this call.
        Car().currentFloorIndex = Car().majorTargetFloorIndex = Car().nextStopFloorIndex = floor;
        Car().currentMovement = S::STOPPED_FLOOR;
    }

    // A person on the queue of `floor` who wants to ride to `destination`.
    TowerCharacterRaw& Waiting(int floor, int destination) {
        // The position and the movement step are filled in before the person joins the queue,
        // because the step is what holds the destination that the car's choices depend on.
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        p.currentPos = {floor, TILE};
        p.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
        p.currentGoalTarget.InitializeWithGoalType(TowerCharacterObjectiveType::WORK_TWO_HOURS);
        p.currentGoalTarget.AddMovementStep(
            Leg::BuildMoveAndTakeVerticalTransportation(floor, TILE, Shaft(floor), destination));
        m->ExecuteCharEnterQueue(Shaft(floor), p);
        return p;
    }

    // A person already riding the car, boarded where the car stands.
    TowerCharacterRaw& Riding(int destination) {
        // Goes through the queue and then boards directly, without a tick. The per-second boarding
        // rate therefore plays no part and no random draw of a car second is used, so a dozen
        // riders can be aboard at once. The car's target stays where it was.
        TowerCharacterRaw& p = Waiting(Car().currentFloorIndex, destination);
        m->ExecuteCharEnterElevatorCar(Shaft(Car().currentFloorIndex), p, Car());
        return p;
    }

    // Whether the car draws an extra floor in its next second (its first draw while the speed is cached).
    bool NextSecondHasExtraStep() {
        // Drawing from a copy leaves the real generator where it is, so the coming tick makes the
        // same draw. Call this directly before Tick: anything that draws in between makes the
        // prediction wrong.
        TowerRandom copy = t.random;
        return copy.Range(0, 1000) < 100;
    }

    void Tick() { block->TickSimulation(); }

    // Runs seconds until the car stands stopped at `floor`, at most `limit`; the floors seen on the way.
    std::vector<int> RunUntilStoppedAt(int floor, int limit = 40) {
        // Ticks before it looks, so at least one second passes even if the car already stands at
        // the floor. Reaching the limit is not reported; callers that depend on the arrival check
        // the car's floor afterwards.
        std::vector<int> seen;
        for (int i = 0; i < limit; ++i) {
            Tick();
            seen.push_back(Car().currentFloorIndex);
            if (Car().currentFloorIndex == floor && Car().currentMovement == S::STOPPED_FLOOR) {
                break;
            }
        }
        return seen;
    }

    bool IsRiding(const TowerCharacterRaw& p) { return Car().HasCharInside(p); }
    bool IsWaiting(const TowerCharacterRaw& p, int floor) {
        const auto& q = Shaft(floor).charsOnQueue;
        return std::find(q.begin(), q.end(), &p) != q.end();
    }

    // The match and block pointers are borrowed from this game object and are not freed here. The
    // test framework builds a new fixture for each test, so nothing carries over between them.
    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    TowerBuildingElevatorBlockRaw* block = nullptr;
    int g = 0;
};

TEST_F(ElevatorCarTest, NewCarStandsStoppedAtTheBottomFloor) {
    EXPECT_EQ(Car().currentFloorIndex, g);
    EXPECT_EQ(Car().majorTargetFloorIndex, g);
    EXPECT_EQ(Car().currentMovement, S::STOPPED_FLOOR);
    EXPECT_EQ(Car().GetIndexOfThisCar(), 0);
    // A car cannot be built without a block.
    EXPECT_THROW(TowerElevatorCarRaw(nullptr, 0, *m), TowerError);
}

TEST_F(ElevatorCarTest, CarMovesItsFloorsPerSecondPlusARareExtraFloorAndCarriesItsPassengers) {
    for (int floorsPerSecond : {1, 2, 3}) {
        SCOPED_TRACE(floorsPerSecond);
        // Puts the car back at the ground floor for the next speed. The previous round ended with
        // its passenger out at g+10, so the car starts empty.
        PlaceCar(g);
        block->lastCachedTilesPerTick = floorsPerSecond;
        TowerCharacterRaw& p = Waiting(g, g + 10);
        // First second: boards at the first step, starts moving, and moves only on the remaining steps.
        int expected = g + floorsPerSecond - 1 + (NextSecondHasExtraStep() ? 1 : 0);
        Tick();
        ASSERT_TRUE(IsRiding(p));
        EXPECT_EQ(Car().currentFloorIndex, expected);
        while (expected < g + 10) {
            // The prediction is made before the tick that uses the draw. The cap matters on the
            // last leg: at 3 per second without extras the car goes g+2, g+5, g+8 and then g+10,
            // not g+11.
            expected = std::min(g + 10, expected + floorsPerSecond + (NextSecondHasExtraStep() ? 1 : 0));
            Tick();
            EXPECT_EQ(Car().currentFloorIndex, expected);
            EXPECT_EQ(p.currentPos.floorIndex, Car().currentFloorIndex) << "riders move with the car";
        }
        EXPECT_EQ(Car().currentMovement, S::STOPPED_FLOOR) << "stops at its target";
        // Arriving and getting out are separate: the car stops in one second and the passenger
        // leaves in the following one.
        Tick();
        EXPECT_FALSE(IsRiding(p));
        EXPECT_EQ(p.moveState, TowerCharacterMoveState::IDLE);
        EXPECT_EQ(p.currentPos, (TowerCoordsFloorTile{g + 10, TILE}));
        EXPECT_TRUE(block->BaseBuilding()->charsInsideNow.empty());
    }
}

TEST_F(ElevatorCarTest, ExtraFloorComesAboutOneSecondInTen) {
    block->lastCachedTilesPerTick = 1;
    int extra = 0;
    constexpr int SECONDS = 2000;
    for (int i = 0; i < SECONDS; ++i) {
        PlaceCar(g + 1);
        // Set after PlaceCar, which would otherwise leave the car stopped with nowhere to go. From
        // g+1 the normal move ends at g+2, so what lies beyond that is the extra floor, 0 or 1 per
        // round, and the target at g+9 is too far away to cut it short.
        Car().majorTargetFloorIndex = Car().nextStopFloorIndex = g + 9;
        Car().currentMovement = S::MOVING_UP;
        Tick();
        extra += Car().currentFloorIndex - (g + 2);
    }
    // Over 2000 rounds the tolerance accepts 150 to 250 extra floors, wide enough for ordinary
    // random spread around 200.
    EXPECT_NEAR(static_cast<double>(extra) / SECONDS, 0.1, 0.025);
}

TEST_F(ElevatorCarTest, BoardingStopsAtTheRateAndAtCapacity) {
    struct Case {
        int capacity;
        // The whole part is the number of people who may surely board in a second; the fractional
        // part is the chance of one more.
        float rate;
    };
    for (const Case c : {Case{20, 5.3f}, Case{4, 5.3f}, Case{20, 2.0f}, Case{20, 2.5f}}) {
        SCOPED_TRACE(testing::Message() << c.capacity << " places, rate " << c.rate);
        PlaceCar(g);
        block->maxPeopleInsideCar = c.capacity;
        block->maxPeopleEmbarkDisembarkPerSecond = c.rate;
        std::vector<TowerCharacterRaw*> people;
        for (int i = 0; i < 12; ++i) {
            people.push_back(&Waiting(g, g + 5));
        }
        // Draws: the extra floor, then one for every person tried when the whole part of the rate is used.
        TowerRandom copy = t.random;
        const bool extraStep = copy.Range(0, 1000) < 100;
        const int whole = static_cast<int>(c.rate);
        // The fraction becomes a threshold out of 1000: 5.3 gives 300, 2.5 gives 500, and 2.0
        // gives 0, where no draw is made.
        const int chance = static_cast<int>((c.rate - static_cast<float>(whole)) * 1000.0f);
        // With 4 places and rate 5.3 this is 4, so the car is full before the fraction counts.
        // With 20 places it is 5, and the draw below may make it 6.
        int expected = std::min(c.capacity, whole);
        if (expected < c.capacity && chance > 0) {
            // An extra floor means a second step in the same second, and so a second try at the
            // fraction. The short circuit matters: the second draw is taken only when the first
            // one failed, which keeps the copy in step with the simulation.
            const bool fraction =
                copy.Range(0, 1000) <= chance || (extraStep && copy.Range(0, 1000) <= chance);
            expected += fraction ? 1 : 0;
        }
        Tick();
        const int boarded = static_cast<int>(Car().CharsInsideCar().size());
        EXPECT_EQ(boarded, expected);
        EXPECT_LE(boarded, whole + 1);
        // Twelve people are more than any case can board, so the queue never runs dry and the rest
        // must still be in it. The block's caller count has to agree with the queue's length.
        EXPECT_EQ(static_cast<int>(Shaft(g).charsOnQueue.size()), 12 - boarded);
        EXPECT_EQ(block->GetCallersOnFloor(g), 12 - boarded);
        for (int i = 0; i < boarded; ++i) {
            EXPECT_TRUE(IsRiding(*people[static_cast<std::size_t>(i)])) << "the queue boards from its front";
        }
        // Removes boarded and waiting people alike, so the next case starts with an empty car and
        // an empty queue.
        for (TowerCharacterRaw* p : people) {
            m->DeleteCharacterDelayed(*p);
        }
        ASSERT_TRUE(Car().CharsInsideCar().empty());
    }
}

TEST_F(ElevatorCarTest, UnloadingAtTheDestinationKeepsTheRate) {
    block->maxPeopleInsideCar = 20;
    std::vector<TowerCharacterRaw*> riders;
    for (int i = 0; i < 12; ++i) {
        riders.push_back(&Riding(g + 4));
    }
    RunUntilStoppedAt(g + 4);
    ASSERT_EQ(Car().currentFloorIndex, g + 4);
    // Taken after the arrival, so the first measured second starts from the people who are really
    // still inside.
    std::size_t inside = Car().CharsInsideCar().size();
    int seconds = 0;
    while (!Car().CharsInsideCar().empty() && seconds < 10) {
        ++seconds;
        Tick();
        const std::size_t left = inside - Car().CharsInsideCar().size();
        EXPECT_LE(left, 6u) << "at most 5.3 per second";
        // Five must leave as long as five are inside; the minimum allows a smaller last group, as
        // in 5, 5 and 2 for twelve riders.
        EXPECT_GE(left, std::min<std::size_t>(inside, 5u));
        inside = Car().CharsInsideCar().size();
    }
    EXPECT_TRUE(Car().CharsInsideCar().empty());
    for (const TowerCharacterRaw* p : riders) {
        EXPECT_EQ(p->currentPos, (TowerCoordsFloorTile{g + 4, TILE}));
        EXPECT_EQ(p->moveState, TowerCharacterMoveState::IDLE);
    }
}

TEST_F(ElevatorCarTest, IdleCarTakesTheFarthestCallUnlessTheDrawPicksTheNearest) {
    Waiting(g + 3, g);
    Waiting(g + 9, g);
    int toFarthest = 0;
    constexpr int TRIALS = 3000;
    for (int i = 0; i < TRIALS; ++i) {
        // Starting from g again makes the rounds independent. The car covers at most two floors in
        // the tick, so it never reaches the caller at g+3 and both calls are still there for the
        // next round.
        PlaceCar(g);
        TowerRandom copy = t.random;
        copy.Range(0, 1000);  // the extra floor
        // The copy has to skip the extra floor's draw first, because the choice of the call is the
        // second draw of the second. Values from 0 to 350 pick the nearest call, which leaves a
        // share of about 0.649 for the farthest.
        const int expected = copy.Range(0, 1000) <= 350 ? g + 3 : g + 9;
        Tick();
        ASSERT_EQ(Car().majorTargetFloorIndex, expected);
        toFarthest += expected == g + 9 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(toFarthest) / TRIALS, 0.649, 0.03);
}

// With no calls and nobody aboard, the car does not return to the ground floor by itself.
TEST_F(ElevatorCarTest, IdleCarWithoutCallsStaysWhereItIs) {
    PlaceCar(g + 2);
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(Car().currentFloorIndex, g + 2);
    EXPECT_EQ(Car().currentMovement, S::STOPPED_FLOOR);
}

// The main target and the next stop are two different things here. The call at g+7 is the target,
// the person at g+5 adds a stop because they also go up, and the one at g+4 is passed because they
// go down.
TEST_F(ElevatorCarTest, CarGoingUpStopsShortOfItsTargetWherePeopleWaitToGoUp) {
    PlaceCar(g + 2);
    TowerCharacterRaw& rider = Riding(g + 9);
    TowerCharacterRaw& up = Waiting(g + 5, g + 8);
    TowerCharacterRaw& down = Waiting(g + 4, g + 1);
    TowerCharacterRaw& farther = Waiting(g + 7, g + 10);
    Car().majorTargetFloorIndex = g + 9;
    RunUntilStoppedAt(g + 5);
    ASSERT_EQ(Car().currentFloorIndex, g + 5);
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 7) << "the farthest call up; the stop here is the next stop";
    Tick();
    EXPECT_TRUE(IsRiding(up));
    EXPECT_TRUE(IsWaiting(down, g + 4)) << "passed by: wants the other way";
    // Destinations never make a stop: the car goes on to the farthest destination, then serves the
    // riders in boarding order.
    std::vector<const TowerCharacterRaw*> outOrder;
    for (int second = 0; second < 60 && outOrder.size() < 3; ++second) {
        Tick();
        for (const TowerCharacterRaw* p : {&rider, &up, &farther}) {
            if (!IsRiding(*p) && std::find(outOrder.begin(), outOrder.end(), p) == outOrder.end()) {
                outOrder.push_back(p);
            }
        }
    }
    EXPECT_EQ(outOrder, (std::vector<const TowerCharacterRaw*>{&farther, &rider, &up}));
    EXPECT_EQ(farther.currentPos.floorIndex, g + 10);
    EXPECT_EQ(rider.currentPos.floorIndex, g + 9);
    EXPECT_EQ(up.currentPos.floorIndex, g + 8);
}

// Calls come before the destinations of people already aboard. The rider's g+9 gives way to the
// call at g+5, then the person who boards there sets g+8, and g+9 is served last.
TEST_F(ElevatorCarTest, CallOnTheWayBecomesTheTargetAndItsRiderChoosesTheNext) {
    PlaceCar(g + 2);
    TowerCharacterRaw& rider = Riding(g + 9);
    TowerCharacterRaw& up = Waiting(g + 5, g + 8);
    Car().majorTargetFloorIndex = g + 9;
    Tick();
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 5) << "the farthest call up, short of the old target";
    RunUntilStoppedAt(g + 5);
    Tick();
    ASSERT_TRUE(IsRiding(up));
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 8);
    RunUntilStoppedAt(g + 8);
    Tick();
    EXPECT_FALSE(IsRiding(up));
    EXPECT_TRUE(IsRiding(rider));
    RunUntilStoppedAt(g + 9);
    Tick();
    EXPECT_FALSE(IsRiding(rider));
    EXPECT_EQ(rider.currentPos.floorIndex, g + 9);
}

// A caller who wants to go down can still be the farthest call above the car. The route is g+2, up
// to g+5, down to g+1 and up again to g+9, with the first rider aboard the whole way.
TEST_F(ElevatorCarTest, OnlyCallGoingDownBecomesTheTargetAndTurnsTheCar) {
    PlaceCar(g + 2);
    TowerCharacterRaw& rider = Riding(g + 9);
    Car().majorTargetFloorIndex = g + 9;
    TowerCharacterRaw& down = Waiting(g + 5, g + 1);
    Tick();
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 5) << "the farthest call upwards, whatever its direction";
    RunUntilStoppedAt(g + 5);
    Tick();
    ASSERT_TRUE(IsRiding(down));
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 1);
    RunUntilStoppedAt(g + 1);
    Tick();
    EXPECT_FALSE(IsRiding(down));
    EXPECT_EQ(down.currentPos.floorIndex, g + 1);
    EXPECT_TRUE(IsRiding(rider)) << "carried down along";
    RunUntilStoppedAt(g + 9);
    Tick();
    EXPECT_FALSE(IsRiding(rider));
    EXPECT_EQ(rider.currentPos.floorIndex, g + 9);
}

// A rider's destination makes no stop while a call lies beyond it. The route is g+1, past g+4 to
// g+7, on to g+9 with the new passenger, and then back down to g+4.
TEST_F(ElevatorCarTest, CarPassesAPassengersFloorToReachAFartherCallFirst) {
    PlaceCar(g + 1);
    TowerCharacterRaw& rider = Riding(g + 4);
    Car().majorTargetFloorIndex = g + 4;
    TowerCharacterRaw& far = Waiting(g + 7, g + 9);
    const std::vector<int> toFar = RunUntilStoppedAt(g + 7);
    ASSERT_EQ(Car().currentFloorIndex, g + 7);
    EXPECT_TRUE(IsRiding(rider)) << "no stop at its floor on the way up";
    Tick();
    ASSERT_TRUE(IsRiding(far));
    RunUntilStoppedAt(g + 9);
    Tick();
    EXPECT_FALSE(IsRiding(far));
    EXPECT_TRUE(IsRiding(rider));
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 4) << "then back to the first passenger's floor";
    RunUntilStoppedAt(g + 4);
    Tick();
    EXPECT_FALSE(IsRiding(rider));
    EXPECT_EQ(rider.currentPos.floorIndex, g + 4);
}

TEST_F(ElevatorCarTest, PersonGoingTheWrongWayWaitsWhileTheOneBehindBoards) {
    PlaceCar(g + 3);
    Riding(g + 9);
    // Riding leaves the target at the car's own floor, so it is set here to give the car its way
    // up before the two people queue.
    Car().majorTargetFloorIndex = g + 9;
    TowerCharacterRaw& wrongWay = Waiting(g + 3, g);
    TowerCharacterRaw& rightWay = Waiting(g + 3, g + 6);
    Tick();
    EXPECT_TRUE(IsWaiting(wrongWay, g + 3));
    EXPECT_TRUE(IsRiding(rightWay));
    EXPECT_EQ(block->GetCallersOnFloor(g + 3), 1);
}

TEST_F(ElevatorCarTest, UnservedDestinationSendsWaitingPeopleOffAndRidersOutAtTheNextStop) {
    PlaceCar(g);
    TowerCharacterRaw& rider = Riding(g + 5);
    TowerCharacterRaw& waiting = Waiting(g, g + 5);
    TowerCharacterRaw& other = Waiting(g + 2, g + 9);
    // Floor g+5 starts an upgrade: it is served no more.
    Shaft(g + 5).moduleBeingUpgradedTimeLeftSecs = 100.0f;
    block->OnFloorsStructureChanged();
    ASSERT_FALSE(block->IsFloorReachable(g + 5));
    Tick();
    EXPECT_FALSE(IsWaiting(waiting, g));
    EXPECT_EQ(waiting.moveState, TowerCharacterMoveState::IDLE);
    EXPECT_FALSE(waiting.currentGoalTarget.isInitialized) << "its target is dropped";
    EXPECT_FALSE(IsRiding(rider)) << "gets off where the car stands";
    EXPECT_EQ(rider.currentPos.floorIndex, g);
    // A floor out of service in the middle does not cut off those above it, so the person bound
    // for g+9 keeps their place.
    EXPECT_TRUE(IsWaiting(other, g + 2) || IsRiding(other));
}

TEST_F(ElevatorCarTest, CarIsKeptInsideTheActiveRange) {
    PlaceCar(g + 4);
    Car().majorTargetFloorIndex = g + 40;
    Tick();
    EXPECT_LE(Car().majorTargetFloorIndex, g + 10) << "brought back at the start of the second";
    EXPECT_LE(Car().currentFloorIndex, g + 10);

    // The top shaft starts an upgrade while the car stands there: the car comes down with the range.
    PlaceCar(g + 10);
    // Unlike an upgrade in the middle of the shaft, one at the top lowers the active range itself,
    // from g+10 to g+9. The next tick must move both the car and its target down.
    Shaft(g + 10).moduleBeingUpgradedTimeLeftSecs = 100.0f;
    block->OnFloorsStructureChanged();
    Tick();
    EXPECT_EQ(block->GetActiveTopFloorIndex(), g + 9);
    EXPECT_EQ(Car().currentFloorIndex, g + 9);
    EXPECT_EQ(Car().majorTargetFloorIndex, g + 9);
}

TEST_F(ElevatorCarTest, MovingCarClampedByAShrinkingRangeStopsWithItsRidersInside) {
    // A rider going to the top floor; the car is one floor short of it, moving up.
    PlaceCar(g + 9);
    TowerCharacterRaw& rider = Riding(g + 10);
    Car().majorTargetFloorIndex = Car().nextStopFloorIndex = g + 10;
    Car().currentMovement = S::MOVING_UP;
    // The top floor starts an upgrade: it is no longer served.
    Shaft(g + 10).moduleBeingUpgradedTimeLeftSecs = 100.0f;
    block->OnFloorsStructureChanged();
    // Three seconds give the car several chances to step up to g+10, with extra floors included.
    // The rider is checked as well, since riders are moved along with the car.
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_LE(Car().currentFloorIndex, g + 9) << "second " << i;
        EXPECT_LE(rider.currentPos.floorIndex, g + 9) << "second " << i;
    }
}

TEST_F(ElevatorCarTest, RemovedElevatorSetsDownEveryPassenger) {
    // Raised so that the sixty riders fit; they board directly and do not wait for the boarding
    // rate.
    block->maxPeopleInsideCar = 80;
    PlaceCar(g + 3);
    std::vector<TowerCharacterRaw*> riders;
    for (int i = 0; i < 60; ++i) {
        riders.push_back(&Riding(g + 8));
    }
    TowerCharacterRaw& waiting = Waiting(g + 6, g);
    ASSERT_TRUE(m->SellWholeElevator(*block));
    EXPECT_EQ(m->GetExistingElevatorBlockOnTile({g, TILE}), nullptr);
    // Floors go before the block, and the car follows what is left of its range down to the last one.
    const int setDownFloor = riders.front()->currentPos.floorIndex;
    EXPECT_GE(setDownFloor, g);
    EXPECT_LE(setDownFloor, g + 10);
    for (const TowerCharacterRaw* p : riders) {
        EXPECT_EQ(p->moveState, TowerCharacterMoveState::IDLE) << "more than 50 riders all get out";
        EXPECT_EQ(p->currentPos, (TowerCoordsFloorTile{setDownFloor, TILE}));
        EXPECT_EQ(p->GetInsideOfBuilding(), nullptr);
    }
    EXPECT_EQ(waiting.moveState, TowerCharacterMoveState::IDLE) << "sent off the sold floor's queue";
    EXPECT_EQ(waiting.GetLastBuildingOnQueue(), nullptr);
}

TEST_F(ElevatorCarTest, DeletedPersonLeavesTheQueueAndTheCar) {
    PlaceCar(g + 1);
    TowerCharacterRaw& rider = Riding(g + 6);
    TowerCharacterRaw& waiting = Waiting(g + 4, g + 6);
    ASSERT_EQ(block->GetCallersOnFloor(g + 4), 1);
    // Deleting has to undo both kinds of membership, the place in the queue with its caller count
    // and the place in the car. The person objects can still be read afterwards, as the deleted
    // flag below shows.
    m->DeleteCharacterDelayed(waiting);
    m->DeleteCharacterDelayed(rider);
    EXPECT_TRUE(m->Presentation().hasCharDeleted);
    EXPECT_TRUE(Shaft(g + 4).charsOnQueue.empty());
    EXPECT_EQ(block->GetCallersOnFloor(g + 4), 0);
    EXPECT_TRUE(Car().CharsInsideCar().empty());
    EXPECT_TRUE(block->BaseBuilding()->charsInsideNow.empty());
    EXPECT_TRUE(rider.isCharDeleted);
    EXPECT_EQ(block->GetFarthestCallingFloorIndex(g), -1) << "nobody calls any more";
}

// The answers are worked out while the table is filled, with no tick in between, so they all see
// the same three queues. A query that finds no call returns -1.
TEST_F(ElevatorCarTest, CallQueriesAnswerFromTheQueues) {
    Waiting(g + 2, g + 7);  // up
    Waiting(g + 6, g + 1);  // down
    Waiting(g + 8, g + 9);  // up
    struct Case {
        const char* what;
        int answer;
        int expected;
    };
    // Nearest searches include the start floor and farthest ones leave it out. In the nearest
    // search the last flag keeps only people going the searched way: from g+3 upwards the answer
    // changes from g+6 to g+8. It does not filter like that in the farthest search, where g+2 is
    // the answer downwards although that person goes up. In the ties, g+5 is three floors from
    // both g+2 and g+8, and g+4 is two from both g+2 and g+6.
    const Case cases[] = {
        {"nearest up, includes the start floor",
         block->GetNearestCallingFloorIndexOnDirection(g + 2, true, false), g + 2},
        {"nearest up", block->GetNearestCallingFloorIndexOnDirection(g + 3, true, false), g + 6},
        {"nearest up going up", block->GetNearestCallingFloorIndexOnDirection(g + 3, true, true), g + 8},
        {"nearest down going down", block->GetNearestCallingFloorIndexOnDirection(g + 9, false, true), g + 6},
        {"nearest down from the top", block->GetNearestCallingFloorIndexOnDirection(g + 10, false, false),
         g + 8},
        {"nearest below the range", block->GetNearestCallingFloorIndexOnDirection(g - 1, true, false), -1},
        {"nearest down, none", block->GetNearestCallingFloorIndexOnDirection(g + 1, false, false), -1},
        {"farthest up", block->GetFarthestCallingFloorIndexOnDirection(g, true, false), g + 8},
        {"farthest up excludes the start floor",
         block->GetFarthestCallingFloorIndexOnDirection(g + 8, true, false), -1},
        {"farthest down", block->GetFarthestCallingFloorIndexOnDirection(g + 10, false, true), g + 2},
        {"nearest overall", block->GetNearestCallingFloorIndex(g + 5), g + 6},
        {"farthest overall", block->GetFarthestCallingFloorIndex(g + 4), g + 8},
        {"farthest overall, tie keeps the lower floor", block->GetFarthestCallingFloorIndex(g + 5), g + 2},
        {"nearest overall, tie keeps the lower floor", block->GetNearestCallingFloorIndex(g + 4), g + 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer, c.expected) << c.what;
    }
}

TEST_F(ElevatorCarTest, PlayersTapIsAnsweredOnceWithinASecond) {
    Waiting(g + 8, g);
    block->SetClickedToCallElevator(g + 4);
    // The tap overrides the real call even though g+8 is farther away. Asking is not free of
    // effects: this query uses the tap up, and the same question then gets the real call.
    EXPECT_EQ(block->GetFarthestCallingFloorIndex(g), g + 4);
    EXPECT_EQ(block->GetFarthestCallingFloorIndex(g), g + 8) << "the tap is used up";
    block->SetClickedToCallElevator(g + 4);
    // The tap's age is measured in real time, so moving only the real clock is enough to make it
    // expire.
    t.clock.AdvanceRealOnly(1.5);
    EXPECT_EQ(block->GetNearestCallingFloorIndex(g), g + 8) << "too old";
}

TEST_F(ElevatorCarTest, CallerCountsFollowTheQueues) {
    TowerCharacterRaw& a = Waiting(g + 3, g);
    TowerCharacterRaw& b = Waiting(g + 3, g + 9);
    EXPECT_EQ(block->GetCallersOnFloor(g + 3), 2);
    m->ExecuteCharExitQueue(Shaft(g + 3), a);
    EXPECT_EQ(block->GetCallersOnFloor(g + 3), 1);
    // Leaving a queue twice is an error and not a silent no-op, which keeps the caller count from
    // falling below the queue's real length.
    EXPECT_THROW(m->ExecuteCharExitQueue(Shaft(g + 3), a), TowerError);
    PlaceCar(g + 3);
    m->ExecuteCharEnterElevatorCar(Shaft(g + 3), b, Car());
    EXPECT_EQ(block->GetCallersOnFloor(g + 3), 0);
    EXPECT_THROW(m->ExecuteCharEnterElevatorCar(Shaft(g + 3), b, Car()), TowerError);
    // The car guards its own list too: it refuses a person who is already inside, and refuses to
    // remove one who is not.
    EXPECT_THROW(Car().OnCharacterEnteredCar(b), TowerError);
    EXPECT_THROW(Car().RemoveCharFromCar(a), TowerError);
}

// A deleted car has to fail loudly when it is stepped again, not carry on without a place in the
// elevator.
TEST_F(ElevatorCarTest, DeletedCarRefusesToTick) {
    Car().DeleteCarAndEjectPeople();
    EXPECT_THROW(Car().TickSimulationSecond(), TowerError);
}

}  // namespace
