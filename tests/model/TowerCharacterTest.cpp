/*
 * Runs simulated people through their life in a tower: choosing an objective, searching for a
 * building, walking, queuing, riding, resting, leaving and being deleted. The tests share one
 * fixture that starts a match without arrivals, places free buildings and puts people inside
 * directly. Some then advance the whole game second by second; others tick one person or call the
 * match's operations by hand, so that nothing else moves in between. Random choices are checked by
 * copying the game's generator before a step and replaying the draws on the copy. People entered
 * by hand must join a building's queue before they can go inside.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "model/TowerPathfindingManager.h"
#include "support/TowerOutcomeCounts.h"
#include "support/TowerTestGame.h"

namespace {

using O = TowerCharacterObjectiveType;
using St = TowerCharacterStateType;
using Mv = TowerCharacterMoveState;
constexpr std::string_view OFFICE = "BUILD_OFFICE_SMALL";
constexpr std::string_view CAFE = "BUILD_CAFE_MEDIUM";
constexpr std::string_view HOTEL = "BUILD_HOTEL_SMALL";
constexpr std::string_view SHOP = "BUILD_SHOP_SMALL";

// A tower of twelve floors above the ground and one basement, nobody arriving on their own: each
// test brings its own people.
class PeopleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The match belongs to the test game and is kept here as a plain pointer. Floors are
        // written relative to the ground index read from it below, so g - 1 is the basement, where
        // the parking spots go, and g + 9 is the ninth floor up.
        m = &t.StartMatchWithFreeFloors(12, 1);
        m->VisitorFlow().isVisitorArrivalEnabled = false;
        m->VisitorFlow().pendingReleaseInitialCharsCount = 0;
        g = m->GroundFloorIndex();
    }

    TowerBuildingBaseRaw& Place(std::string_view code, int floor, int tile) {
        m->AddInitialFreeBuilding(code, floor, tile);
        // Adding a building hands nothing back, so it is looked up again on the layer its code
        // belongs to; asking another layer at the same tile could miss it. The checks are EXPECT
        // because GoogleTest's ASSERT macros return without a value and cannot stand in a function
        // that returns a reference.
        TowerBuildingBaseRaw* b =
            m->GetBuildingByCoords({floor, tile}, false, m->GetLayerForBuildingCode(code), false);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(b->TypeCode(), code);
        return *b;
    }

    // Somebody already inside the tower, standing on a floor, with plenty of time left.
    TowerCharacterRaw& Visitor(int floor, int tile,
                               TowerPeopleSourceType source = TowerPeopleSourceType::FOOT) {
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(source);
        // Position and state are written directly, which skips the whole entering phase. The exit
        // time lies 100,000 seconds ahead, far beyond the longest run here, so a person leaves on
        // time only in tests that overwrite it.
        p.currentPos = {floor, tile};
        p.currentMajorState = St::INSIDE_TOWER;
        p.enteredTowerAtTime = Now();
        p.willStartExitingTowerAtTime = Now() + 100'000;
        return p;
    }

    int Now() const { return m->SimulationInfo().totalSecondsPlayed; }

    // Gives the person the objective and starts it, keeping the finish check quiet so that a long
    // trip is not paused on the way.
    void StartPursuing(TowerCharacterRaw& p, O objective) {
        p.SetCurrentGoalByType(objective);
        p.TickCharacterState();
        // Written after the tick, so the tick cannot overwrite it. With a start in the future the
        // elapsed time is negative: at second 50 the goal counts as started at 100,050, and no
        // time limit on it can be reached.
        p.currentGoalTarget.currentGoalTimeStarted = Now() + 100'000;
    }

    // Seconds of the whole game, one frame each, until the condition holds; false after `limit`.
    bool RunUntil(const std::function<bool()>& condition, int limit) {
        // The condition is asked before a second is played, so one that already holds costs no
        // time. With a limit of 5 it is asked at most six times over five seconds, the last time
        // after the loop. Some callers rely on this rhythm and record what they see inside the
        // condition.
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            t.AdvanceSeconds(1);
        }
        return condition();
    }

    int OutcomeCount(O objective, bool found) const { return CountRecordedOutcomes(*m, objective, found); }

    // GoogleTest builds a new fixture for each test, so no people, buildings or random state carry
    // over. The pointer below stays null until SetUp has started the match, and is usable as long
    // as this object lives.
    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    int g = 0;
};

// --- Objectives by hour ---

struct HourWeights {
    int hour;
    // WORK, COFFEE, LUNCH_OR_DINNER, SHOPPING, HAPPY_HOUR_BAR, HOTEL_SLEEP, THEATRE, from the hour table:
    // 900 for work; otherwise the base weight times 1 (best time), 0.5 (acceptable) or 0 (closed).
    std::array<int, 7> weights;
};

class ObjectiveChoiceTest : public PeopleTest, public ::testing::WithParamInterface<HourWeights> {};

TEST_P(ObjectiveChoiceTest, DrawsOneObjectiveFromTheHoursWeights) {
    const HourWeights& c = GetParam();
    // Theatre and happy hour count only when a building type of theirs is unlocked.
    std::array<int, 7> weights = c.weights;
    // The factor scales the table's weight and the result is cut to a whole number. A factor of 0
    // turns 200 into 0, which takes the objective out of both the sum and the walk below.
    weights[4] =
        static_cast<int>(static_cast<float>(weights[4]) * m->GetGoalAttemptableFactor(O::HAPPY_HOUR_BAR));
    weights[6] = static_cast<int>(static_cast<float>(weights[6]) * m->GetGoalAttemptableFactor(O::THEATRE));
    int sum = 0;
    for (int w : weights) {
        sum += w;
    }
    for (int person = 0; person < 12; ++person) {
        TowerCharacterRaw& p = Visitor(g, 4);
        m->SimulationInfo().currentHourOfDay = c.hour;
        // Copied right before the tick, after the person has been created, so that both generators
        // stand at the same state when the objective is drawn. Any draw between the copy and the
        // tick would make the prediction wrong.
        TowerRandom copy = t.random;
        int r = copy.Range(0, sum);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // Weights are taken off the draw until it reaches zero or less. At hour 10 the sum is
            // 900 + 100 + 50 = 1050; a draw of 950 leaves 50 after work and -50 after coffee, so
            // index 1 is chosen. A draw of exactly 900 leaves 0 and still means work.
            if (weights[i] <= 0) {
                continue;
            }
            r -= weights[i];
            if (r <= 0) {
                expected = i;
                break;
            }
        }
        p.TickCharacterState();
        ASSERT_TRUE(p.GetCurrentObjectiveType().has_value()) << "hour " << c.hour;
        // The weights are listed in the order of the objective enumeration, which reaches work at
        // value 2. Index 0 is therefore compared with 2 and index 1, coffee, with 3. Inserting or
        // reordering enumerators breaks this mapping.
        EXPECT_EQ(static_cast<int>(*p.GetCurrentObjectiveType()), static_cast<int>(expected) + 2)
            << "hour " << c.hour << ", person " << person;
    }
}

// The rows cover different sets of open objectives; at hour 3, for instance, the sum is 900 + 50 +
// 350 = 1300 with lunch and shopping closed. The hour also becomes the test's name, such as
// Hour13, and GoogleTest needs those names to be unique, so an hour may appear in one row only.
INSTANTIATE_TEST_SUITE_P(Hours, ObjectiveChoiceTest,
                         ::testing::Values(HourWeights{3, {900, 50, 0, 0, 0, 350, 0}},
                                           HourWeights{10, {900, 100, 0, 50, 0, 0, 0}},
                                           HourWeights{13, {900, 100, 200, 100, 0, 0, 0}},
                                           HourWeights{20, {900, 50, 200, 100, 200, 50, 100}},
                                           HourWeights{23, {900, 50, 200, 50, 200, 700, 100}}),
                         [](const auto& info) { return "Hour" + std::to_string(info.param.hour); });

TEST_F(PeopleTest, ObjectiveChoiceWaitsTwentyTwoSecondsBetweenAttempts) {
    TowerCharacterRaw& p = Visitor(g, 4);
    p.TickCharacterState();
    ASSERT_TRUE(p.GetCurrentObjectiveType().has_value());
    const int decidedAt = p.lastAttemptToSetNextGoalTime;
    // The reset clears the objective but must leave the time of the last attempt alone. No second
    // passes before the next tick, so the wait has only just begun.
    p.ResetCurrentGoalTarget();
    p.TickCharacterState();
    EXPECT_FALSE(p.GetCurrentObjectiveType().has_value()) << "asked again within 22 s";
    // A refused attempt must not renew the time stamp. If it did, a person ticked once a second
    // would keep pushing its own wait ahead and would not choose again.
    EXPECT_EQ(p.lastAttemptToSetNextGoalTime, decidedAt);
}

// --- Target search ---

TEST_F(PeopleTest, TargetSearchWidensTheFloorRangeUntilItFindsABuilding) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g + 7, 10);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 4);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    p.TickCharacterState();  // starts pursuing
    // Its own floor, then 2 and 4 floors around it find nothing; 8 floors find the café: four draws.
    TowerRandom copy = t.random;
    // One draw is made per search range: 0, 2, 4 and 8 floors, and the café is 7 floors up. Since
    // the copy started equal to the game's generator, comparing the next raw number of both at the
    // end shows a missing or an extra draw as a shifted sequence.
    for (int i = 0; i < 4; ++i) {
        copy.Range(0, 1000);
    }
    p.TickCharacterState();
    ASSERT_TRUE(p.currentGoalTarget.isFinalTargetSet);
    EXPECT_EQ(p.currentGoalTarget.finalTargetBuildingId, cafe.buildingId);
    EXPECT_EQ(p.currentGoalTarget.finalTargetCoords, cafe.positionCoords);
    EXPECT_TRUE(p.currentGoalTarget.isPendingRebuildMovements);
    EXPECT_EQ(t.random.NextUInt32(), copy.NextUInt32()) << "exactly four draws were made";
}

TEST_F(PeopleTest, TargetSearchStartsAtTheDrawnPositionOfTheFloorsBuildings) {
    TowerBuildingBaseRaw& first = Place(CAFE, g + 1, 2);
    TowerBuildingBaseRaw& second = Place(CAFE, g + 1, 10);
    t.AdvanceSeconds(1);
    const auto& list =
        m->GetFloor(g + 1)->GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS);
    for (int person = 0; person < 8; ++person) {
        TowerCharacterRaw& p = Visitor(g + 1, 20);
        p.SetCurrentGoalByType(O::COFFEE_BREAK);
        p.TickCharacterState();
        TowerRandom copy = t.random;
        const auto r = static_cast<std::size_t>(copy.Range(0, 1000));
        // The first café met walking the floor's list cyclically from position r.
        int expected = 0;
        // The draw may be larger than the list, so it is wrapped: with 4 entries and a draw of 501
        // the walk begins at 501 % 4 = 1 and goes on to 2, 3 and 0. Entries other than the two
        // cafés are passed over, and 0 stands for nothing found yet.
        for (std::size_t j = 0; j < list.size() && expected == 0; ++j) {
            const TowerBuildingBaseRaw* b = list[(r + j) % list.size()];
            if (b == &first || b == &second) {
                expected = b->buildingId;
            }
        }
        p.TickCharacterState();
        EXPECT_EQ(p.currentGoalTarget.finalTargetBuildingId, expected) << "draw " << r;
    }
}

TEST_F(PeopleTest, AnObjectiveWithoutABuildingIsAbandonedWithOneMissingBuildingOutcome) {
    TowerCharacterRaw& p = Visitor(g, 4);
    p.SetCurrentGoalByType(O::SHOPPING);
    // The first tick starts the pursuit and the second one searches. The search fails at every
    // range, and that same tick records the outcome and resets the target, so two ticks must leave
    // a count of exactly one.
    p.TickCharacterState();
    p.TickCharacterState();
    EXPECT_FALSE(p.currentGoalTarget.isInitialized) << "the target is reset, a new objective comes next";
    EXPECT_EQ(OutcomeCount(O::SHOPPING, false), 1);
}

TEST_F(PeopleTest, WorkLooksTenFloorsAroundFirst) {
    // Nine floors up is inside a ten-floor range but outside the 0, 2, 4 and 8 floors that a
    // coffee search tries. One draw is therefore enough here, where a widening search would
    // already have used four without a result.
    TowerBuildingBaseRaw& office = Place(OFFICE, g + 9, 3);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 4);
    p.SetCurrentGoalByType(O::WORK_TWO_HOURS);
    p.TickCharacterState();
    TowerRandom copy = t.random;
    copy.Range(0, 1000);
    p.TickCharacterState();
    EXPECT_EQ(p.currentGoalTarget.finalTargetBuildingId, office.buildingId);
    EXPECT_EQ(t.random.NextUInt32(), copy.NextUInt32()) << "found by the first, ten-floor search";
}

// --- Walking, queues and riding ---

TEST_F(PeopleTest, ASameFloorTargetSevenTilesAwayIsReachedInFourToSevenSecondsAndItsQueueJoined) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 11);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 4);
    StartPursuing(p, O::COFFEE_BREAK);
    // Start, search, then the same-floor path is built and walked at once.
    ASSERT_TRUE(RunUntil(
        [&] {
            return !p.currentGoalTarget.isPendingRebuildMovements && p.currentGoalTarget.isFinalTargetSet;
        },
        5));
    const int start = Now();
    // Being inside counts as well as queuing, because a person may join the queue and be let in
    // before the condition is asked again.
    ASSERT_TRUE(
        RunUntil([&] { return p.moveState == Mv::ON_QUEUE || p.moveState == Mv::INSIDE_BUILDING; }, 20));
    const int took = Now() - start;
    // From tile 4 to tile 11 are 7 tiles: at two a second that takes 3.5, so 4 seconds, and at one
    // a second it takes 7. The upper bound adds the second in which the queue is joined.
    EXPECT_GE(took, 4);
    EXPECT_LE(took, 8) << "7 tiles at one or two a second, plus the second that joins the queue";
    EXPECT_EQ(p.cacheLastBuildingOnQueueId, cafe.buildingId);
}

TEST_F(PeopleTest, AWalkUsesStairsThenAnElevatorToReachTheGoalFloor) {
    // Stairs join g and g+1 at tiles 2–3; an elevator serves g+1 to g+5 at tile 20.
    Place("BUILD_STAIRS", g, 2);
    m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g + 1, 20);
    // The regular elevator placed at g + 1 already fills three floors, g + 1 to g + 3, so the
    // single shaft pieces that extend it begin at g + 4.
    for (int f = g + 4; f <= g + 5; ++f) {
        m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL, f, 20);
    }
    TowerBuildingBaseRaw& cafe = Place(CAFE, g + 5, 24);
    t.AdvanceSeconds(2);
    TowerCharacterRaw& p = Visitor(g, 8);
    StartPursuing(p, O::COFFEE_BREAK);
    std::vector<int> floorsSeen{g};
    bool rodeStairs = false;
    bool rodeElevator = false;
    const bool arrived = RunUntil(
        [&] {
            // Floors are noted before arrival is tested, so the floor of the café is in the list
            // when the run ends. The list starts with g, which keeps back() valid, and it grows
            // only on a change of floor.
            if (floorsSeen.back() != p.currentPos.floorIndex) {
                floorsSeen.push_back(p.currentPos.floorIndex);
            }
            if (const TowerBuildingBaseRaw* in = p.GetInsideOfBuilding()) {
                rodeStairs |= in->InnerType() == TowerBuildingInnerMechanicsType::INNER_STAIRS;
                rodeElevator |= in->InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
            }
            return p.cacheCurrentBuildingInsideId == cafe.buildingId;
        },
        200);
    ASSERT_TRUE(arrived) << "at floor " << p.currentPos.floorIndex << " tile " << p.currentPos.tileIndex;
    EXPECT_TRUE(rodeStairs);
    EXPECT_TRUE(rodeElevator);
    EXPECT_EQ(floorsSeen.front(), g);
    EXPECT_EQ(floorsSeen.back(), g + 5);
    EXPECT_EQ(floorsSeen[1], g + 1) << "the stairs come first";
}

TEST_F(PeopleTest, GoingUpOneFloorByStairsQueuesAtTheLowerTileAndArrivesAtTheUpperOneAfterTenSeconds) {
    TowerBuildingBaseRaw& stairs = Place("BUILD_STAIRS", g, 12);
    Place(CAFE, g + 1, 20);
    t.AdvanceSeconds(2);
    TowerCharacterRaw& p = Visitor(g, 9);
    StartPursuing(p, O::COFFEE_BREAK);
    ASSERT_TRUE(RunUntil([&] { return p.cacheCurrentBuildingInsideId == stairs.buildingId; }, 60));
    // The extra parentheses keep the preprocessor from splitting the braces at their comma into
    // two macro arguments. Stairs placed at tile 12 are entered there and left one tile further on
    // the floor above.
    EXPECT_EQ(p.currentPos, (TowerCoordsFloorTile{g, 12}));
    EXPECT_EQ(p.GetVerticalDestCoords(), (TowerCoordsFloorTile{g + 1, 13}));
    const int entered = Now();
    ASSERT_TRUE(RunUntil([&] { return p.moveState != Mv::INSIDE_BUILDING; }, 20));
    EXPECT_EQ(Now() - entered, 10);
    // Set down at tile 13 upstairs; in the same second it steps back onto the leg's tile to finish it.
    EXPECT_EQ(p.currentPos.floorIndex, g + 1);
    EXPECT_GE(p.currentPos.tileIndex, 12);
    EXPECT_LE(p.currentPos.tileIndex, 13);
}

TEST_F(PeopleTest, AFullElevatorQueueIsReplacedByOneFloorOfStairsTheRightWay) {
    // The only way up: stairs from g to g+1, then the elevator from g+1 to g+6.
    Place("BUILD_STAIRS", g, 2);
    m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g + 1, 20);
    for (int f = g + 4; f <= g + 6; ++f) {
        m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL, f, 20);
    }
    t.AdvanceSeconds(2);
    // That path is found and cached while the elevator is free; then its queue at g+1 fills. A cached
    // path is checked only at its first leg, the stairs, so it comes back with a full elevator in it.
    ASSERT_TRUE(m->VerticalPathfinding().BuildPathFromToFloors(TowerElevatorUserPersonType::REGULAR_PERSON, g,
                                                               g + 6, nullptr));
    TowerBuildingBaseRaw& shaft =
        *m->GetBuildingByCoords({g + 1, 20}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    // No time passes while the queue fills, so no car can take anybody off it and the loop ends as
    // soon as the shaft refuses the next person. The far exit time keeps those waiting clear of
    // the limit after which an exiting person is removed.
    while (shaft.CanCharacterJoinQueue()) {
        TowerCharacterRaw& waiting = Visitor(g + 1, 20);
        waiting.currentMajorState = St::EXITING_TOWER;
        waiting.exitingTowerAtTime = Now() + 100'000;
        m->ExecuteCharEnterQueue(shaft, waiting);
    }
    TowerCharacterRaw& p = Visitor(g, 8);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    // Id 0 means no building: the goal is a bare tile on g + 6, which is enough to plan a path.
    // The state is set to pursuing by hand because no tick runs here that would start the pursuit
    // or search for a café.
    p.currentGoalTarget.SetFinalTargetPos({g + 6, 24}, 0);
    p.currentGoalTarget.goalData.objectiveState = TowerCharacterObjectiveState::PURSUING_NOW;
    m->RebuildMovementSteps(p, false);
    const auto& steps = p.currentGoalTarget.MovementSteps();
    // The size has to be asserted before the first step is read, as an empty list would make the
    // index below invalid. Exactly one step means that nothing is planned beyond g + 1, so the
    // rest of the way is left for a later rebuild.
    ASSERT_EQ(steps.size(), 1u) << "one flight of stairs, and no walk on the wrong floor";
    EXPECT_EQ(steps[0].sharedData->verticalMoveToFloorIndex, g + 1);
    EXPECT_EQ(steps[0].sharedData->buildingToEnterRaw->InnerType(),
              TowerBuildingInnerMechanicsType::INNER_STAIRS);
}

TEST_F(PeopleTest, ASecondPathAttemptForTheSameTargetWithinFiveHundredSecondsResetsTheTarget) {
    TowerCharacterRaw& p = Visitor(g, 8);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    p.currentGoalTarget.SetFinalTargetPos({g + 6, 24}, 0);
    // Both parts of the check are prepared: the last attempt is 100 seconds old, well within 500,
    // and its coordinates equal the current target. Planning the same trip again so soon gives up
    // on the target instead of searching once more.
    p.currentGoalTarget.lastPathfindingAttemptTime = Now() - 100;
    p.currentGoalTarget.lastPathfindingAttemptCoords = {g + 6, 24};
    p.ExecutePathfindingRebuildMovementsNow();
    EXPECT_FALSE(p.currentGoalTarget.isInitialized);
}

TEST_F(PeopleTest, AtTheDoorOfAFullShopAPersonWaitsTenSecondsButGivesUpAtOnceAtAFullHotel) {
    struct Case {
        std::string_view code;
        int secondsWaited;
    };
    for (const Case c : {Case{SHOP, 10}, Case{HOTEL, 0}}) {
        TowerBuildingBaseRaw& b = Place(c.code, g + 2, 4);
        // Full: people inside up to the capacity, queue up to its length.
        while (b.CanCharacterJoinQueue()) {
            TowerCharacterRaw& q = Visitor(g + 2, 4);
            m->ExecuteCharEnterQueue(b, q);
        }
        TowerCharacterRaw& p = Visitor(g + 2, 4);
        p.SetCurrentGoalByType(c.code == SHOP ? O::SHOPPING : O::HOTEL_SLEEP);
        p.currentGoalTarget.SetFinalTargetPos(b.positionCoords, b.buildingId);
        m->RebuildMovementSteps(p, false);
        const int arrived = Now();
        int gaveUpAfter = -1;
        // Only this person's movement is ticked and the clock is moved by hand, so nobody inside
        // or on the queue leaves and the building stays full. A value of -1 means not given up
        // yet; the loop reaches 12 seconds, one more than the longest expected wait.
        for (int s = 0; s <= 12 && gaveUpAfter < 0; ++s) {
            p.TickMovement();
            if (!p.currentGoalTarget.isInitialized) {
                gaveUpAfter = Now() - arrived;
            }
            m->SimulationInfo().totalSecondsPlayed += 1;
        }
        // The shop's limit must be exceeded, not just reached: the person still waits at 10
        // seconds and gives up at 11, which is 10 + 1. At the hotel the first tick already gives
        // up, so the expected value is 0 + 0.
        EXPECT_EQ(gaveUpAfter, c.secondsWaited + (c.secondsWaited > 0 ? 1 : 0)) << c.code;
        EXPECT_NE(p.moveState, Mv::ON_QUEUE) << c.code;
        // The people go first, then the building, and the housekeeping of a frame start finishes
        // the removal. The next case places its building on the same floor and tile, so this one
        // has to be gone by then.
        m->ExecuteRemoveAllCharsFromBuilding(b);
        m->SellBuilding(b);
        m->RunFrameStartHousekeeping();
    }
}

// --- Entering and leaving ---

TEST_F(PeopleTest, AFootVisitorEntersFromTileMinusFiveAndEndsEnteringInsideTheTower) {
    TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    t.AdvanceSeconds(1);
    EXPECT_EQ(p.currentMajorState, St::ENTERING_TOWER);
    EXPECT_EQ(p.enteredTowerAtTime, Now());
    // Its random first destination may lie on a floor it cannot reach yet; it draws again until not.
    ASSERT_TRUE(RunUntil([&] { return p.currentMajorState == St::INSIDE_TOWER; }, 3'000));
    EXPECT_GT(p.currentPos.tileIndex, 0);
    EXPECT_FALSE(p.currentGoalTarget.isInitialized) << "entering ends with the target reset";
}

TEST_F(PeopleTest, ACarArrivalWithoutAFreeSpotTriesTenTimesTwelveSecondsApartThenLeavesWithOneBadRating) {
    TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    t.AdvanceSeconds(1);  // not entered yet → entering
    std::vector<int> attempts;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The time stamp changes when a new attempt is made, so noting its changes collects
            // the attempts. The unset value is left out, and noting comes before the state is
            // tested, so an attempt made in the last second is not lost. Ten attempts span 9 times
            // 12, or 108 seconds, within the limit of 200.
            if (attempts.empty() || attempts.back() != p.lastParkingAttemptTime) {
                if (p.lastParkingAttemptTime != TowerCharacterRaw::NOT_SET_TIME) {
                    attempts.push_back(p.lastParkingAttemptTime);
                }
            }
            return p.currentMajorState != St::ENTERING_TOWER;
        },
        200));
    ASSERT_EQ(attempts.size(), 10u);
    for (std::size_t i = 1; i < attempts.size(); ++i) {
        EXPECT_EQ(attempts[i] - attempts[i - 1], 12);
    }
    EXPECT_EQ(p.exitingTowerAtTime, attempts.back() + 1) << "gives up in the second after the 10th attempt";
    EXPECT_EQ(OutcomeCount(O::ENTER_TOWER, false), 1);
}

TEST_F(PeopleTest, ACarArrivalParksOnAReachableSpotAndWalksOnFromIt) {
    TowerBuildingBaseRaw& spot = Place(TowerConstants::BUILD_PARKING_SPOT_REGULAR, g - 1, 7);
    t.AdvanceSeconds(1);
    // Without this the driver would find no usable spot and the test would follow the path of a
    // failed arrival instead.
    ASSERT_TRUE(spot.isParkingReachable);
    TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    t.AdvanceSeconds(2);
    EXPECT_EQ(p.allocatedParkingSpotId, spot.buildingId);
    EXPECT_EQ(spot.lastCachedAllocatedCharId, p.characterId);
    EXPECT_TRUE(m->IsParkingSpotHeld(spot));
    EXPECT_EQ(p.currentPos, spot.positionCoords);
    // The exit is at tile -5 and the spot at tile 7, which gives the 12 tiles. The rating is given
    // on parking, before the driver has gone anywhere.
    EXPECT_FLOAT_EQ(spot.lastRatingFactor, 1.0f) << "12 tiles from the exit rate fully";
    // A second driver finds no free spot.
    TowerCharacterRaw& second = m->AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    t.AdvanceSeconds(2);
    EXPECT_EQ(second.allocatedParkingSpotId, 0);
    // Leaving frees the spot.
    p.DeallocateFromAll();
    EXPECT_FALSE(m->IsParkingSpotHeld(spot));
}

// The match skips the seconds of somebody resting inside its objective's building; what it counts
// meanwhile must be what it would have counted second by second, read at any moment.
TEST_F(PeopleTest, APersonRestingInsideItsGoalBuildingCountsEverySecondAndWakesWhenSentAway) {
    TowerBuildingBaseRaw& office = Place(OFFICE, g, 10);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 10);
    p.goalMaxTimeCharModifier = 1'000.0f;  // works on for the whole test
    p.SetCurrentGoalByType(O::WORK_TWO_HOURS);
    p.currentGoalTarget.SetFinalTargetPos(office.positionCoords, office.buildingId);
    m->RebuildMovementSteps(p, false);
    p.TickCharacterState();
    // The person is put inside by hand, in the order the match insists on: queue first, then
    // building. The steps were planned and the pursuit started before that, so resting can begin
    // as soon as the game advances.
    m->ExecuteCharEnterQueue(office, p);
    m->ExecuteCharEnterBuildingFromQueue(office, p);
    // A reference, so later reads see the person's live counts, while the three starting values
    // below are copies that the expected sums build on.
    const TowerCharacterObjectiveData& goal = p.currentGoalTarget.goalData;
    float expectedTime = p.timeOnCurrentBuilding;
    float expectedInGoal = goal.realSecondsInsideGoalBuilding;
    const int pursuedBefore = goal.totalSecondsPursued;
    int restingSeconds = 0;
    constexpr int SECONDS = 120;
    for (int second = 1; second <= SECONDS; ++second) {
        t.AdvanceSeconds(1);
        expectedTime += 1.0f;
        expectedInGoal += 1.0f;
        restingSeconds += p.IsResting() ? 1 : 0;
        ASSERT_EQ(p.moveState, Mv::INSIDE_BUILDING) << "second " << second;
        // Read through the getter because the plain field may lag behind while seconds are being
        // skipped. The fields themselves are compared only after the rest has been ended and they
        // have been caught up.
        ASSERT_EQ(p.GetTimeInsideBuilding(), expectedTime) << "second " << second;
    }
    EXPECT_GT(restingSeconds, SECONDS / 2) << "most seconds at work are skipped";

    // Woken from outside: every count is caught up, second by second.
    const bool wasResting = p.IsResting();
    p.EndRest();
    EXPECT_FALSE(p.IsResting());
    EXPECT_EQ(p.timeOnCurrentBuilding, expectedTime);
    EXPECT_EQ(goal.realSecondsInsideGoalBuilding, expectedInGoal);
    EXPECT_EQ(goal.totalSecondsPursued, pursuedBefore + SECONDS);

    // Sent away while resting (the office is sold): it leaves, no longer resting.
    ASSERT_TRUE(RunUntil([&] { return p.IsResting(); }, 40))
        << "rests again (was resting: " << wasResting << ")";
    // Selling must wake the person and put it out of the building in the same call, since the
    // building it rests in is going away. The check two seconds later makes sure that no late
    // wake-up puts it back inside.
    ASSERT_TRUE(m->SellBuilding(office));
    EXPECT_FALSE(p.IsResting());
    EXPECT_NE(p.moveState, Mv::INSIDE_BUILDING);
    t.AdvanceSeconds(2);
    EXPECT_NE(p.moveState, Mv::INSIDE_BUILDING);
}

TEST_F(PeopleTest, APersonWhoseTimeEndsInsideItsGoalBuildingLeavesAndIsDeleted) {
    TowerBuildingBaseRaw& office = Place(OFFICE, g, 10);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 10);
    p.SetCurrentGoalByType(O::WORK_TWO_HOURS);
    p.currentGoalTarget.SetFinalTargetPos(office.positionCoords, office.buildingId);
    m->RebuildMovementSteps(p, false);
    m->ExecuteCharEnterQueue(office, p);
    m->ExecuteCharEnterBuildingFromQueue(office, p);
    ASSERT_EQ(p.moveState, Mv::INSIDE_BUILDING);
    p.willStartExitingTowerAtTime = Now();
    // The id is copied because the person is freed during the run below. After that the reference
    // is no longer valid, and looking up the id is the way to learn that it is gone.
    const int id = p.characterId;
    const int exitedBefore = m->totalExitedPeopleCount;
    t.AdvanceSeconds(2);
    EXPECT_TRUE(office.charsInsideNow.empty()) << "left the office to exit";
    ASSERT_TRUE(RunUntil([&] { return m->FindCharacterById(id) == nullptr; }, 80));
    EXPECT_EQ(m->totalExitedPeopleCount, exitedBefore + 1);
}

TEST_F(PeopleTest, APersonStillWalkingFortySecondsAfterItStartedToExitVanishes) {
    TowerCharacterRaw& p = Visitor(g + 3, 25);  // no way down: it can never reach tile -5
    p.willStartExitingTowerAtTime = Now();
    const int id = p.characterId;
    t.AdvanceSeconds(1);
    const int startedExiting = p.exitingTowerAtTime;
    ASSERT_TRUE(RunUntil([&] { return m->FindCharacterById(id) == nullptr; }, 60));
    // A person is removed once more than 40 seconds have passed, so 41 is the earliest. The two
    // further seconds allow for the deletion, which is completed at the start of a later frame.
    EXPECT_GE(Now() - startedExiting, 41);
    EXPECT_LE(Now() - startedExiting, 43);
}

TEST_F(PeopleTest, AGoalResetLeavesTheQueue) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    TowerCharacterRaw& p = Visitor(g, 10);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    m->ExecuteCharEnterQueue(cafe, p);
    p.ResetCurrentGoalTarget();
    // Both sides of the link have to be undone: the person's own move state and its entry in the
    // building's queue. A leftover entry would let the building admit somebody who no longer wants
    // in.
    EXPECT_EQ(p.moveState, Mv::IDLE);
    EXPECT_TRUE(cafe.charsOnQueue.empty());
}

TEST_F(PeopleTest, AFinishedObjectiveRatesTheBuildingAndLeavesIt) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    t.AdvanceSeconds(1);
    TowerCharacterRaw& p = Visitor(g, 10);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    p.currentGoalTarget.SetFinalTargetPos(cafe.positionCoords, cafe.buildingId);
    m->RebuildMovementSteps(p, false);
    p.TickCharacterState();  // pursuing now
    m->ExecuteCharEnterQueue(cafe, p);
    m->ExecuteCharEnterBuildingFromQueue(cafe, p);
    const float maxTime = p.GetMaxTimeForGoalInRealSeconds(O::COFFEE_BREAK);
    ASSERT_TRUE(RunUntil([&] { return p.moveState != Mv::INSIDE_BUILDING; }, static_cast<int>(maxTime) + 40));
    EXPECT_GE(p.timeOnCurrentBuilding, 0.0f);
    EXPECT_EQ(OutcomeCount(O::COFFEE_BREAK, true), 1);
    // A full stay counts as 1 and is averaged with the building's observed factor; an observed
    // factor of 0.5 would give 0.75. The observed value is read from the building, so the test
    // fixes the formula and not the café's quality.
    const float expected = (1.0f + cafe.lastCachedObservedRatingFactor) / 2.0f;
    EXPECT_NEAR(cafe.lastRatingFactor, expected, 1e-5) << "stayed its whole time: (1 + observed) / 2";
}

// --- Found by a second read ---

TEST_F(PeopleTest, AFullCarLeavesWithItsRidersWhileOneMoreWaitsToGoTheSameWay) {
    m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, 20);
    for (int f = g + 3; f <= g + 6; ++f) {
        m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL, f, 20);
    }
    t.AdvanceSeconds(2);
    TowerBuildingElevatorBlockRaw& block = *m->BuildingsCache().AllElevatorBlocks().front();
    // One person more than the car holds, all bound for g + 6, so somebody is still waiting at g
    // when the car is full. The target is set after the pursuit starts and planned at once, which
    // replaces the search for a café.
    for (int i = 0; i < block.maxPeopleInsideCar + 1; ++i) {
        TowerCharacterRaw& p = Visitor(g, 20);
        StartPursuing(p, O::COFFEE_BREAK);
        p.currentGoalTarget.SetFinalTargetPos({g + 6, 5}, 0);
        m->RebuildMovementSteps(p, false);
    }
    const TowerElevatorCarRaw& car = *block.Cars().front();
    EXPECT_TRUE(RunUntil([&] { return car.currentFloorIndex != g; }, 120))
        << "a car sent off to serve its own floor was stopped again by every range check";
}

TEST_F(PeopleTest, ADriverParkedWhereNoWayLeadsUpLeavesAfterTenTries) {
    TowerBuildingBaseRaw& spot = Place(TowerConstants::BUILD_PARKING_SPOT_REGULAR, g - 1, 7);
    t.AdvanceSeconds(1);
    ASSERT_TRUE(spot.isParkingReachable);
    TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    const int id = p.characterId;
    t.AdvanceSeconds(3);
    ASSERT_EQ(p.allocatedParkingSpotId, spot.buildingId);
    // Each way in is planned, fails (no stairs from the basement) and is planned again 15 s later.
    EXPECT_TRUE(RunUntil([&] { return m->FindCharacterById(id) == nullptr; }, 400));
    // The driver no longer exists here, so the match is asked about the spot instead. Deleting a
    // driver has to release its spot, or no later arrival could use it.
    EXPECT_FALSE(m->IsParkingSpotHeld(spot));
}

TEST_F(PeopleTest, AStairsRiderChoosingANewObjectiveKeepsClimbing) {
    TowerBuildingBaseRaw& stairs = Place("BUILD_STAIRS", g, 12);
    t.AdvanceSeconds(2);
    TowerCharacterRaw& p = Visitor(g, 12);
    StartPursuing(p, O::COFFEE_BREAK);
    p.currentGoalTarget.SetFinalTargetPos({g + 1, 20}, 0);
    m->RebuildMovementSteps(p, false);
    p.TickMovement();  // on the stairs' tile: joins their queue
    ASSERT_EQ(p.moveState, Mv::ON_QUEUE);
    m->ExecuteCharEnterBuildingFromQueue(stairs, p);
    // A new objective normally drops what the person was doing, but somebody on a flight of stairs
    // is between two floors. It stays inside until the stairs set it down, and the address
    // comparison shows that it is still in the same building.
    p.SetCurrentGoalByType(O::SHOPPING);
    EXPECT_EQ(p.GetInsideOfBuilding(), &stairs) << "still climbing, set down upstairs as planned";
}

TEST_F(PeopleTest, APersonThatHasLeftIsOffItsQueueAtOnce) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    TowerCharacterRaw& p = Visitor(g, 10);
    p.SetCurrentGoalByType(O::COFFEE_BREAK);
    m->ExecuteCharEnterQueue(cafe, p);
    p.currentMajorState = St::EXITING_TOWER;
    p.exitingTowerAtTime = Now() - 100;  // more than 40 s ago: it is gone
    // Only this person is ticked and no frame starts afterwards, so it can still be read below
    // although it has left. Its place on the queue must be given up in this tick and not when it
    // is finally freed.
    p.TickCharacterState();
    EXPECT_EQ(p.currentMajorState, St::EXITED_TOWER);
    EXPECT_TRUE(cafe.charsOnQueue.empty()) << "nobody boards or admits a person who has left";
}

TEST_F(PeopleTest, AnOfficeQueueUpToItsFreePlacesIsNotReportedAsOverfull) {
    TowerBuildingBaseRaw& office = Place(OFFICE, g, 10);
    // A large office: more free places than an ordinary queue is long.
    office.currentMaxPeopleInsideBuilding = 14;
    // The answer to whether somebody may join is cached. After the capacity has been changed by
    // hand it must be dropped, or the loop below could go on using the answer for the old
    // capacity.
    office.InvalidateCanCharacterJoinQueue();
    int joined = 0;
    while (office.CanCharacterJoinQueue()) {
        m->ExecuteCharEnterQueue(office, Visitor(g, 10));
        ++joined;
    }
    // Nobody goes inside, so there are 14 free places and the queue takes 14 people before it
    // refuses. Joining up to that number is normal and must not write the message searched for
    // below.
    ASSERT_EQ(joined, 14);
    for (const std::string& line : t.log.lines) {
        EXPECT_EQ(line.find("queue already full"), std::string::npos) << line;
    }
}

// --- The match's operations and their preconditions ---

TEST_F(PeopleTest, EveryOperationRefusesABrokenPreconditionWithItsMessageAndChangesNothing) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    TowerBuildingBaseRaw& spot = Place(TowerConstants::BUILD_PARKING_SPOT_REGULAR, g - 1, 7);
    TowerCharacterRaw& inside = Visitor(g, 10);
    TowerCharacterRaw& queued = Visitor(g, 10);
    TowerCharacterRaw& walker = Visitor(g, 20);
    TowerCharacterRaw& driver = Visitor(g - 1, 7, TowerPeopleSourceType::CAR);
    inside.SetCurrentGoalByType(O::COFFEE_BREAK);
    // The order sets up the roles: the first person passes through the queue and goes inside, the
    // second stays on the queue, and the driver takes the spot. The walker is left without any
    // link, which makes it the one to use for leaving or entering what it has not joined.
    m->ExecuteCharEnterQueue(cafe, inside);
    m->ExecuteCharEnterBuildingFromQueue(cafe, inside);
    m->ExecuteCharEnterQueue(cafe, queued);
    m->ExecuteCharParkingAtSlot(driver, spot);
    struct Case {
        std::string name;
        std::function<void()> call;
        std::string message;
    };
    // The calls are stored and run later in the loop. They capture the people and buildings by
    // reference, which works because all of them outlive the list, and no frame runs in between
    // that could free anybody.
    const std::vector<Case> cases = {
        {"enter queue while inside", [&] { m->ExecuteCharEnterQueue(cafe, inside); },
         "ExecuteCharEnterQueue ERROR char already inside??"},
        {"enter queue twice", [&] { m->ExecuteCharEnterQueue(cafe, queued); },
         "ExecuteCharEnterQueue ERROR char[" + std::to_string(queued.characterId) + "] already on queue??"},
        {"exit a queue not joined", [&] { m->ExecuteCharExitQueue(cafe, walker); },
         "ExecuteCharExitQueue ERROR char is NOT on queue"},
        {"enter without queuing", [&] { m->ExecuteCharEnterBuildingFromQueue(cafe, walker); },
         "ExecuteCharEnterBuildingFromQueue ERROR char not in QUEUE and tried to enter building!!"},
        {"enter twice", [&] { m->ExecuteCharEnterBuildingFromQueue(cafe, inside); },
         "ExecuteCharEnterBuildingFromQueue ERROR char already inside??"},
        {"exit a building not entered", [&] { m->ExecuteCharExitBuilding(cafe, walker); },
         "ExecuteCharExitBuilding ERROR char is NOT inside building"},
        {"park on a held spot", [&] { m->ExecuteCharParkingAtSlot(walker, spot); },
         "ExecuteCharParkingAtSlot ERROR parking slot already occupied!!"},
    };
    for (const Case& c : cases) {
        const std::size_t insideBefore = cafe.charsInsideNow.size();
        const std::size_t queueBefore = cafe.charsOnQueue.size();
        // Caught by hand because the exact text is compared, which a plain check for a throw
        // cannot do. The sizes taken before the call then show that the refusal came before
        // anything was added or removed.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TowerError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        EXPECT_EQ(cafe.charsInsideNow.size(), insideBefore) << c.name;
        EXPECT_EQ(cafe.charsOnQueue.size(), queueBefore) << c.name;
    }
    // Someone on the queue who walked away from the door may not be let in.
    queued.currentPos.tileIndex = 25;
    // The café is at tile 10 and the person now at tile 25. Being on the queue is not enough to
    // enter; the person must also still stand at the building.
    EXPECT_THROW(m->ExecuteCharEnterBuildingFromQueue(cafe, queued), TowerError);
    EXPECT_EQ(walker.allocatedParkingSpotId, 0);
}

TEST_F(PeopleTest, AFullOfficeTakesPeopleAgainOnceSomebodyLeaves) {
    TowerBuildingBaseRaw& office = Place(OFFICE, g, 10);
    std::vector<TowerCharacterRaw*> workers;
    // Everyone goes straight from the queue to the inside, so the queue is empty whenever the
    // question is asked and the loop ends when the last place inside is taken.
    while (office.CanCharacterJoinQueue()) {
        TowerCharacterRaw& p = Visitor(g, 10);
        m->ExecuteCharEnterQueue(office, p);
        m->ExecuteCharEnterBuildingFromQueue(office, p);
        workers.push_back(&p);
    }
    ASSERT_EQ(static_cast<int>(workers.size()), office.currentMaxPeopleInsideBuilding);
    m->ExecuteCharExitBuilding(office, *workers.back());
    EXPECT_TRUE(office.CanCharacterJoinQueue()) << "leaving the inside asks the queue answer again";
    TowerCharacterRaw& next = Visitor(g, 10);
    m->ExecuteCharEnterQueue(office, next);
    // One worker has left, so one place is free, and the person now on the queue claims it. The
    // office refuses the next one although somebody could still go inside.
    EXPECT_FALSE(office.CanCharacterJoinQueue());
    m->ExecuteCharExitQueue(office, next);
    EXPECT_TRUE(office.CanCharacterJoinQueue()) << "and so does leaving the queue";
}

TEST_F(PeopleTest, RemovingEveryoneFromABuildingEmptiesItsInsideAndItsQueue) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    std::vector<TowerCharacterRaw*> people;
    for (int i = 0; i < 8; ++i) {
        TowerCharacterRaw& p = Visitor(g, 10);
        m->ExecuteCharEnterQueue(cafe, p);
        // Persons 0 to 2 go inside and 3 to 7 stay on the queue, which gives the 3 and 5 asserted
        // below. Both groups are needed, since they are held in separate lists.
        if (i < 3) {
            m->ExecuteCharEnterBuildingFromQueue(cafe, p);
        }
        people.push_back(&p);
    }
    ASSERT_EQ(cafe.charsInsideNow.size(), 3u);
    ASSERT_EQ(cafe.charsOnQueue.size(), 5u);
    m->ExecuteRemoveAllCharsFromBuilding(cafe);
    EXPECT_TRUE(cafe.charsInsideNow.empty());
    EXPECT_TRUE(cafe.charsOnQueue.empty());
    for (const TowerCharacterRaw* p : people) {
        EXPECT_EQ(p->moveState, Mv::IDLE);
        EXPECT_EQ(p->GetInsideOfBuilding(), nullptr);
    }
}

TEST_F(PeopleTest, ADeletedPersonHoldsNothingAndIsFreedAtTheNextFrame) {
    TowerBuildingBaseRaw& cafe = Place(CAFE, g, 10);
    TowerBuildingBaseRaw& spot = Place(TowerConstants::BUILD_PARKING_SPOT_REGULAR, g - 1, 7);
    TowerCharacterRaw& queued = Visitor(g, 10);
    TowerCharacterRaw& inside = Visitor(g, 10);
    TowerCharacterRaw& driver = Visitor(g - 1, 7, TowerPeopleSourceType::CAR);
    m->ExecuteCharEnterQueue(cafe, inside);
    m->ExecuteCharEnterBuildingFromQueue(cafe, inside);
    m->ExecuteCharEnterQueue(cafe, queued);
    m->ExecuteCharParkingAtSlot(driver, spot);
    const std::size_t before = m->allCharsInsideTowerList.size();
    // Each of the three holds something different: a place on the queue, a place inside and a
    // parking spot. Deletion has to release all of these at once, although the person objects live
    // on until the next frame.
    for (TowerCharacterRaw* p : {&queued, &inside, &driver}) {
        m->DeleteCharacterDelayed(*p);
    }
    EXPECT_TRUE(cafe.charsOnQueue.empty());
    EXPECT_TRUE(cafe.charsInsideNow.empty());
    EXPECT_FALSE(m->IsParkingSpotHeld(spot));
    EXPECT_EQ(m->allCharsInsideTowerList.size(), before) << "kept until the next frame";
    m->RunFrameStartHousekeeping();
    // The three references above are no longer valid after the housekeeping, so only the size of
    // the list is compared. It held at least these three people before, so the unsigned
    // subtraction cannot wrap around.
    EXPECT_EQ(m->allCharsInsideTowerList.size(), before - 3);
}

}  // namespace
