/*
 * Follows visitors from the daily numbers of a tower down to single people walking in. Size,
 * quests, toasts and buildings give daily flows; each hour turns a share of them into people who
 * wait in lists by foot or by car; each tick then lets some of the waiting in, as far as the
 * capacity allows. Most tests build a quiet tower without running the clock and call one of these
 * steps directly, so a flow has to be recomputed before it is read. The last test runs the whole
 * chain through the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerClockTimeData.h"
#include "support/TowerTestGame.h"

namespace {

using Source = TowerPeopleSourceType;
using PeopleList = TowerVisitorFlow::TowerIncomingPeopleList;

// The player's total over all towers lives under this key in the key-value store, apart from the
// count that each match keeps for itself.
constexpr std::string_view RELEASED_OVERALL_KEY = "PREF_TOTAL_RELEASED_PEOPLE_OVERALL";

// A live match whose ground floor, `above` floors over it and `below` basements are built free without
// running the clock: nobody is inside, the start's first block and starting visitors are dropped,
// so every person a test sees is one it made.
TowerCurrentMatch& QuietTower(TowerTestGame& t, int above, int below = 0,
                              TowerTowerSlot slot = TowerTowerSlot::TOWER_01) {
    TowerCurrentMatch& m = t.StartNewMatch(slot);
    const int ground = m.GroundFloorIndex();
    // The ground floor comes first because the loops below grow the tower outwards from its
    // highest and lowest floor, one floor at a time. They end just because each added floor moves
    // that limit.
    if (m.GetTotalUnlockedFloors() == 0) {
        m.AddInitialFreeFloor(ground);
    }
    while (m.unlockedFloorIndexMax < ground + above) {
        m.AddInitialFreeFloor(m.unlockedFloorIndexMax + 1);
    }
    while (m.unlockedFloorIndexMin > ground - below) {
        m.AddInitialFreeFloor(m.unlockedFloorIndexMin - 1);
    }
    // Dropping the first block does not give its identifiers back. Tests therefore compare with
    // lastUsedCharacterId or with the first waiting person, not with fixed numbers.
    m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
    m.VisitorFlow().incomingPeopleByFoot.clear();
    m.VisitorFlow().incomingPeopleByCar.clear();
    m.VisitorFlow().incomingPeopleByMetro.clear();
    return m;
}

// New people get rising identifiers and go to the back, so the front of the list stays the oldest.
// The caller has to pass a source that suits the list, as nothing here compares the two.
void AddWaiting(TowerCurrentMatch& m, PeopleList& list, Source source, int count) {
    for (auto& person : m.VisitorFlow().GeneratePeopleToRelease(source, count)) {
        list.push_back(std::move(person));
    }
}

// People already inside, as if let in earlier.
void AddInside(TowerCurrentMatch& m, int count) {
    // Goes around the release step, so neither the capacity nor a random draw limits the number.
    // That is how tests can put 520 people into a tower made for 400.
    for (auto& person : m.VisitorFlow().GeneratePeopleToRelease(Source::FOOT, count)) {
        m.AddCharacterToInsideList(std::move(person));
    }
}

// Just sets the two fields. No hour begins by this, so the test itself has to ask for the hourly
// block.
void SetSimulatedTime(TowerCurrentMatch& m, int hour, int minute) {
    m.SimulationInfo().currentHourOfDay = hour;
    m.SimulationInfo().currentMinuteOfHour = minute;
}

// A key that was never written reads as 0, the right answer before the first release.
int ReleasedOverall(TowerTestGame& t) {
    return t.keyValueStore.GetInt(RELEASED_OVERALL_KEY, 0);
}

// Also true for an empty list, so callers check the size first.
bool AllOfSource(const PeopleList& list, Source source) {
    return std::all_of(list.begin(), list.end(), [source](const auto& p) { return p->sourceType == source; });
}

// The tower of the hourly-block tests: 35 floors over the ground on 30 tiles and 20 quests done give
// 339 foot and 243 car visitors a day; a finished parking spot in the basement lets cars come.
TowerCurrentMatch& BusyTowerWithParking(TowerTestGame& t, bool withParking = true) {
    // By foot the rate is 0.105 + 0.12 = 0.225 for 35 floors, and 0.225 × 35 × 30 = 236.25, so 3 +
    // 236 + 100 for the quests = 339. By car 0.155 × 1050 = 162.75, so 1 + 162 + 80 = 243.
    TowerCurrentMatch& m = QuietTower(t, 35, 1);
    m.Quests().totalQuestsComplete = 20;
    if (withParking) {
        m.AddInitialFreeBuilding(TowerConstants::BUILD_PARKING_SPOT_REGULAR, m.GroundFloorIndex() - 1, 0);
    }
    return m;
}

}  // namespace

// --- Capacity and daily flows ---

TEST(TowerVisitorFlow, CapacityGrowsWithNetGreatWorkToastsUpToAlmostDouble) {
    // What counts is great-work toasts minus missing-building toasts. A net of 1 gives 1.01 × 400
    // = 404, a net of 2 or more gives 1.8 × 400 = 720, and zero or less leaves 400: three and two
    // toasts net 1 and end at 404 again.
    struct Case {
        int greatWork;
        int missing;
        int capacity;
    };
    const Case cases[] = {
        {0, 0, 400}, {1, 0, 404}, {2, 0, 720}, {5, 0, 720}, {3, 2, 404}, {1, 3, 400}, {0, 4, 400},
    };
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0);
    for (const Case& c : cases) {
        // The toasts are simply overwritten for each case on the same match. The capacity is
        // worked out at the call, so unlike the daily flows it needs no recomputing first.
        m.Notifications().currentCountOfGreatWorkToasts = c.greatWork;
        m.Notifications().currentCountOfMissingBuildingToasts = c.missing;
        EXPECT_EQ(m.VisitorFlow().GetCurrentMaxPeopleInsideTower(), c.capacity)
            << c.greatWork << " / " << c.missing;
    }
}

TEST(TowerVisitorFlow, DailyFlowsFollowTowerSizeQuestsAndToasts) {
    // The fixture tower has 30 tiles per floor. Expected values are the single-precision results;
    // two differ from what exact arithmetic gives (marked).
    struct Case {
        const char* name;
        int floorsAbove;
        int quests;
        int greatWork;
        int missing;
        int countedFloors;
        int foot;
        int car;
        int metro;
    };
    const Case cases[] = {
        // Up to two floors over the ground a tower counts as two floors: 3 + int(0.126 × 60) = 10.
        {"ground only", 0, 0, 0, 0, 2, 10, 4, 6},
        {"two floors", 2, 0, 0, 0, 2, 10, 4, 6},
        {"three floors", 3, 0, 0, 0, 3, 14, 6, 9},
        {"five floors", 5, 0, 0, 0, 5, 23, 10, 17},
        // By car 1 + int((0.03 + 0.05) × 10 × 30): the single-precision sum is 0.079999998 and the
        // product 23.999998, so 24 where exact arithmetic gives 25.
        {"ten floors", 10, 0, 0, 0, 10, 48, 24, 39},
        // By metro int((0.06 + 0.1) × 20 × 30) is int(95.999992) in single precision: 95, not 96.
        {"twenty floors", 20, 0, 0, 0, 20, 111, 67, 95},
        // Quests: 5 people each, 80 % of them by car: bases 18 / 13 / 15.
        {"three quests", 5, 3, 0, 0, 5, 38, 22, 32},
        // Toasts: bonus 0.5 × 3 − 0.3 = 1.2 on the bases, mood 1 + 0.6 − 0.07 = 1.53 on the flows.
        {"praised", 5, 0, 3, 1, 5, 38, 16, 29},
        // Many missing buildings: no negative bonus, and the mood stops at 0.35.
        {"missing everything", 5, 0, 0, 20, 5, 8, 3, 5},
    };
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = QuietTower(t, c.floorsAbove);
        m.Quests().totalQuestsComplete = c.quests;
        m.Notifications().currentCountOfGreatWorkToasts = c.greatWork;
        m.Notifications().currentCountOfMissingBuildingToasts = c.missing;
        // The three cached numbers still describe the match as it was started until this call, so
        // it has to follow the floors, the quests and the toasts.
        m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
        EXPECT_EQ(m.VisitorFlow().GetCountOfFloorsForPeopleReleaseFormula(), c.countedFloors) << c.name;
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, c.foot) << c.name;
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, c.car) << c.name;
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, c.metro) << c.name;
    }
}

TEST(TowerVisitorFlow, TenFloorsOfTwentyTilesDrawSixteenCarsADayInSinglePrecision) {
    // The shipped fifth tower has 20 tiles per floor. With 10 floors over the ground and nothing else:
    // by foot 3 + int((0.03 + 0.12) × 10 × 20) = 33. By car 1 + int((0.03 + 0.05) × 10 × 20): in single
    // precision the sum rounds to 0.079999998 and the product to 15.999999, so 16 a day where exact
    // arithmetic gives 17.
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    TowerCurrentMatch& m = QuietTower(t, 10, 0, TowerTowerSlot::TOWER_05);
    // The expected numbers hold just for 20 tiles per floor. A change of the shipped tower fails
    // here and not in the rounding checks below. By metro 0.13 × 10 × 20 gives the 26.
    ASSERT_EQ(m.GetTowerDef().numTilesPerFloor, 20);
    ASSERT_EQ(m.VisitorFlow().GetCountOfFloorsForPeopleReleaseFormula(), 10);
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 33);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, 16);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, 26);
}

TEST(TowerVisitorFlow, FinishedRestaurantsAndShopsAddVarietyUnfinishedOnesDoNot) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 20);
    const int floor = m.GroundFloorIndex() + 1;
    m.AddInitialFreeBuilding(TowerConstants::BUILD_CAFE_MEDIUM, floor, 0);
    m.AddInitialFreeBuilding(TowerConstants::BUILD_RESTAURANT_SIMPLE, floor, 3);
    m.AddInitialFreeBuilding(TowerConstants::BUILD_SHOP_SMALL, floor, 7);
    m.AddInitialFreeBuilding(TowerConstants::BUILD_SHOP_SMALL, floor, 9);
    m.AddInitialFreeBuilding(TowerConstants::BUILD_SHOP_SMALL, floor, 11);
    // Neither counts: an office is no variety, and a shop still being built is not there yet.
    m.AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, floor, 13);
    // The last argument leaves this shop under construction, while AddInitialFreeBuilding puts up
    // finished buildings at once.
    m.CreateBuildingOnTile(TowerConstants::BUILD_SHOP_SMALL, {floor, 16}, false);
    // Each counted building adds 0.002. The results are 112.11, 67.67 and 95.95, cut to whole
    // people. With one building fewer the walkers would stay at 111, and with a sixth one the
    // metro would reach 95 × 1.012 = 96.14, so the two numbers guard the count from both sides.
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    // Five buildings: variety 1.01 on 111 / 67 / 95 people.
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 112);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, 67);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, 95);
}

TEST(TowerVisitorFlow, TheatresBringSixPeopleEachUpToThreeTheatres) {
    // The car share is cut to whole people: 0.8 × 6 = 4.8 gives 4 for one theatre and 0.8 × 18 =
    // 14.4 gives 14 for the capped bonus. If the fourth theatre brought people too, the walkers
    // would be 1.008 × 57, so 57 instead of 51.
    struct Case {
        int theatres;
        int foot;
        int car;
        int metro;
    };
    // On the 33 / 16 / 26 of ten floors of twenty tiles: 6 more per theatre (80 % of it by car), and
    // each theatre also counts for variety; the fourth theatre only adds variety.
    const Case cases[] = {
        {0, 33, 16, 26},
        {1, 39, 20, 32},  // 1.002 × 39, 1.002 × (16 + 4), 1.002 × 32
        {4, 51, 30, 44},  // 1.008 × 51, 1.008 × (16 + 14), 1.008 × 44: the bonus stays 18
    };
    for (const Case& c : cases) {
        TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
        TowerCurrentMatch& m = QuietTower(t, 10, 0, TowerTowerSlot::TOWER_05);
        for (int i = 0; i < c.theatres; ++i) {
            m.AddInitialFreeBuilding(TowerConstants::BUILD_MOVIE_THEATRE, m.GroundFloorIndex() + 3, 3 * i);
        }
        // Makes sure that all the theatres of the case stand finished, since one that did not fit
        // or was still being built would change both the bonus and the variety.
        ASSERT_EQ(m.GetBuildingCountByInner(TowerBuildingInnerMechanicsType::INNER_THEATRE, true),
                  c.theatres);
        m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, c.foot) << c.theatres;
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, c.car) << c.theatres;
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, c.metro) << c.theatres;
    }
}

TEST(TowerVisitorFlow, ATowerHoldingOnePointThreeTimesItsCapacityDrawsATenthOfItsFlow) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 5);
    // 1.3 × 400 = 520 people inside.
    AddInside(m, 519);
    // 519 is one short of the limit, so the full flow of this tower still holds.
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 23);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, 10);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, 17);
    // The 520th person reaches the limit itself, which already counts as crowded. A tenth of 23,
    // 10 and 17 is cut to 2, 1 and 1.
    AddInside(m, 1);
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 2);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, 1);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByMetro, 1);

    // A great-work toast widens the capacity to 404, so 520 no longer crowd the tower; 526 do.
    m.Notifications().currentCountOfGreatWorkToasts = 1;
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    // The toast also lifts the mood and the flows, so the new numbers are taken as they come and
    // used for comparison. More than 20 by foot shows that the cut to a tenth is gone.
    const int uncrowdedFoot = m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot;
    const int uncrowdedCar = m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar;
    EXPECT_GT(uncrowdedFoot, 20);
    AddInside(m, 5);
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, uncrowdedFoot);
    // 1.3 × 404 = 525.2, so 525 people are still below the limit and the 526th is the first above
    // it. The tenth is cut to a whole number, as the integer division here does.
    AddInside(m, 1);
    m.VisitorFlow().RecalculateCacheIncomingPeopleDailyFlow();
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, uncrowdedFoot / 10);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, uncrowdedCar / 10);
}

// --- Hourly blocks ---

TEST(TowerVisitorFlow, EveryHourWithAPositiveFactorReleasesPeople) {
    // The hour rows and the factor table describe the same hours in two places. If they disagreed,
    // an hour with a positive factor could bring nobody. The factor is looked up by the hour of
    // the row, not by its position.
    const auto& rows = TowerSimulationHourData::Get().Rows();
    ASSERT_EQ(rows.size(), std::size(TowerConstants::HOURS_RELEASE_PEOPLE_FLOW_FACTOR));
    for (const TowerClockTimeData& row : rows) {
        const float factor = TowerConstants::HOURS_RELEASE_PEOPLE_FLOW_FACTOR[row.hourOfDay];
        EXPECT_EQ(row.shouldReleaseChars, factor > 0.0f) << row.hourOfDay;
    }
}

TEST(TowerVisitorFlow, HourlyBlockIsTheHoursShareOfTheDailyFlowPlusOne) {
    struct Case {
        int hour;
        int foot;
        int car;
    };
    // int(factor × 339 / 24) + 1 by foot, int(factor × 243 / 24) + 1 by car.
    const Case cases[] = {{2, 2, 2}, {8, 19, 14}, {10, 15, 11}, {22, 11, 8}};
    TowerTestGame t;
    TowerCurrentMatch& m = BusyTowerWithParking(t);
    for (const Case& c : cases) {
        // The block adds to the lists, so they are emptied to leave just the people of this hour.
        // Identifiers run on from case to case, which is why the first one is read anew each time.
        m.VisitorFlow().incomingPeopleByFoot.clear();
        m.VisitorFlow().incomingPeopleByCar.clear();
        SetSimulatedTime(m, c.hour, 0);
        const int firstId = m.lastUsedCharacterId + 1;
        // With false the whole hour is used, whatever the minute. Hour 10 has the factor 1: 339 /
        // 24 = 14.1 gives 14 + 1 = 15 by foot and 243 / 24 = 10.1 gives 11 by car. Hour 2 with 0.1
        // gives 1.4 and 1.01, so 2 each.
        m.VisitorFlow().CreateHourlyIncomingPeopleBlockNow(false);
        // The block works out the daily flows itself, as no test step has done so before.
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 339);
        EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByCar, 243);
        ASSERT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size()), c.foot) << c.hour;
        ASSERT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByCar.size()), c.car) << c.hour;
        EXPECT_TRUE(m.VisitorFlow().incomingPeopleByMetro.empty());
        EXPECT_TRUE(AllOfSource(m.VisitorFlow().incomingPeopleByFoot, Source::FOOT));
        EXPECT_TRUE(AllOfSource(m.VisitorFlow().incomingPeopleByCar, Source::CAR));
        // New people with the next identifiers, foot first, oldest first.
        EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.front()->characterId, firstId);
        EXPECT_EQ(m.VisitorFlow().incomingPeopleByCar.back()->characterId, m.lastUsedCharacterId);
        EXPECT_EQ(m.lastUsedCharacterId, firstId - 1 + c.foot + c.car);
        // Creating the block just fills the waiting lists; going inside is the work of the release
        // step.
        EXPECT_TRUE(m.allCharsInsideTowerList.empty());
    }
}

TEST(TowerVisitorFlow, CarVisitorsComeOnlyWithAFinishedParkingBuilding) {
    TowerTestGame t;
    TowerCurrentMatch& m = BusyTowerWithParking(t, false);
    // Hour 10 is taken because its factor of 1 would bring 11 people by car, so an empty car list
    // can come just from the missing parking.
    SetSimulatedTime(m, 10, 0);
    m.VisitorFlow().CreateHourlyIncomingPeopleBlockNow(false);
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.size(), 15u);
    EXPECT_TRUE(m.VisitorFlow().incomingPeopleByCar.empty());

    // One being built does not count yet.
    m.CreateBuildingOnTile(TowerConstants::BUILD_PARKING_SPOT_REGULAR, {m.GroundFloorIndex() - 1, 0}, false);
    m.VisitorFlow().CreateHourlyIncomingPeopleBlockNow(false);
    // The list was not emptied, so the second block of 15 comes on top of the first. This also
    // shows that a block was made and just its car part left out.
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.size(), 30u);
    EXPECT_TRUE(m.VisitorFlow().incomingPeopleByCar.empty());
}

TEST(TowerVisitorFlow, NoNewBlockOnceEverybodyReachesOneAndAHalfTimesTheCapacity) {
    // People inside and those waiting by foot and by car are added up: 300 + 200 + 99 = 599 still
    // allows a block, and one more car reaches 600 and does not. The last two rows move the limit
    // to 606 with 405 + 200 and 406 + 200.
    struct Case {
        const char* name;
        int inside;
        int byFoot;
        int byCar;
        int greatWork;
        bool isBlockCreated;
    };
    // 1.5 × 400 = 600; with a great-work toast 1.5 × 404 = 606.
    const Case cases[] = {
        {"599 waiting", 0, 599, 0, 0, true},
        {"600 waiting", 0, 600, 0, 0, false},
        {"inside and waiting by foot and car", 300, 200, 99, 0, true},
        {"inside and waiting reach 600", 300, 200, 100, 0, false},
        {"605 with the wider capacity", 405, 200, 0, 1, true},
        {"606 with the wider capacity", 406, 200, 0, 1, false},
    };
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = BusyTowerWithParking(t);
        m.Notifications().currentCountOfGreatWorkToasts = c.greatWork;
        AddInside(m, c.inside);
        AddWaiting(m, m.VisitorFlow().incomingPeopleByFoot, Source::FOOT, c.byFoot);
        AddWaiting(m, m.VisitorFlow().incomingPeopleByCar, Source::CAR, c.byCar);
        SetSimulatedTime(m, 10, 0);
        // Just a growing number is asked for, not the size of the block, which other tests cover.
        const int before = m.VisitorFlow().CountPeopleWaitingToEnter();
        m.VisitorFlow().CreateHourlyIncomingPeopleBlockNow(false);
        EXPECT_EQ(m.VisitorFlow().CountPeopleWaitingToEnter() > before, c.isBlockCreated) << c.name;
    }
}

TEST(TowerVisitorFlow, ALoadedMatchGetsOnlyTheRestOfTheHoursBlock) {
    // The share of the hour left scales the factor. At 10:57 it is 0.05, and int(0.7) + 1 still
    // brings one person. At 10:58 it is 0.033, well above the 0.01 floor, yet nobody comes, so the
    // minute has a limit of its own. At 2:57 the minute would still do and the floor is what stops
    // the block.
    struct Case {
        int hour;
        int minute;
        int foot;
        int car;
    };
    const Case cases[] = {
        {10, 0, 15, 11}, {10, 30, 8, 6},  // factor 0.5: int(0.5 × 339 / 24) + 1, int(0.5 × 243 / 24) + 1
        {10, 57, 1, 1},  {10, 58, 0, 0},  // the hour is as good as over
        {2, 50, 1, 1},                    // 0.1 × 10 / 60 = 0.017 is still above the 0.01 floor
        {2, 57, 0, 0},                    // 0.1 × 3 / 60 = 0.005 is not
    };
    TowerTestGame t;
    TowerCurrentMatch& m = BusyTowerWithParking(t);
    for (const Case& c : cases) {
        m.VisitorFlow().incomingPeopleByFoot.clear();
        m.VisitorFlow().incomingPeopleByCar.clear();
        SetSimulatedTime(m, c.hour, c.minute);
        // With true the minute counts, as for a match loaded in the middle of an hour.
        m.VisitorFlow().CreateHourlyIncomingPeopleBlockNow(true);
        EXPECT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size()), c.foot)
            << c.hour << ":" << c.minute;
        EXPECT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByCar.size()), c.car)
            << c.hour << ":" << c.minute;
    }
}

TEST(TowerVisitorFlow, InitializingALoadedMatchRecomputesTheFlowsAndAddsTheRestOfTheHour) {
    TowerTestGame t;
    TowerCurrentMatch& m = BusyTowerWithParking(t);
    // No time to catch up, so the frame runs the initialization and no tick.
    m.Clock().lastProcessedDateTime = m.Clock().currentNowDateTime;
    // A value that the formula cannot give here, so the 339 below must come from the
    // initialization.
    m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot = 0;
    SetSimulatedTime(m, 10, 30);
    // The next frame takes this flag as the sign of a loaded match and lowers it when done. The
    // played seconds staying at 0 prove that no tick brought the people, and 8 and 6 are the
    // shares of half past ten.
    m.isPendingInitializeLoadedMatch = true;
    t.Frame();
    EXPECT_FALSE(m.isPendingInitializeLoadedMatch);
    EXPECT_EQ(m.Clock().totalPlayedRealSeconds, 0);
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 339);
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.size(), 8u);
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByCar.size(), 6u);
}

TEST(TowerVisitorFlow, NoPeopleAreGeneratedForAZeroOrNegativeCount) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0);
    // Kept to show that a request for nobody also uses up no identifier. After the two empty
    // calls, the next three people follow it without a gap.
    const int lastId = m.lastUsedCharacterId;
    EXPECT_TRUE(m.VisitorFlow().GeneratePeopleToRelease(Source::FOOT, 0).empty());
    EXPECT_TRUE(m.VisitorFlow().GeneratePeopleToRelease(Source::FOOT, -3).empty());
    EXPECT_EQ(m.lastUsedCharacterId, lastId);
    const auto three = m.VisitorFlow().GeneratePeopleToRelease(Source::CAR, 3);
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three[static_cast<std::size_t>(i)]->characterId, lastId + 1 + i);
        EXPECT_EQ(three[static_cast<std::size_t>(i)]->sourceType, Source::CAR);
        EXPECT_EQ(three[static_cast<std::size_t>(i)]->charType, TowerCharacterType::REGULAR_VISITOR);
    }
}

// --- Release ---

TEST(TowerVisitorFlow, ALongListLetsOnePercentInPerTickOldestFirst) {
    // One percent is cut to a whole number, so 250 waiting let in 2 and 1,999 let in 19. All
    // batches fit into the empty tower, so the capacity plays no part here.
    struct Case {
        int waiting;
        int released;
    };
    const Case cases[] = {{100, 1}, {250, 2}, {1'000, 10}, {1'999, 19}};
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = QuietTower(t, 0);
        AddWaiting(m, m.VisitorFlow().incomingPeopleByFoot, Source::FOOT, c.waiting);
        const int oldestId = m.VisitorFlow().incomingPeopleByFoot.front()->characterId;
        // Lowered first so that the last check shows the release raising it, which asks for the
        // new people to be drawn.
        m.Presentation().isPendingCreateWorldChars = false;
        m.VisitorFlow().ReleasePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
        EXPECT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size()), c.waiting - c.released)
            << c.waiting;
        ASSERT_EQ(static_cast<int>(m.allCharsInsideTowerList.size()), c.released) << c.waiting;
        for (int i = 0; i < c.released; ++i) {
            // People are taken from the front of the waiting list and appended inside, so the
            // order of arrival survives the move.
            EXPECT_EQ(m.allCharsInsideTowerList[static_cast<std::size_t>(i)]->characterId, oldestId + i);
        }
        EXPECT_EQ(m.VisitorFlow().totalReleasedPeopleCount, c.released);
        EXPECT_TRUE(m.Presentation().isPendingCreateWorldChars);
    }
}

TEST(TowerVisitorFlow, FiftyWaitingLetOneInOnAboutHalfTheTicks) {
    constexpr int TICKS = 1'000;
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0);
    AddWaiting(m, m.VisitorFlow().incomingPeopleByFoot, Source::FOOT, 50);
    // The replacements are made before the random generator is reseeded, so making people cannot
    // use up draws that the release should get. At most one leaves per tick, so one replacement
    // per tick is enough.
    PeopleList reserve;
    AddWaiting(m, reserve, Source::FOOT, TICKS);
    // Only the release draws from here on.
    t.random = TowerRandom(2024);
    int ticksWithRelease = 0;
    for (int tick = 0; tick < TICKS; ++tick) {
        m.VisitorFlow().ReleasePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
        // Valid just because the list is filled up to fifty again at the end of each pass.
        const int released = 50 - static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size());
        ASSERT_LE(released, 1);
        ticksWithRelease += released;
        // Keep fifty waiting and the tower far from full.
        for (const auto& person : m.allCharsInsideTowerList) {
            person->isCharDeleted = true;
        }
        // Without emptying the tower, some 500 people would gather in it, and the capacity of 400
        // would start to hold the release back.
        m.PurgeDeletedCharacters();
        for (int i = 0; i < released; ++i) {
            // A replacement goes to the back and keeps the list at fifty, and with it the chance
            // the same in each tick.
            m.VisitorFlow().incomingPeopleByFoot.push_back(std::move(reserve.front()));
            reserve.pop_front();
        }
    }
    // One person with probability 51 / 100 per tick: about 510 of 1,000 (standard deviation 16).
    EXPECT_GE(ticksWithRelease, 450);
    EXPECT_LE(ticksWithRelease, 570);
    // The count this seed gives: 522 of its first 1,000 draws in [0, 100) are at most 50.
    EXPECT_EQ(ticksWithRelease, 522);
    // The count of released people does not fall when they are removed from the tower, so it still
    // equals the sum of all ticks.
    EXPECT_EQ(m.VisitorFlow().totalReleasedPeopleCount, ticksWithRelease);
}

TEST(TowerVisitorFlow, ATowerAtCapacityLetsInOnlyAFifthOfTheBatch) {
    // A batch goes in whole just when it fits: 390 + 10 = 400 does, 391 + 10 = 401 does not and is
    // cut to 10 / 5 = 2. The fifth is a whole number, so a batch of five still gives 1 and a batch
    // of four gives none. The cut batch enters even when the tower is already full, so the number
    // inside can pass the capacity.
    struct Case {
        const char* name;
        int inside;
        int waiting;
        int greatWork;
        int released;
    };
    const Case cases[] = {
        {"room for the whole batch", 390, 1'000, 0, 10},
        {"one short of room", 391, 1'000, 0, 2},
        {"full", 400, 1'000, 0, 2},
        {"a batch of five", 396, 500, 0, 1},
        {"a batch of four", 397, 400, 0, 0},
        {"a batch of one", 400, 150, 0, 0},
        {"room under the wider capacity", 394, 1'000, 1, 10},
        {"full under the wider capacity", 395, 1'000, 1, 2},
    };
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = QuietTower(t, 0);
        m.Notifications().currentCountOfGreatWorkToasts = c.greatWork;
        AddInside(m, c.inside);
        AddWaiting(m, m.VisitorFlow().incomingPeopleByFoot, Source::FOOT, c.waiting);
        m.VisitorFlow().ReleasePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
        EXPECT_EQ(static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size()), c.waiting - c.released)
            << c.name;
        EXPECT_EQ(static_cast<int>(m.allCharsInsideTowerList.size()), c.inside + c.released) << c.name;
    }
}

TEST(TowerVisitorFlow, AnEmptyListReleasesNobody) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0);
    m.Presentation().isPendingCreateWorldChars = false;
    m.VisitorFlow().ReleasePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
    // Taking a single person from an empty list gives null and not an error, so callers have to
    // test the pointer.
    EXPECT_EQ(m.VisitorFlow().ReleaseSinglePeopleFromList(m.VisitorFlow().incomingPeopleByCar), nullptr);
    // The whole release step also has to cope with empty lists. Neither count moves and the flag
    // stays down, so no drawing is asked for in vain.
    m.VisitorFlow().TickReleaseIncomingPeopleIfNeeded();
    EXPECT_TRUE(m.allCharsInsideTowerList.empty());
    EXPECT_EQ(m.VisitorFlow().totalReleasedPeopleCount, 0);
    EXPECT_EQ(ReleasedOverall(t), 0);
    EXPECT_FALSE(m.Presentation().isPendingCreateWorldChars);
}

TEST(TowerVisitorFlow, ReleasedPeopleAreCountedForTheMatchAndForThePlayer) {
    TowerTestGame t;
    {
        TowerCurrentMatch& first = QuietTower(t, 0);
        AddWaiting(first, first.VisitorFlow().incomingPeopleByFoot, Source::FOOT, 2);
        // The pointer is just a view: the list of people inside owns the person, who stands at its
        // back.
        TowerCharacterRaw* released =
            first.VisitorFlow().ReleaseSinglePeopleFromList(first.VisitorFlow().incomingPeopleByFoot);
        ASSERT_NE(released, nullptr);
        EXPECT_EQ(first.allCharsInsideTowerList.back().get(), released);
        EXPECT_EQ(first.VisitorFlow().incomingPeopleByFoot.size(), 1u);
        AddWaiting(first, first.VisitorFlow().incomingPeopleByFoot, Source::FOOT, 1'000);
        // One of the first two is still waiting, so 1,001 people let in 10. With the one let in
        // singly the count is 11.
        first.VisitorFlow().ReleasePeopleFromList(first.VisitorFlow().incomingPeopleByFoot);
        EXPECT_EQ(first.VisitorFlow().totalReleasedPeopleCount, 11);
        EXPECT_EQ(ReleasedOverall(t), 11);
    }
    // Another tower counts from zero; the player's count goes on.
    TowerCurrentMatch& second = QuietTower(t, 0, 0, TowerTowerSlot::TOWER_02);
    AddWaiting(second, second.VisitorFlow().incomingPeopleByCar, Source::CAR, 300);
    // One percent of 300 is 3. The new match therefore shows 3, while the player's count goes from
    // 11 to 14.
    second.VisitorFlow().ReleasePeopleFromList(second.VisitorFlow().incomingPeopleByCar);
    EXPECT_EQ(second.VisitorFlow().totalReleasedPeopleCount, 3);
    EXPECT_EQ(ReleasedOverall(t), 14);
}

TEST(TowerVisitorFlow, PeopleAreFoundByIdFromTheirArrivalUntilTheyAreFreed) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0);
    AddWaiting(m, m.VisitorFlow().incomingPeopleByFoot, Source::FOOT, 3);
    const int waitingId = m.VisitorFlow().incomingPeopleByFoot.back()->characterId;
    TowerCharacterRaw* first =
        m.VisitorFlow().ReleaseSinglePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
    TowerCharacterRaw* second =
        m.VisitorFlow().ReleaseSinglePeopleFromList(m.VisitorFlow().incomingPeopleByFoot);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m.FindCharacterById(first->characterId), first);
    EXPECT_EQ(m.FindCharacterById(second->characterId), second);
    // The lookup covers people inside, so somebody in a waiting list is not found although the
    // identifier is already given out.
    EXPECT_EQ(m.FindCharacterById(waitingId), nullptr) << "still waiting outside";
    EXPECT_EQ(m.FindCharacterById(0), nullptr);

    // Deleted people are still there until the frame frees them.
    const int firstId = first->characterId;
    // This just marks the person. The identifier was copied beforehand because `first` must not be
    // read once the purge has freed the person.
    m.DeleteCharacterDelayed(*first);
    EXPECT_EQ(m.FindCharacterById(firstId), first);
    m.PurgeDeletedCharacters();
    EXPECT_EQ(m.FindCharacterById(firstId), nullptr);
    EXPECT_EQ(m.FindCharacterById(second->characterId), second);

    // An id already inside cannot come in twice.
    auto twin = m.VisitorFlow().GeneratePeopleToRelease(Source::FOOT, 1);
    ASSERT_EQ(twin.size(), 1u);
    // Generated people get fresh identifiers, so a clash has to be made by hand. The list refuses
    // it with an error and keeps its one person, since two people with one identifier could not be
    // told apart by the lookup.
    twin.front()->characterId = second->characterId;
    EXPECT_THROW(m.AddCharacterToInsideList(std::move(twin.front())), TowerError);
    EXPECT_EQ(m.allCharsInsideTowerList.size(), 1u);
}

TEST(TowerVisitorFlow, PassengersOfParkedCarsStepOutOnFootWhereTheCarStands) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0, 1);
    const int basement = m.GroundFloorIndex() - 1;
    AddWaiting(m, m.VisitorFlow().incomingPeopleByCar, Source::CAR, 150);
    // 120 slots are more than a tick can use, so the limit of 100 shows. The remainder by 30 keeps
    // the tiles within the width of the floor and lets each passenger be matched to the slot in
    // its turn.
    for (int i = 0; i < 120; ++i) {
        m.VisitorFlow().listExtraFakeCarSlots.push_back({basement, i % 30});
    }
    const int firstCarId = m.VisitorFlow().incomingPeopleByCar.front()->characterId;
    m.VisitorFlow().TickReleaseIncomingPeopleIfNeeded();

    // One car arrival by the usual rule (1 % of 150), then 100 passengers, the most a tick lets out.
    ASSERT_EQ(m.allCharsInsideTowerList.size(), 101u);
    // 150 waiting minus 1 by the usual rule minus 100 passengers leaves 49. Slots are used up from
    // the front, one per passenger, so 20 remain and the first of them is number 100, at tile 10.
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByCar.size(), 49u);
    EXPECT_EQ(m.VisitorFlow().listExtraFakeCarSlots.size(), 20u);
    EXPECT_EQ(m.VisitorFlow().listExtraFakeCarSlots.front(), (TowerCoordsFloorTile{basement, 100 % 30}));
    const TowerCharacterRaw& driver = *m.allCharsInsideTowerList.front();
    EXPECT_EQ(driver.characterId, firstCarId);
    EXPECT_EQ(driver.sourceType, Source::CAR);
    // The person let in by the usual rule uses no slot and keeps the car as source. Passengers
    // come from the same car list, but their source turns to foot and they carry the place of the
    // slot.
    EXPECT_EQ(driver.fakeEnterByCarPosition, TowerCoordsFloorTile::NULL_COORDS);
    for (int i = 0; i < 100; ++i) {
        const TowerCharacterRaw& passenger = *m.allCharsInsideTowerList[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(passenger.characterId, firstCarId + 1 + i);
        EXPECT_EQ(passenger.sourceType, Source::FOOT);
        EXPECT_EQ(passenger.fakeEnterByCarPosition, (TowerCoordsFloorTile{basement, i % 30}));
    }
    EXPECT_EQ(m.VisitorFlow().totalReleasedPeopleCount, 101);
    EXPECT_EQ(ReleasedOverall(t), 101);
}

TEST(TowerVisitorFlow, CarPassengersStopWhenTheCarListOrTheFakeSlotsRunOut) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0, 1);
    const TowerCoordsFloorTile slot{m.GroundFloorIndex() - 1, 4};

    // No fake slots: only the usual release.
    AddWaiting(m, m.VisitorFlow().incomingPeopleByCar, Source::CAR, 150);
    m.VisitorFlow().TickReleaseIncomingPeopleIfNeeded();
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByCar.size(), 149u);
    EXPECT_EQ(m.allCharsInsideTowerList.size(), 1u);

    // More slots than waiting cars: everybody comes, the rest of the slots stay for later cars.
    m.VisitorFlow().incomingPeopleByCar.clear();
    AddWaiting(m, m.VisitorFlow().incomingPeopleByCar, Source::CAR, 3);
    // Five slots for three people: this time the car list runs out first.
    m.VisitorFlow().listExtraFakeCarSlots.assign(5, slot);
    m.VisitorFlow().TickReleaseIncomingPeopleIfNeeded();
    EXPECT_TRUE(m.VisitorFlow().incomingPeopleByCar.empty());
    EXPECT_EQ(m.allCharsInsideTowerList.size(), 4u);
    const auto passengers = std::count_if(m.allCharsInsideTowerList.begin(), m.allCharsInsideTowerList.end(),
                                          [&](const auto& p) { return p->fakeEnterByCarPosition == slot; });
    // The short list may have let one car in by the usual rule first; the others came as passengers.
    EXPECT_GE(passengers, 2);
    // The usual rule draws at random for a list this short, so either two or three people use
    // slots. The check therefore ties the slots left to the passengers actually found: 3 or 2 of
    // the 5 remain.
    EXPECT_EQ(static_cast<int>(m.VisitorFlow().listExtraFakeCarSlots.size()),
              5 - static_cast<int>(passengers));
}

// --- First destinations ---

TEST(TowerVisitorFlow, RandomFirstDestinationIsAboveGroundAndBelowTheTopFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 5, 2);
    const int ground = m.GroundFloorIndex();
    std::set<int> floors;
    std::set<int> tiles;
    // Each tile is hit about 67 times on average if the draw is even, so a tile never seen would
    // mean that it cannot be drawn.
    for (int i = 0; i < 2'000; ++i) {
        const TowerCoordsFloorTile dest = m.GetRandomInitialDestForChar();
        ASSERT_GE(dest.floorIndex, ground);
        ASSERT_LT(dest.floorIndex, ground + 5);
        ASSERT_GE(dest.tileIndex, 0);
        ASSERT_LT(dest.tileIndex, 30);
        floors.insert(dest.floorIndex);
        tiles.insert(dest.tileIndex);
    }
    // Five floors over the ground give the range from the ground to the fourth of them. The top
    // floor and the two basements stay out.
    EXPECT_EQ(floors.size(), 5u);
    EXPECT_EQ(tiles.size(), 30u);
}

TEST(TowerVisitorFlow, RandomFirstDestinationOfAGroundFloorTowerIsTheGroundFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 0, 1);
    std::set<int> tiles;
    for (int i = 0; i < 500; ++i) {
        // Here the ground floor is also the top floor, so leaving out the top would leave nothing
        // to choose from. The ground floor is taken all the same, and the basement is not used as
        // a way out.
        const TowerCoordsFloorTile dest = m.GetRandomInitialDestForChar();
        ASSERT_EQ(dest.floorIndex, m.GroundFloorIndex());
        ASSERT_GE(dest.tileIndex, 0);
        ASSERT_LT(dest.tileIndex, 30);
        tiles.insert(dest.tileIndex);
    }
    EXPECT_EQ(tiles.size(), 30u);
}

// --- Through the clock ---

TEST(TowerVisitorFlow, ANewMatchLetsItsFortyStartingVisitorsComeEveryTwelveTicks) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    EXPECT_EQ(m.VisitorFlow().pendingReleaseInitialCharsCount, TowerConstants::NEW_TOWER_RELEASE_CHARS_COUNT);
    // The start already brought the first hour's block (one person for an empty tower) and the daily flows.
    EXPECT_EQ(m.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot, 10);
    EXPECT_EQ(m.lastUsedCharacterId, TowerConstants::FIRST_ID_COUNTER_VALUE + 1);
    const int ground = m.GroundFloorIndex();
    // Two floors over the ground still count as the least size of two floors, so the daily flow
    // stays at 10 and each hourly block at one person.
    for (int f = ground; f <= ground + 2; ++f) {
        m.AddInitialFreeFloor(f);
    }

    // The match starts at 10:00 on the wall clock, so tick s is second s of the simulated day: hours
    // 1–7 and 8 begin at seconds 196, 208, … 268 and 464, each bringing a block of one person; no
    // hour begins on a starting visitor's tick.
    const std::set<int> hourStarts = {196, 208, 220, 232, 244, 256, 268, 464};
    int expectedLastId = m.lastUsedCharacterId;
    int expectedPending = TowerConstants::NEW_TOWER_RELEASE_CHARS_COUNT;
    for (int tick = 1; tick <= 600; ++tick) {
        // Each pass has to run exactly one tick, or the expected numbers below would slip. The
        // first uses a bare frame because advancing the clock as well would add a second.
        if (tick == 1) {
            t.Frame();  // the start left one second to run
        } else {
            t.AdvanceSeconds(1);
        }
        ASSERT_EQ(m.Clock().totalPlayedRealSeconds, tick);
        // Ticks 1, 13, 25 and so on up to 1 + 12 × 39 = 469 make 40 visitors. The hour starts
        // leave a remainder of 4 or 8 by 12, never 1, so a tick adds at most one person and the
        // newest identifier is easy to assign.
        const bool isStartingVisitorTick = tick % 12 == 1 && tick <= 1 + 12 * 39;
        if (isStartingVisitorTick) {
            --expectedPending;
            ++expectedLastId;
        }
        if (hourStarts.count(tick) > 0) {
            ++expectedLastId;
        }
        ASSERT_EQ(m.VisitorFlow().pendingReleaseInitialCharsCount, expectedPending) << tick;
        ASSERT_EQ(m.lastUsedCharacterId, expectedLastId) << tick;
        if (isStartingVisitorTick) {
            // The newest person waits by foot or was let in by this tick's release.
            const int id = m.lastUsedCharacterId;
            const auto hasId = [id](const auto& p) { return p->characterId == id; };
            const auto waiting = std::find_if(m.VisitorFlow().incomingPeopleByFoot.begin(),
                                              m.VisitorFlow().incomingPeopleByFoot.end(), hasId);
            const auto inside =
                std::find_if(m.allCharsInsideTowerList.begin(), m.allCharsInsideTowerList.end(), hasId);
            // The release of the same tick may already have taken the newcomer from the waiting
            // list, so both places are searched and one of them has to hold the person.
            ASSERT_TRUE(waiting != m.VisitorFlow().incomingPeopleByFoot.end() ||
                        inside != m.allCharsInsideTowerList.end())
                << tick;
            EXPECT_EQ(waiting != m.VisitorFlow().incomingPeopleByFoot.end() ? (*waiting)->sourceType
                                                                            : (*inside)->sourceType,
                      Source::FOOT);
        }
        // Everybody made so far waits or was let in; nobody comes by car without a parking.
        ASSERT_TRUE(m.VisitorFlow().incomingPeopleByCar.empty());
        // The identifiers given out equal the people waiting plus those ever let in. Counting
        // releases and not the people inside keeps this true even after visitors have left the
        // tower.
        ASSERT_EQ(m.lastUsedCharacterId - TowerConstants::FIRST_ID_COUNTER_VALUE,
                  static_cast<int>(m.VisitorFlow().incomingPeopleByFoot.size()) +
                      m.VisitorFlow().totalReleasedPeopleCount)
            << tick;
    }
    // All 40 starting visitors have come. With the 8 hourly blocks and the one person from the
    // start this makes 49 people.
    EXPECT_EQ(m.VisitorFlow().pendingReleaseInitialCharsCount, 0);
    // Short lists let people in now and then: most of the 49 have come in by now.
    EXPECT_GT(m.VisitorFlow().totalReleasedPeopleCount, 20);
    // This is the one match of the player, so both counts must agree.
    EXPECT_EQ(ReleasedOverall(t), m.VisitorFlow().totalReleasedPeopleCount);
}
