/*
 * Checks what the passing of simulated time does to values kept on buildings. One test runs the
 * game second by second until a new quarter hour is read; the other moves the processed time over
 * an hour of the wall clock to begin a new sim day. Both first write recognisable values into the
 * buildings, then see which were replaced and which were left alone.
 */
#include <gtest/gtest.h>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;

TowerBuildingBaseRaw& PlaceFree(TowerCurrentMatch& m, std::string_view code, int floor, int tile) {
    // The new building is found through the id given out last, so the creation must succeed and
    // nothing else may be created before the lookup.
    m.CreateBuildingOnTile(code, {floor, tile}, true);
    return *m.GetBuildingById(m.lastUsedBuildingId);
}

}  // namespace

TEST(TowerBuildingMechanicsClock, QuarterHourRefreshesTheObservedRatingOfBuildingsWithReporting) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(3);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& office = PlaceFree(m, C::BUILD_OFFICE_SMALL, g, 0);
    TowerBuildingBaseRaw& stairs = PlaceFree(m, C::BUILD_STAIRS, g + 1, 10);
    ASSERT_TRUE(office.Template().hasReporting);
    ASSERT_FALSE(stairs.Template().hasReporting);
    t.AdvanceSeconds(2);
    ASSERT_FALSE(office.IsUnderBaseConstruction());

    // Minus five lies outside the range of 0.8 to 1.0 expected later, so a refresh cannot go
    // unnoticed.
    office.lastCachedObservedRatingFactor = -5.0f;
    stairs.lastCachedObservedRatingFactor = -5.0f;
    const int readings = m.Clock().simulatedQuarterHourReadings;
    int seconds = 0;
    // The limit keeps the loop from running forever if no new reading comes.
    while (m.Clock().simulatedQuarterHourReadings == readings && seconds < 400) {
        EXPECT_EQ(office.lastCachedObservedRatingFactor, -5.0f) << "only a new quarter hour refreshes it";
        t.AdvanceSeconds(1);
        ++seconds;
    }
    ASSERT_GT(m.Clock().simulatedQuarterHourReadings, readings);
    EXPECT_GE(office.lastCachedObservedRatingFactor, 0.8f);
    EXPECT_LE(office.lastCachedObservedRatingFactor, 1.0f);
    EXPECT_EQ(stairs.lastCachedObservedRatingFactor, -5.0f) << "stairs have no reporting";
}

TEST(TowerBuildingMechanicsClock, NewSimDayResetsLastDayRatingsAndForgetsParkingNoLongerHeld) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 58, 0));
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1, 1);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& office = PlaceFree(m, C::BUILD_OFFICE_SMALL, g + 1, 0);
    TowerBuildingBaseRaw& held = PlaceFree(m, C::BUILD_PARKING_SPOT_REGULAR, g - 1, 0);
    TowerBuildingBaseRaw& givenUp = PlaceFree(m, C::BUILD_PARKING_SPOT_REGULAR, g - 1, 2);
    TowerBuildingBaseRaw& gone = PlaceFree(m, C::BUILD_PARKING_SPOT_REGULAR, g - 1, 4);
    t.AdvanceSeconds(1);
    const int hourIndex = m.Clock().currentRealHourIndex;

    office.cachedLastDayRating = 0.4f;
    held.cachedLastDayRating = 0.9f;
    TowerCharacterRaw& keeper = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    // A spot is held only while both sides agree: keeper names the spot and the spot names keeper.
    // Below, leaver is in the tower but is never given the spot that names it, so that link is
    // dropped.
    keeper.allocatedParkingSpotId = held.buildingId;
    held.lastCachedAllocatedCharId = keeper.characterId;
    TowerCharacterRaw& leaver = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    givenUp.lastCachedAllocatedCharId = leaver.characterId;
    gone.lastCachedAllocatedCharId = 99'999;  // nobody in the tower has this id

    // Moving the processed time over the wall-clock hour starts a new sim day, before any tick.
    m.AdvanceLastProcessedTimeSeconds(0);
    EXPECT_EQ(office.cachedLastDayRating, 0.4f) << "no new hour, no new day";
    // 3,599 s is less than an hour, so starting shortly after 10:58 it crosses just one full hour
    // and the index rises by one.
    m.AdvanceLastProcessedTimeSeconds(C::SECONDS_IN_ONE_HOUR - 1);
    ASSERT_EQ(m.Clock().currentRealHourIndex, hourIndex + 1);
    // Minus one means no rating is cached; the getter below then works out a fresh one, 0.7, in
    // place of the old 0.4.
    EXPECT_EQ(office.cachedLastDayRating, -1.0f);
    EXPECT_EQ(held.cachedLastDayRating, -1.0f);
    EXPECT_FLOAT_EQ(office.GetCachedLastDayRating(), 0.7f) << "fetched again on demand";
    EXPECT_EQ(held.lastCachedAllocatedCharId, keeper.characterId);
    EXPECT_EQ(givenUp.lastCachedAllocatedCharId, 0);
    EXPECT_EQ(gone.lastCachedAllocatedCharId, 0);
}
