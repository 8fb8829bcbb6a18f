/*
 * Checks how far each parking spot and car ramp lies from the street, and whether cars can get
 * there at all. Cars arrive on the floor just below the ground floor, where a building's distance
 * is its tile plus 5. A finished ramp carries the distance down at a cost of 5 per floor, and on
 * the lower floor the tiles between building and ramp are added. The match does this in a tick
 * while isPendingCheckReachabilityOfParkingSlots is set, so the tests build first, advance a
 * second, and then read the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

// Fixture tower 1: ground floor 4, 30 tiles a floor. Parking spots and car ramps are two tiles wide;
// the fixture's ramp is one floor high, the shipped one two.

namespace {

using C = TowerConstants;
using Inner = TowerBuildingInnerMechanicsType;

constexpr std::string_view SPOT = C::BUILD_PARKING_SPOT_REGULAR;
constexpr std::string_view RAMP = C::BUILD_CAR_RAMP;

void SetCarRampHeight(TowerTestGame& t, int floorsHigh) {
    for (TowerBuildingTemplate& bt : t.game->ConfigTextFiles().GetBuildingTemplatesListForTextUpdate()) {
        if (bt.buildingType == RAMP) {
            bt.tilesHeight = floorsHigh;
        }
    }
}

// A tower with the ground floor, two floors over it and `basements` floors under it.
TowerCurrentMatch& TowerWithBasements(TowerTestGame& t, int basements, int rampFloorsHigh = 2) {
    // The height is changed before the match starts, so the ramps a test builds later already have
    // it.
    SetCarRampHeight(t, rampFloorsHigh);
    return t.StartMatchWithFreeFloors(2, basements);
}

// A building placed on its tiles; a free one finishes at the next tick.
TowerBuildingBaseRaw& Build(TowerCurrentMatch& m, std::string_view code, int floor, int tile,
                            bool isFree = true) {
    m.CreateBuildingOnTile(code, {floor, tile}, isFree);
    return *m.GetBuildingById(m.lastUsedBuildingId);
}

// Ends a running construction through the match's own countdown (one tick).
void FinishConstruction(TowerTestGame& t, TowerBuildingBaseRaw& building) {
    ASSERT_TRUE(building.IsUnderBaseConstruction());
    building.baseConstructionTimeLeftSecs = 1.0f;
    t.AdvanceSeconds(1);
    ASSERT_FALSE(building.IsUnderBaseConstruction());
}

// Keeps the order of the match's own list, which the sorting test depends on.
std::vector<int> ParkingListIds(TowerCurrentMatch& m) {
    std::vector<int> ids;
    for (const TowerBuildingBaseRaw* b : m.BuildingsCache().GetAllBuildingsOfInner(Inner::INNER_PARKING)) {
        ids.push_back(b->buildingId);
    }
    return ids;
}

}  // namespace

TEST(TowerParkingReachability, SpotsOnTheStreetFloorMeasureFromItsFirstTile) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 1);
    const int street = m.GroundFloorIndex() - 1;
    TowerBuildingBaseRaw& atSeven = Build(m, SPOT, street, 7);
    TowerBuildingBaseRaw& atZero = Build(m, SPOT, street, 0);
    t.AdvanceSeconds(1);
    EXPECT_FALSE(m.isPendingCheckReachabilityOfParkingSlots);
    EXPECT_TRUE(atSeven.isParkingReachable);
    // Tile 7 gives 7 + 5 = 12 and tile 0 gives 0 + 5 = 5, whichever was built first.
    EXPECT_EQ(atSeven.parkingDistanceTilesToExit, 12);
    EXPECT_TRUE(atZero.isParkingReachable);
    EXPECT_EQ(atZero.parkingDistanceTilesToExit, 5);
}

TEST(TowerParkingReachability, AOneFloorRampOnTheStreetFloorChangesNoDistance) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 2, 1);
    const int street = m.GroundFloorIndex() - 1;
    TowerBuildingBaseRaw& spot = Build(m, SPOT, street, 7);
    TowerBuildingBaseRaw& ramp = Build(m, RAMP, street, 20);
    t.AdvanceSeconds(1);
    // The ramp leads to no floor above, so cars still come in from the street at tile 0.
    EXPECT_EQ(spot.parkingDistanceTilesToExit, 12);
    // The ramp itself is measured like a spot on this floor: 20 + 5.
    EXPECT_EQ(ramp.parkingDistanceTilesToExit, 25);
    EXPECT_TRUE(ramp.isParkingReachable);
}

TEST(TowerParkingReachability, OneFloorRampsReachOnlyTheStreetFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 2, 1);
    const int street = m.GroundFloorIndex() - 1;
    Build(m, RAMP, street, 3);
    // Stacked at the same tile, the two ramps still do not connect, because neither covers more
    // than its own floor.
    Build(m, RAMP, street - 1, 3);
    TowerBuildingBaseRaw& below = Build(m, SPOT, street - 1, 10);
    TowerBuildingBaseRaw& onStreet = Build(m, SPOT, street, 10);
    ASSERT_NO_THROW(t.AdvanceSeconds(1));
    EXPECT_TRUE(onStreet.isParkingReachable);
    EXPECT_FALSE(below.isParkingReachable);
    // An unreachable spot keeps the marker value instead of a distance, so read isParkingReachable
    // before using the number.
    EXPECT_EQ(below.parkingDistanceTilesToExit, TowerBuildingBaseRaw::PARKING_DISTANCE_NOT_COMPUTED);
}

TEST(TowerParkingReachability, TwoFloorRampsCarryTheDistanceDownFloorByFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 3);
    const int street = m.GroundFloorIndex() - 1;
    // Ramps from street - 1 up to the street floor: the nearer one is taken.
    TowerBuildingBaseRaw& nearRamp = Build(m, RAMP, street - 1, 3);
    TowerBuildingBaseRaw& farRamp = Build(m, RAMP, street - 1, 20);
    TowerBuildingBaseRaw& spotBehind = Build(m, SPOT, street - 1, 10);
    TowerBuildingBaseRaw& spotBefore = Build(m, SPOT, street - 1, 0);
    // A ramp from street - 2 up to street - 1, and a spot at its bottom.
    TowerBuildingBaseRaw& deepRamp = Build(m, RAMP, street - 2, 12);
    TowerBuildingBaseRaw& deepSpot = Build(m, SPOT, street - 2, 0);
    t.AdvanceSeconds(1);

    struct Expected {
        const char* name;
        // A reference, so the loop reads the distances straight from the buildings in the match.
        const TowerBuildingBaseRaw& building;
        int distance;
    };
    // The sums are left written out to show the path: distance on the upper floor, 5 for the ramp,
    // then tiles walked along the lower floor. For the deep spot that is 13 + 9 = 22 at the top of
    // the deep ramp, 27 at its foot and 27 + 12 = 39 at tile 0.
    const Expected expected[] = {
        {"near ramp: 8 on the street floor, then 8 + 5 at its foot", nearRamp, 13},
        {"far ramp, last measured on its lower floor", farRamp, 8 + 5 + 17},
        {"spot at tile 10 behind the ramp at tile 3", spotBehind, 8 + 5 + 7},
        {"spot at tile 0", spotBefore, 8 + 5 + 3},
        {"deep ramp, 13 + 9 on street - 1, then its own foot", deepRamp, 13 + 9 + 5},
        {"deep spot from the deep ramp at tile 12", deepSpot, 13 + 9 + 5 + 12},
    };
    for (const Expected& e : expected) {
        EXPECT_TRUE(e.building.isParkingReachable) << e.name;
        EXPECT_EQ(e.building.parkingDistanceTilesToExit, e.distance) << e.name;
    }
}

TEST(TowerParkingReachability, OnATieTheLeftmostRampLeadsDown) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 3);
    const int street = m.GroundFloorIndex() - 1;
    Build(m, RAMP, street - 1, 3);  // 8 on the street floor, 13 at its foot
    // Both are 3 tiles from it on street - 1: 16 each.
    TowerBuildingBaseRaw& right = Build(m, RAMP, street - 2, 6);
    TowerBuildingBaseRaw& left = Build(m, RAMP, street - 2, 0);
    TowerBuildingBaseRaw& spot = Build(m, SPOT, street - 2, 10);
    t.AdvanceSeconds(1);
    EXPECT_EQ(left.parkingDistanceTilesToExit, 16 + 5);
    EXPECT_EQ(right.parkingDistanceTilesToExit, 16 + 5 + 6);
    // The tie is settled per floor and not per spot: from the ramp at tile 6 this spot would be 21
    // + 4 = 25 away, but the floor is measured from tile 0, which gives 31.
    EXPECT_EQ(spot.parkingDistanceTilesToExit, 16 + 5 + 10) << "measured from the ramp at tile 0";
}

TEST(TowerParkingReachability, ARampUnderConstructionOrDeletedCutsOffItsFloorAndAllBelow) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 3);
    const int street = m.GroundFloorIndex() - 1;
    // Not free, so it stays under construction while the other buildings finish at the first tick.
    TowerBuildingBaseRaw& ramp = Build(m, RAMP, street - 1, 3, false);
    Build(m, RAMP, street - 2, 12);
    TowerBuildingBaseRaw& streetSpot = Build(m, SPOT, street, 20);
    TowerBuildingBaseRaw& spot = Build(m, SPOT, street - 1, 10);
    TowerBuildingBaseRaw& deepSpot = Build(m, SPOT, street - 2, 0);
    t.AdvanceSeconds(1);
    EXPECT_TRUE(streetSpot.isParkingReachable);
    EXPECT_FALSE(spot.isParkingReachable);
    EXPECT_FALSE(deepSpot.isParkingReachable)
        << "the finished ramp below starts on a floor cars cannot reach";

    FinishConstruction(t, ramp);  // the finish asks for a new check, run in the same tick
    EXPECT_FALSE(m.isPendingCheckReachabilityOfParkingSlots);
    EXPECT_TRUE(spot.isParkingReachable);
    EXPECT_TRUE(deepSpot.isParkingReachable);
    // 8 at the top of the ramp, 13 at its foot, and 7 tiles from 3 to 10 make 20.
    EXPECT_EQ(spot.parkingDistanceTilesToExit, 20);

    m.DeleteConstructionDelayed(ramp);
    t.AdvanceSeconds(1);  // purged at the frame's start, checked in its tick
    EXPECT_TRUE(streetSpot.isParkingReachable);
    // Both spots were reachable a moment ago, so a check has to take back earlier results as well
    // as add new ones.
    EXPECT_FALSE(spot.isParkingReachable);
    EXPECT_FALSE(deepSpot.isParkingReachable);
}

TEST(TowerParkingReachability, ARampTallerThanTwoFloorsLeadsDownFromEveryFloorItPassesThrough) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 3, 3);
    const int street = m.GroundFloorIndex() - 1;
    TowerBuildingBaseRaw& ramp = Build(m, RAMP, street - 2, 3);  // covers street - 2 .. street
    TowerBuildingBaseRaw& middleSpot = Build(m, SPOT, street - 1, 10);
    TowerBuildingBaseRaw& bottomSpot = Build(m, SPOT, street - 2, 10);
    ASSERT_NO_THROW(t.AdvanceSeconds(1));
    EXPECT_TRUE(middleSpot.isParkingReachable);
    // The ramp costs 5 for each floor down: 8 on the street floor, 13 on the middle one and 18 at
    // the bottom. Tile 10 is 7 tiles from the ramp, giving 20 and 25.
    EXPECT_EQ(middleSpot.parkingDistanceTilesToExit, 8 + 5 + 7);
    EXPECT_TRUE(bottomSpot.isParkingReachable);
    EXPECT_EQ(bottomSpot.parkingDistanceTilesToExit, 8 + 5 + 5 + 7);
    // The ramp keeps the figure from the lowest floor it covers.
    EXPECT_EQ(ramp.parkingDistanceTilesToExit, 8 + 5 + 5);
}

TEST(TowerParkingReachability, ATowerWithoutAStreetFloorHasNothingToReachAndNoError) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    ASSERT_EQ(m.GetTotalUnlockedFloors(), 0);
    // A new match starts with the check already pending, so the first tick runs it with no floors
    // at all.
    ASSERT_TRUE(m.isPendingCheckReachabilityOfParkingSlots);
    ASSERT_NO_THROW(t.AdvanceSeconds(1));
    EXPECT_FALSE(m.isPendingCheckReachabilityOfParkingSlots);

    // Floors above ground only: the floor cars arrive on is still missing.
    m.StartFloorConstruction(m.GroundFloorIndex(), true);
    t.AdvanceSeconds(2);
    m.StartFloorConstruction(m.GroundFloorIndex() + 1, true);
    t.AdvanceSeconds(2);
    // Raised by hand so that the check surely runs on this layout. The flag must be cleared even
    // when there is nothing to measure, or the check would stay pending.
    m.isPendingCheckReachabilityOfParkingSlots = true;
    ASSERT_NO_THROW(t.AdvanceSeconds(1));
    EXPECT_FALSE(m.isPendingCheckReachabilityOfParkingSlots);

    // Once it is built, its spots are reached.
    m.StartFloorConstruction(m.GroundFloorIndex() - 1, true);
    t.AdvanceSeconds(2);
    TowerBuildingBaseRaw& spot = Build(m, SPOT, m.GroundFloorIndex() - 1, 7);
    t.AdvanceSeconds(1);
    EXPECT_TRUE(spot.isParkingReachable);
    EXPECT_EQ(spot.parkingDistanceTilesToExit, 12);
}

TEST(TowerParkingReachability, TheParkingListIsSortedNearestFirstKeepingTiesInTheirOrder) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithBasements(t, 3);
    const int street = m.GroundFloorIndex() - 1;
    Build(m, RAMP, street - 1, 3);                                  // 8 on the street floor
    const int tieFirst = Build(m, SPOT, street - 1, 5).buildingId;  // 8 + 5 + 2
    const int far = Build(m, SPOT, street, 20).buildingId;          // 25
    // Finished, it would measure 10 + 5 = 15 and tie with two others; under construction it gets
    // no distance.
    const int unfinished = Build(m, SPOT, street, 10, false).buildingId;
    const int tieSecond = Build(m, SPOT, street - 1, 1).buildingId;  // 8 + 5 + 2
    const int nearest = Build(m, SPOT, street, 0).buildingId;        // 5
    const int unreachable = Build(m, SPOT, street - 2, 0).buildingId;
    // Before the first check the list is in building order, and the ramp is not part of it.
    ASSERT_EQ(ParkingListIds(m),
              (std::vector<int>{tieFirst, far, unfinished, tieSecond, nearest, unreachable}));

    t.AdvanceSeconds(1);
    // By distance this is 5, 15, 15, 25, followed by the two without one. The equal pair keeps its
    // building order, so the sort has to be stable.
    const std::vector<int> sorted{nearest, tieFirst, tieSecond, far, unfinished, unreachable};
    EXPECT_EQ(ParkingListIds(m), sorted) << "spots never measured stay at the end in their order";

    // A later check over the same distances leaves the order as it is.
    m.isPendingCheckReachabilityOfParkingSlots = true;
    t.AdvanceSeconds(1);
    EXPECT_EQ(ParkingListIds(m), sorted);
}
