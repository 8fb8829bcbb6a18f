/*
 * Runs single buildings second by second and checks what their mechanics do to people, money,
 * ratings and stairs. A match is opened with free floors, a building is placed in it or
 * constructed directly, people are put on its queue or inside, and TickBuildingBaseSimulation runs
 * one step. Payment depends on flags in the match's SimulationInfo, which the tests raise and
 * clear themselves. Income is measured as a difference in currentMoney and compared with people *
 * hourly rate * 0.25 * rating modifier. A few tests go through the match's own step instead, to
 * cover the skipping of idle buildings and the removal of stairs during the walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingMechanicsBase.h"
#include "model/TowerBuildingMechanicsBillboard.h"
#include "model/TowerBuildingMechanicsFactory.h"
#include "model/TowerBuildingMechanicsStairs.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;
using Inner = TowerBuildingInnerMechanicsType;
using Move = TowerCharacterMoveState;

// The last-day rating of a building without history, 0.7 (kept as a float), gives this revenue modifier.
constexpr double NO_HISTORY_MODIFIER = 1.0 + (static_cast<double>(0.7f) - 0.65) / 0.35 * 0.2;
// Earnings are read as differences of a match's money, which is in the millions.
constexpr double MONEY_TOLERANCE = 1e-6;

// A template the fixture configuration lacks (an escalator, a café paying 100 a person, a paying
// parking spot); buildings of it are made directly and never enter the cache.
TowerBuildingTemplate MakeTemplate(std::string code, Inner inner, int width, int height, int capacity,
                                   int revenue) {
    // No modules are added, so buildings of such a template have no income or desire bonus and the
    // expected amounts need only the numbers passed in. The derived values are computed last, once
    // the fields are set.
    TowerBuildingTemplate t;
    t.buildingType = std::move(code);
    t.innerMechanicsType = inner;
    t.tilesWidth = width;
    t.tilesHeight = height;
    t.maxPeopleInsideBuildingBase = capacity;
    t.baseRevenuePerPersonPerSimHour = revenue;
    t.ComputeDerivedValues();
    return t;
}

// A tower of the fixture configuration whose buildings' steps the tests run themselves, so the
// people's own state machine never moves anybody here.
class BuildingMechanicsTest : public ::testing::Test {
  protected:
    // Thirty floors leave room for the rating cases, which place buildings 25 floors above the
    // ground.
    void SetUp() override { Open(TowerTowerSlot::TOWER_01, 30); }

    // Also opens one floor below ground, which the parking and basement cases use. The flags are
    // cleared last, so that a quarter hour or hour left over from starting the match cannot make
    // the first hand-run step pay or recompute.
    void Open(TowerTowerSlot slot, int floorsAbove) {
        m = &t.StartMatchWithFreeFloors(floorsAbove, 1, slot);
        g = m->GroundFloorIndex();
        ClearTickFlags();
    }

    // Tests that step a building directly do not run the match's clock, so a raised flag stays
    // raised until it is cleared here or by the test.
    void ClearTickFlags() {
        m->SimulationInfo().isCurrentTickNewSimQuarterHour = false;
        m->SimulationInfo().isCurrentTickNewSimHour = false;
    }

    // A free building, finished on the spot.
    TowerBuildingBaseRaw& Place(std::string_view code, int floor, int tile) {
        // The new building is found through lastUsedBuildingId, which is read right after the
        // creation, before another building can take its place. The code check confirms that the
        // id belongs to the building asked for.
        m->CreateBuildingOnTile(code, {floor, tile}, true);
        TowerBuildingBaseRaw& b = *m->GetBuildingById(m->lastUsedBuildingId);
        EXPECT_TRUE(b.IsOfCode(code));
        // The remaining time goes to zero before the finish handler runs, so that whatever the
        // handler recalculates sees a finished building.
        b.baseConstructionTimeLeftSecs = 0.0f;
        b.OnConstructionFinished();
        return b;
    }

    // A person standing at the building's entrance, on its queue.
    TowerCharacterRaw& Queued(TowerBuildingBaseRaw& b) {
        // The position is set before queuing because a building step drops a front person who is
        // not standing at the building. Without this line nobody would be let in.
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        p.currentPos = b.positionCoords;
        m->ExecuteCharEnterQueue(b, p);
        return p;
    }

    // Passes through the queue but calls the entry directly, so no building step runs: no second
    // is used up, nothing is paid and the first step stays due.
    TowerCharacterRaw& Inside(TowerBuildingBaseRaw& b) {
        TowerCharacterRaw& p = Queued(b);
        m->ExecuteCharEnterBuildingFromQueue(b, p);
        return p;
    }

    // One building step at a tick that starts a new sim quarter hour.
    void QuarterHourTick(TowerBuildingBaseRaw& b) {
        // The flag is up for this one step only. Left raised, it would make later plain steps pay
        // as well.
        m->SimulationInfo().isCurrentTickNewSimQuarterHour = true;
        b.TickBuildingBaseSimulation();
        m->SimulationInfo().isCurrentTickNewSimQuarterHour = false;
    }

    // What one quarter-hour payment adds to the money.
    double EarnedAtQuarterHour(TowerBuildingBaseRaw& b) {
        // Reads the match's money rather than the building's own total, so it proves that the
        // payment reached the player.
        const double before = m->currentMoney;
        QuarterHourTick(b);
        return m->currentMoney - before;
    }

    // The match that m points to is run by t, so t has to stay alive for as long as m is used.
    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    int g = 0;
};

// --- Factory ---

TEST_F(BuildingMechanicsTest, FactoryBuildsTheMechanicsOfEachKind) {
    // Each kind also says when its step has nothing to do: a new kind with work of its own must
    // appear here with its answer, since idle buildings are skipped between quarter hours.
    struct Case {
        std::string_view code;
        int floorOffset;
        const std::type_info* expected;  // nullptr: no mechanics
        bool isIdleEmptyAfterAStep;
        std::optional<bool> isIdleWithSomebodyInside;  // none: nobody goes in
    };
    // The floor offsets keep the buildings apart although they all start at tile 0. The stairs
    // cover floors 3 and 4, so the next building stands on 6.
    const Case cases[] = {
        {C::BUILD_OFFICE_SMALL, 1, &typeid(TowerBuildingMechanicsBase), true, true},
        {C::BUILD_HOTEL_SMALL, 2, &typeid(TowerBuildingMechanicsBase), true, true},
        {C::BUILD_STAIRS, 3, &typeid(TowerBuildingMechanicsStairs), true, false},
        {C::BUILD_BILLBOARD, 6, &typeid(TowerBuildingMechanicsBillboard), false, std::nullopt},
        {C::BUILD_SHOP_TINY, 7, nullptr, true, std::nullopt},
    };
    for (const Case& c : cases) {
        TowerBuildingBaseRaw& b = Place(c.code, g + c.floorOffset, 0);
        if (c.expected == nullptr) {
            EXPECT_EQ(b.innerMechanics, nullptr) << c.code;
            EXPECT_EQ(b.GetCurrentRevenuePerPersonPerSimHour(), 0.0) << c.code;
        } else {
            ASSERT_NE(b.innerMechanics, nullptr) << c.code;
            // typeid compares the exact dynamic type, so a derived mechanics class would not pass
            // where the base class is expected.
            EXPECT_EQ(typeid(*b.innerMechanics), *c.expected) << c.code;
            EXPECT_FALSE(b.IsInnerTickIdleUntilNextQuarterHour()) << c.code << ": its first step is due";
        }
        b.TickBuildingBaseSimulation();
        EXPECT_EQ(b.IsInnerTickIdleUntilNextQuarterHour(), c.isIdleEmptyAfterAStep) << c.code;
        if (!c.isIdleWithSomebodyInside) {
            continue;
        }
        // A person on the queue is work for the next second in each kind tested here. Once inside,
        // office and hotel guests only matter at the quarter hour, but somebody on the stairs must
        // have their crossing time checked each second, so stairs stay busy.
        TowerCharacterRaw& p = Queued(b);
        EXPECT_FALSE(b.IsInnerTickIdleUntilNextQuarterHour()) << c.code << ": a queue";
        m->ExecuteCharEnterBuildingFromQueue(b, p);
        EXPECT_EQ(b.IsInnerTickIdleUntilNextQuarterHour(), *c.isIdleWithSomebodyInside) << c.code;
    }
}

TEST_F(BuildingMechanicsTest, UnknownInnerMechanicsTypeFailsAndIsLogged) {
    // The template itself can be made with the unknown kind, which is why this stands outside the
    // try block. The refusal comes from the building's constructor, where the mechanics are
    // chosen.
    const TowerBuildingTemplate broken = MakeTemplate("BUILD_BROKEN", static_cast<Inner>(13), 1, 1, 1, 0);
    try {
        TowerBuildingBaseRaw b(*m, 900, broken, {g, 0}, 0.0f, 0);
        FAIL() << "a building of an unknown kind was made";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - inner mechanics not implemented: 13");
    }
    // The number of the kind appears both in the exception and in the log line, so either is
    // enough to identify it.
    EXPECT_TRUE(t.log.Contains("ERRO - switch nao implementado!! 13"));
}

// --- Observed rating ---

TEST_F(BuildingMechanicsTest, ObservedRatingFollowsKindHeightAndTheRandomDraw) {
    struct Case {
        std::string_view code;
        int floorsAboveGround;
        float centre;
    };
    // Every centre starts from 0.7. Offices gain 0.2 near the street and 0.1 on high floors,
    // hotels gain only the 0.1 for height, and cafés gain neither. Each refresh then adds a draw
    // between -0.1 and 0.1.
    const Case cases[] = {
        {C::BUILD_OFFICE_SMALL, 0, 0.9f},   // near the street
        {C::BUILD_OFFICE_SMALL, 5, 0.7f},   // no longer near, not yet high
        {C::BUILD_OFFICE_SMALL, 25, 0.8f},  // high floors
        {C::BUILD_HOTEL_SMALL, 25, 0.8f},
        {C::BUILD_HOTEL_SMALL, 3, 0.7f},  // hotels gain nothing near the street
        {C::BUILD_CAFE_MEDIUM, 25, 0.7f},
        {C::BUILD_CAFE_MEDIUM, -1, 0.7f},
    };
    int tile = 0;
    for (const Case& c : cases) {
        TowerBuildingBaseRaw& b = Place(c.code, g + c.floorsAboveGround, tile);
        // Three cases share floor 25, so each building starts where the previous one ended.
        tile += b.Template().tilesWidth;
        std::set<float> seen;
        for (int i = 0; i < 40; ++i) {
            // A copy of the generator foretells the draw without using it up. This works only
            // while a refresh makes the same single Range call as its first draw; an additional
            // draw before it would break the expectation.
            TowerRandom next = t.random;
            const float expected = c.centre + next.Range(-0.1f, 0.1f);
            b.RefreshObservedRating();
            EXPECT_FLOAT_EQ(b.lastCachedObservedRatingFactor, expected)
                << c.code << " at " << c.floorsAboveGround;
            EXPECT_GE(b.lastCachedObservedRatingFactor, c.centre - 0.1f - 1e-6f);
            EXPECT_LE(b.lastCachedObservedRatingFactor, c.centre + 0.1f + 1e-6f);
            seen.insert(b.lastCachedObservedRatingFactor);
        }
        // Forty draws giving more than ten different values rule out a rating that is computed
        // once and kept, without demanding that no value ever repeats.
        EXPECT_GT(seen.size(), 10u) << "every refresh draws anew";
    }
}

TEST_F(BuildingMechanicsTest, DesireModuleRaisesTheRatingAndOneIsTheCeiling) {
    TowerBuildingBaseRaw& cafe = Place(C::BUILD_CAFE_MEDIUM, g + 5, 0);
    // Entry 1 is the café's desire module, and index 0 is its first level. The bonus is read from
    // a cache, so the recalculation must follow the write.
    cafe.moduleLevelIndexArray[1] = 0;
    cafe.RecalculateAllCachedVars();
    const int percent =
        cafe.GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_DESIRE);
    ASSERT_GT(percent, 0);
    TowerRandom next = t.random;
    cafe.RefreshObservedRating();
    EXPECT_FLOAT_EQ(cafe.lastCachedObservedRatingFactor,
                    std::min(1.0f, static_cast<float>(percent) / 100.0f + 0.7f + next.Range(-0.1f, 0.1f)));

    cafe.moduleLevelIndexArray[1] = 4;
    cafe.RecalculateAllCachedVars();
    // With at least 40 percent, even the lowest draw reaches the ceiling: 0.4 + 0.7 - 0.1 = 1.0.
    // That is why the loop below can expect exactly 1 without foretelling the draws.
    ASSERT_GE(cafe.GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_DESIRE), 40);
    for (int i = 0; i < 10; ++i) {
        cafe.RefreshObservedRating();
        EXPECT_EQ(cafe.lastCachedObservedRatingFactor, 1.0f);
    }
}

TEST(TowerBuildingMechanics, SameSeedGivesTheSameObservedRatings) {
    std::vector<float> ratings[2];
    // Each run gets its own game, so nothing but the seed connects the two. The lists are compared
    // without a tolerance because equal draws must give identical floats.
    for (auto& run : ratings) {
        TowerTestGame t;
        TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
        m.CreateBuildingOnTile(C::BUILD_OFFICE_SMALL, {m.GroundFloorIndex(), 0}, true);
        TowerBuildingBaseRaw& office = *m.GetBuildingById(m.lastUsedBuildingId);
        for (int i = 0; i < 5; ++i) {
            office.RefreshObservedRating();
            run.push_back(office.lastCachedObservedRatingFactor);
        }
    }
    EXPECT_EQ(ratings[0], ratings[1]);
}

TEST_F(BuildingMechanicsTest, FirstStepRefreshesTheRatingOnce) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    // A rating of -5 cannot come from a refresh, so it shows whether a step wrote the field. The
    // first step replaces it and clears the pending mark; the second finds no mark and leaves the
    // value alone.
    office.lastCachedObservedRatingFactor = -5.0f;
    office.TickBuildingBaseSimulation();
    EXPECT_GE(office.lastCachedObservedRatingFactor, 0.6f);
    EXPECT_FALSE(office.innerMechanics->isPendingRefreshObservedRating);
    office.lastCachedObservedRatingFactor = -5.0f;
    office.TickBuildingBaseSimulation();
    EXPECT_EQ(office.lastCachedObservedRatingFactor, -5.0f) << "later refreshes come from the match's clock";
}

// --- Revenue ---

TEST_F(BuildingMechanicsTest, CafeWithThreeInsideEarnsAQuarterOfItsHourlyRate) {
    const TowerBuildingTemplate paying =
        MakeTemplate("BUILD_CAFE_TEST", Inner::INNER_RESTAURANT, 3, 1, 8, 100);
    // The template is declared before the building, so it is destroyed after it. The building is
    // not placed in the match, only constructed with the match as its owner.
    TowerBuildingBaseRaw cafe(*m, 900, paying, {g + 2, 0}, 0.0f, 0);
    for (int i = 0; i < 3; ++i) {
        Inside(cafe);
    }
    EXPECT_DOUBLE_EQ(cafe.GetCurrentRevenuePerPersonPerSimHour(), 100.0);
    EXPECT_DOUBLE_EQ(cafe.GetCurrentRevenuePerPersonPerRealMinute(), 100.0 * 60.0 / 196.0);
    const double earned = EarnedAtQuarterHour(cafe);
    // Three people at 100 an hour earn 75 in a quarter, and the modifier of about 1.028571 makes
    // it 77.142857. The written-out number checks the formula in the next line independently; its
    // tolerance is wider because it is rounded and 0.7 is stored as a float.
    EXPECT_NEAR(earned, 77.142857, 1e-5);
    EXPECT_NEAR(earned, 3 * 100 * 0.25 * NO_HISTORY_MODIFIER, MONEY_TOLERANCE);
    EXPECT_NEAR(cafe.totalRevenueEarned, earned, MONEY_TOLERANCE) << "the building keeps what it earned";
}

TEST_F(BuildingMechanicsTest, RevenueIsPaidOnlyAtTicksStartingAQuarterHour) {
    TowerBuildingBaseRaw& cafe = Place(C::BUILD_CAFE_MEDIUM, g + 2, 0);
    for (int i = 0; i < 3; ++i) {
        Inside(cafe);
    }
    // The flags are down, so twenty steps with three paying guests must leave both the money and
    // the building's total exactly unchanged.
    const double money = m->currentMoney;
    for (int i = 0; i < 20; ++i) {
        cafe.TickBuildingBaseSimulation();
    }
    EXPECT_EQ(m->currentMoney, money);
    EXPECT_EQ(cafe.totalRevenueEarned, 0.0);
    // Three guests at 25 an hour give 18.75 a quarter, or about 19.29 with the modifier. The
    // second payment must be just as large, since paying does not use up the guests.
    EXPECT_NEAR(EarnedAtQuarterHour(cafe), 3 * 25 * 0.25 * NO_HISTORY_MODIFIER, MONEY_TOLERANCE);
    EXPECT_NEAR(EarnedAtQuarterHour(cafe), 3 * 25 * 0.25 * NO_HISTORY_MODIFIER, MONEY_TOLERANCE)
        << "every quarter again";
}

TEST_F(BuildingMechanicsTest, PeopleQueuingPayNothing) {
    TowerBuildingBaseRaw& cafe = Place(C::BUILD_CAFE_MEDIUM, g + 2, 0);
    for (int i = 0; i < 3; ++i) {
        Queued(cafe);
    }
    // The flag stays up for both calls below, so the difference between them comes from who is
    // inside and not from the time.
    m->SimulationInfo().isCurrentTickNewSimQuarterHour = true;
    cafe.innerMechanics->TickMechanicsSimulationOuter();
    EXPECT_EQ(cafe.totalRevenueEarned, 0.0) << "an empty building earns nothing";
    // The whole step lets the front person in before the mechanics pay: it pays for one.
    cafe.TickBuildingBaseSimulation();
    EXPECT_EQ(cafe.charsInsideNow.size(), 1u);
    EXPECT_NEAR(cafe.totalRevenueEarned, 25 * 0.25 * NO_HISTORY_MODIFIER, MONEY_TOLERANCE);
}

TEST_F(BuildingMechanicsTest, IncomeModuleRaisesTheRevenueOnceTheUpgradeFinishes) {
    TowerBuildingBaseRaw& cafe = Place(C::BUILD_CAFE_MEDIUM, g + 2, 0);
    Inside(cafe);
    EXPECT_DOUBLE_EQ(cafe.GetCurrentRevenuePerPersonPerSimHour(), 25.0);
    // The direct write leaves the cached hourly rate at 25. OnModuleUpgradeFinished is what makes
    // the building work it out again with the new level.
    cafe.moduleLevelIndexArray[0] = 2;
    EXPECT_DOUBLE_EQ(cafe.GetCurrentRevenuePerPersonPerSimHour(), 25.0) << "cached until the modules change";
    cafe.OnModuleUpgradeFinished(0);
    const float factor =
        cafe.GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType::MODBONUS_INCOME);
    ASSERT_GT(factor, 1.0f);
    EXPECT_DOUBLE_EQ(cafe.GetCurrentRevenuePerPersonPerSimHour(), 25.0 * static_cast<double>(factor));
    EXPECT_NEAR(EarnedAtQuarterHour(cafe), 25.0 * static_cast<double>(factor) * 0.25 * NO_HISTORY_MODIFIER,
                MONEY_TOLERANCE);
}

TEST_F(BuildingMechanicsTest, LastDayRatingSetsTheRevenueModifierUntilTheNextSimHour) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    TowerBuildingMechanicsBase& mech = *office.innerMechanics;
    struct Case {
        float rating;
        double modifier;
    };
    // The modifier is 0.8 up to a rating of 0.3, then climbs to 1.0 at 0.65 and 1.2 at 1.0. For
    // example 0.475 lies halfway between 0.3 and 0.65 and gives 0.9.
    const Case cases[] = {
        {0.0f, 0.8}, {0.3f, 0.8}, {0.475f, 0.9}, {0.65f, 1.0}, {0.7f, NO_HISTORY_MODIFIER}, {1.0f, 1.2},
    };
    for (const Case& c : cases) {
        office.cachedLastDayRating = c.rating;
        // A modifier of -1 marks the cache as empty, so the next call computes from the rating
        // just set instead of repeating the previous case's answer.
        mech.cachedLastDayRatingModifier = -1.0;
        EXPECT_NEAR(mech.GetRevenueModifierFromLastDayRating(), c.modifier, 1e-6) << "rating " << c.rating;
    }
    office.cachedLastDayRating = 0.3f;
    mech.cachedLastDayRatingModifier = -1.0;
    EXPECT_NEAR(mech.GetRevenueModifierFromLastDayRating(), 0.8, 1e-6);
    // The rating changes here without emptying the cached modifier. A plain step must keep 0.8,
    // and only the step with the hour flag raised may lead to 1.2.
    office.cachedLastDayRating = 1.0f;
    office.TickBuildingBaseSimulation();
    EXPECT_NEAR(mech.GetRevenueModifierFromLastDayRating(), 0.8, 1e-6) << "kept within the sim hour";
    m->SimulationInfo().isCurrentTickNewSimHour = true;
    office.TickBuildingBaseSimulation();
    EXPECT_NEAR(mech.GetRevenueModifierFromLastDayRating(), 1.2, 1e-6) << "recomputed after a new sim hour";
}

TEST(TowerBuildingMechanics, TowerBonusRestartsAndDoubleIncomeScaleTheRevenue) {
    struct Case {
        const char* name;
        TowerTowerSlot slot;  // TOWER_02 gives offices 10 % more
        std::string_view code;
        int restarts;
        bool doubleIncome;
        double factor;
    };
    // Each restart adds 0.4 to the general factor, so one gives 1.4 and two give 1.8. The office
    // bonus of the second tower grows too, from 1.1 without restarts to 1.3 with two, and the
    // factors multiply: 1.3 * 1.8 = 2.34.
    const Case cases[] = {
        {"plain office", TowerTowerSlot::TOWER_01, C::BUILD_OFFICE_SMALL, 0, false, 1.0},
        {"office with the tower bonus", TowerTowerSlot::TOWER_02, C::BUILD_OFFICE_SMALL, 0, false, 1.1},
        {"café, not an office", TowerTowerSlot::TOWER_02, C::BUILD_CAFE_MEDIUM, 0, false, 1.0},
        {"café after one restart", TowerTowerSlot::TOWER_01, C::BUILD_CAFE_MEDIUM, 1, false, 1.4},
        {"office, bonus and two restarts", TowerTowerSlot::TOWER_02, C::BUILD_OFFICE_SMALL, 2, false,
         1.3 * 1.8},
        {"office during the double-income prize", TowerTowerSlot::TOWER_01, C::BUILD_OFFICE_SMALL, 0, true,
         2.0},
    };
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2, 0, c.slot);
        // Restarts are set before the building exists, because the bonuses are kept from their
        // first use and a later change would not reach them.
        m.numRestarts = c.restarts;
        m.Notifications().prizeDoubleIncomeSeconds = c.doubleIncome ? 600 : -1;
        m.CreateBuildingOnTile(c.code, {m.GroundFloorIndex() + 1, 0}, true);
        TowerBuildingBaseRaw& b = *m.GetBuildingById(m.lastUsedBuildingId);
        b.baseConstructionTimeLeftSecs = 0.0f;
        b.OnConstructionFinished();
        for (int i = 0; i < 2; ++i) {
            TowerCharacterRaw& p = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
            p.currentPos = b.positionCoords;
            m.ExecuteCharEnterQueue(b, p);
            m.ExecuteCharEnterBuildingFromQueue(b, p);
        }
        m.SimulationInfo().isCurrentTickNewSimHour = false;
        // The quarter-hour flag is not lowered again, so the second step further down pays as well
        // and the two payments can be compared.
        m.SimulationInfo().isCurrentTickNewSimQuarterHour = true;
        const double money = m.currentMoney;
        b.TickBuildingBaseSimulation();
        const double base = 2.0 * b.Template().baseRevenuePerPersonPerSimHour * 0.25 * NO_HISTORY_MODIFIER;
        EXPECT_NEAR(m.currentMoney - money, base * c.factor, 1e-4) << c.name;

        // Both bonuses are fixed when first used; the prize is asked at every payment.
        m.numRestarts += 3;
        m.Notifications().prizeDoubleIncomeSeconds = -1;
        const double again = m.currentMoney;
        b.TickBuildingBaseSimulation();
        // Three more restarts must change nothing. Only the prize case differs: its factor falls
        // from 2.0 to 1.0 because the prize has ended.
        EXPECT_NEAR(m.currentMoney - again, base * c.factor / (c.doubleIncome ? 2.0 : 1.0), 1e-4) << c.name;
    }
}

TEST_F(BuildingMechanicsTest, ParkingSpotEarnsItsCapacityWhileTheLastParkedPersonHoldsIt) {
    const TowerBuildingTemplate paying =
        MakeTemplate("BUILD_PARKING_TEST", Inner::INNER_PARKING, 2, 1, 3, 60);
    TowerBuildingBaseRaw spot(*m, 900, paying, {g - 1, 0}, 0.0f, 0);
    // The spot pays for its full capacity of three: 3 * 60 * 0.25 = 45, or about 46.29 with the
    // modifier.
    const double quarter = 3 * 60 * 0.25 * NO_HISTORY_MODIFIER;
    EXPECT_EQ(EarnedAtQuarterHour(spot), 0.0) << "nobody parked yet";

    TowerCharacterRaw& driver = m->AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    // The link has two ends, the spot id on the driver and the driver's id on the spot. Payment
    // needs both to agree and the driver not to be deleted; the steps below break one condition at
    // a time.
    driver.allocatedParkingSpotId = spot.buildingId;
    spot.lastCachedAllocatedCharId = driver.characterId;
    EXPECT_TRUE(spot.charsInsideNow.empty());
    EXPECT_NEAR(EarnedAtQuarterHour(spot), quarter, MONEY_TOLERANCE)
        << "the parked car pays for the whole spot";
    // Clearing has no effect while the driver still holds the spot. After the driver is deleted,
    // the same call resets the id to 0.
    spot.ClearAllocatedParkingIfApplicable();
    EXPECT_EQ(spot.lastCachedAllocatedCharId, driver.characterId) << "still held";

    driver.allocatedParkingSpotId = 0;
    EXPECT_EQ(EarnedAtQuarterHour(spot), 0.0) << "the driver gave the spot up";
    // The driver's end is restored first, so that the deletion alone explains why the next quarter
    // pays nothing.
    driver.allocatedParkingSpotId = spot.buildingId;
    driver.isCharDeleted = true;
    EXPECT_EQ(EarnedAtQuarterHour(spot), 0.0) << "the driver is gone";
    spot.ClearAllocatedParkingIfApplicable();
    EXPECT_EQ(spot.lastCachedAllocatedCharId, 0);
}

TEST_F(BuildingMechanicsTest, RevenueOverloadCreditsTheMatchAndTheBuilding) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    const double money = m->currentMoney;
    m->IncreaseCashFromRevenue(12.5, TowerMoneyTransactionType::INCOME_BUILDING_REVENUE, office,
                               office.positionCoords);
    m->IncreaseCashFromRevenue(0.5, TowerMoneyTransactionType::INCOME_BUILDING_REVENUE, office,
                               office.positionCoords);
    EXPECT_NEAR(m->currentMoney - money, 13.0, MONEY_TOLERANCE);
    EXPECT_NEAR(office.totalRevenueEarned, 13.0, MONEY_TOLERANCE);
    // A negative amount is refused with an error before the building's total changes, so that
    // total remains 12.5 + 0.5 = 13.
    EXPECT_THROW(m->IncreaseCashFromRevenue(-1.0, TowerMoneyTransactionType::INCOME_BUILDING_REVENUE, office,
                                            office.positionCoords),
                 TowerError);
    EXPECT_NEAR(office.totalRevenueEarned, 13.0, MONEY_TOLERANCE) << "a refused amount is not counted";
}

// --- Queue and occupancy ---

TEST_F(BuildingMechanicsTest, OnePersonIsLetInPerSecondInQueueOrder) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    std::vector<TowerCharacterRaw*> people;
    for (int i = 0; i < 3; ++i) {
        people.push_back(&Queued(office));
    }
    // Each step moves exactly one person from the front of the queue to the end of the list
    // inside. After two steps, for example, two are inside, the second person is last there and
    // one still waits.
    for (std::size_t second = 1; second <= 3; ++second) {
        office.TickBuildingBaseSimulation();
        ASSERT_EQ(office.charsInsideNow.size(), second);
        EXPECT_EQ(office.charsInsideNow.back(), people[second - 1]);
        EXPECT_EQ(people[second - 1]->moveState, Move::INSIDE_BUILDING);
        EXPECT_EQ(office.charsOnQueue.size(), 3 - second);
    }
}

TEST_F(BuildingMechanicsTest, NobodyIsLetIntoAFullBuilding) {
    TowerBuildingBaseRaw& hotel = Place(C::BUILD_HOTEL_SMALL, g + 1, 0);
    ASSERT_EQ(hotel.currentMaxPeopleInsideBuilding, 2);
    // One guest in a hotel for two leaves a place, so the next one is let in. This shows that the
    // shop below holds its queue back because it is full and not because somebody is already
    // inside.
    Inside(hotel);
    TowerCharacterRaw& second = Queued(hotel);
    hotel.TickBuildingBaseSimulation();
    EXPECT_EQ(second.moveState, Move::INSIDE_BUILDING);
    const TowerBuildingTemplate shop = MakeTemplate("BUILD_SHOP_TEST", Inner::INNER_SHOP, 2, 1, 1, 10);
    TowerBuildingBaseRaw small(*m, 900, shop, {g + 2, 0}, 0.0f, 0);
    Inside(small);
    TowerCharacterRaw& waiting = Queued(small);
    // Several steps are run because a single one could not show that the person goes on waiting. A
    // full hotel behaves differently and sends its queue away.
    for (int i = 0; i < 5; ++i) {
        small.TickBuildingBaseSimulation();
    }
    EXPECT_EQ(waiting.moveState, Move::ON_QUEUE) << "a full shop keeps its queue waiting";
    EXPECT_EQ(small.charsInsideNow.size(), 1u);
}

TEST_F(BuildingMechanicsTest, QueueFrontThatWalkedAwayLosesItsPlaceWithoutAnybodyEntering) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    TowerCharacterRaw& gone = Queued(office);
    TowerCharacterRaw& next = Queued(office);
    // Start tile plus width is the first tile past the building's right edge, the nearest position
    // on that floor that no longer counts as being in front.
    gone.currentPos = {g + 1, office.positionCoords.tileIndex + office.Template().tilesWidth};
    // This step is spent on dropping the absent person, who becomes idle. The one behind moves up
    // but enters only in the following step.
    office.TickBuildingBaseSimulation();
    EXPECT_TRUE(office.charsInsideNow.empty()) << "nobody enters that second";
    EXPECT_EQ(office.charsOnQueue, (std::vector<TowerCharacterRaw*>{&next}));
    EXPECT_EQ(gone.moveState, Move::IDLE);
    office.TickBuildingBaseSimulation();
    EXPECT_EQ(office.charsInsideNow, (std::vector<TowerCharacterRaw*>{&next}));
}

TEST_F(BuildingMechanicsTest, QueueFrontAnomalyIsLoggedOnItsFourthAndThirtyFourthTime) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    // Searching backwards from position 0 and getting 0 means that the line starts with this text,
    // so other development lines are not counted.
    const auto rareLines = [&] {
        return std::count_if(
            t.log.developmentLines.begin(), t.log.developmentLines.end(),
            [](const std::string& line) { return line.rfind("RARE case: char ENTER QUEUE", 0) == 0; });
    };
    std::vector<long> countAfter;
    for (int occurrence = 1; occurrence <= 34; ++occurrence) {
        // Each round queues a new person and moves them to another floor, and the step removes
        // them again. The queue is therefore empty at the start of each round, and one round is
        // one occurrence.
        TowerCharacterRaw& p = Queued(office);
        p.currentPos = {g + 2, 0};
        office.TickBuildingBaseSimulation();
        EXPECT_EQ(p.moveState, Move::IDLE);
        countAfter.push_back(static_cast<long>(rareLines()));
    }
    if constexpr (!TOWER_IS_DEVELOPMENT_BUILD) {
        // A development diagnostic: release builds stay silent.
        EXPECT_EQ(countAfter.back(), 0);
        return;
    }
    // Entry n holds the count after occurrence n + 1. Entry 3 is therefore the fourth time, which
    // adds the first line, and entry 33 is the thirty-fourth, which adds the second; the entries
    // just before them show that nothing was written in between.
    EXPECT_EQ(countAfter[2], 0);
    EXPECT_EQ(countAfter[3], 1);
    EXPECT_EQ(countAfter[32], 1);
    EXPECT_EQ(countAfter[33], 2);
    // The line reports the person as still ON_QUEUE, so it has to be written before the step takes
    // them off the queue and makes them idle.
    const std::string expectedStart = "RARE case: char ENTER QUEUE but not in front - building[" +
                                      office.ToString() + "] charPos[" +
                                      TowerCoordsFloorTile{g + 2, 0}.ToString() + "] buildPos[" +
                                      office.positionCoords.ToString() + "] state[ON_QUEUE]";
    EXPECT_NE(std::find(t.log.developmentLines.begin(), t.log.developmentLines.end(), expectedStart),
              t.log.developmentLines.end());
}

TEST_F(BuildingMechanicsTest, FullHotelSendsItsWholeQueueAwayInOneSecond) {
    TowerBuildingBaseRaw& hotel = Place(C::BUILD_HOTEL_SMALL, g + 1, 0);
    // Two guests fill the hotel, since this template holds two. Anyone queued after this cannot
    // get in.
    Inside(hotel);
    Inside(hotel);
    std::vector<TowerCharacterRaw*> queued;
    for (int i = 0; i < 5; ++i) {
        TowerCharacterRaw& p = Queued(hotel);
        // The goal is set so that its loss can be seen: the check below would pass without any
        // work if the goal had never been initialized.
        p.currentGoalTarget.InitializeWithGoalType(TowerCharacterObjectiveType::HOTEL_SLEEP);
        queued.push_back(&p);
    }
    // Letting in takes one step per person, but sending away handles all five in the same step and
    // leaves the two guests inside untouched.
    hotel.TickBuildingBaseSimulation();
    EXPECT_TRUE(hotel.charsOnQueue.empty());
    EXPECT_EQ(hotel.charsInsideNow.size(), 2u);
    for (TowerCharacterRaw* p : queued) {
        EXPECT_EQ(p->moveState, Move::IDLE);
        EXPECT_FALSE(p->currentGoalTarget.isInitialized) << "it looks for another room";
    }
}

TEST_F(BuildingMechanicsTest, UpgradeStartSendsEverybodyAway) {
    TowerBuildingBaseRaw& office = Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
    TowerCharacterRaw& in = Inside(office);
    TowerCharacterRaw& waiting = Queued(office);
    // Starting the upgrade empties the building within the call itself, with no building step in
    // between. Both the guest inside and the one queuing become idle.
    ASSERT_TRUE(m->StartModuleUpgrade(office, 0));
    EXPECT_TRUE(office.charsInsideNow.empty());
    EXPECT_TRUE(office.charsOnQueue.empty());
    EXPECT_EQ(in.moveState, Move::IDLE);
    EXPECT_EQ(waiting.moveState, Move::IDLE);
}

TEST_F(BuildingMechanicsTest, ElevatorsNeverLetTheirQueueInThroughTheBuildingStep) {
    m->AddInitialFreeElevatorShaft(C::BUILD_ELEVATOR_REGULAR, g, 20);
    t.AdvanceSeconds(1);
    // The second that just passed ran the match's clock, which may have raised a flag, so the
    // flags are lowered again before the steps by hand.
    ClearTickFlags();
    TowerBuildingBaseRaw* shaft =
        m->GetFloor(g)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 20);
    ASSERT_NE(shaft, nullptr);
    ASSERT_TRUE(shaft->Template().IsElevatorShaft());
    ASSERT_FALSE(shaft->IsBuildingOrUpgradingModule());
    TowerCharacterRaw& p = Queued(*shaft);
    // Even with room inside, a shaft's waiting passenger is the cars' to board.
    shaft->currentMaxPeopleInsideBuilding = 5;
    // With a recalculation pending, the step could overwrite the capacity of 5 set just above. The
    // shaft would then look full, and the test would pass for the wrong reason.
    shaft->isPendingRecalculateCachedVars = false;
    for (int i = 0; i < 3; ++i) {
        shaft->TickBuildingBaseSimulation();
    }
    EXPECT_EQ(p.moveState, Move::ON_QUEUE);
    EXPECT_EQ(shaft->charsOnQueue.size(), 1u);
}

// --- Stairs and escalators ---

TEST_F(BuildingMechanicsTest, StairsSetPeopleDownAtTheirDestinationAfterTheTraversalTime) {
    const TowerBuildingTemplate escalatorTemplate =
        MakeTemplate(std::string(C::BUILD_ESCALATOR), Inner::INNER_STAIRS, 2, 2, 4, 0);
    // The escalator is constructed directly because the configuration has no such template, while
    // the stairs are placed normally. Both use the stairs mechanics and differ in their crossing
    // time, 10 seconds against 6.
    TowerBuildingBaseRaw escalator(*m, 900, escalatorTemplate, {g + 3, 10}, 0.0f, 0);
    TowerBuildingBaseRaw& stairs = Place(C::BUILD_STAIRS, g + 1, 10);
    struct Case {
        TowerBuildingBaseRaw* building;
        float traverseSeconds;
        int leavesOnTick;
    };
    const Case cases[] = {{&stairs, 10.0f, 10}, {&escalator, 6.0f, 6}};
    for (const Case& c : cases) {
        TowerBuildingBaseRaw& b = *c.building;
        EXPECT_EQ(b.cachedTimeToTraverseStairSeconds, c.traverseSeconds) << b.TypeCode();
        TowerCharacterRaw& p = Queued(b);
        const TowerCoordsFloorTile destination{b.positionCoords.floorIndex + 1,
                                               b.positionCoords.tileIndex + 1};
        // The first step only lets the person in. The destination is written afterwards and is
        // read when the crossing time is up.
        b.TickBuildingBaseSimulation();
        ASSERT_EQ(p.moveState, Move::INSIDE_BUILDING);
        p.verticalDestCoords = destination;
        int leftOnTick = -1;
        for (int tick = 1; tick <= 15 && leftOnTick < 0; ++tick) {
            // The time is raised before the step, so at tick 10 the stairs see 10.0 seconds and
            // let the person go on that tick. The limit of 15 ends the loop if nobody ever leaves,
            // and leftOnTick then stays -1.
            p.timeOnCurrentBuilding += 1.0f;  // the person's own second, after the building's
            b.TickBuildingBaseSimulation();
            if (p.moveState != Move::INSIDE_BUILDING) {
                leftOnTick = tick;
            }
        }
        EXPECT_EQ(leftOnTick, c.leavesOnTick) << b.TypeCode();
        EXPECT_EQ(p.moveState, Move::IDLE);
        EXPECT_EQ(p.currentPos, destination);
        EXPECT_TRUE(b.charsInsideNow.empty());
    }
}

TEST_F(BuildingMechanicsTest, StairsLetEveryoneDoneLeaveInTheSameSecond) {
    TowerBuildingBaseRaw& stairs = Place(C::BUILD_STAIRS, g + 1, 10);
    std::vector<TowerCharacterRaw*> people;
    for (int i = 0; i < 3; ++i) {
        TowerCharacterRaw& p = Inside(stairs);
        p.verticalDestCoords = {g + 2, 11};
        people.push_back(&p);
    }
    // The crossing takes 10 seconds and the limit is inclusive, so 12 and exactly 10 are done
    // while 3 is not. The first and the last in the list leave and the middle one stays, which
    // shows that removing people during the walk skips nobody.
    people[0]->timeOnCurrentBuilding = 12.0f;
    people[1]->timeOnCurrentBuilding = 3.0f;
    people[2]->timeOnCurrentBuilding = 10.0f;
    stairs.TickBuildingBaseSimulation();
    EXPECT_EQ(stairs.charsInsideNow, (std::vector<TowerCharacterRaw*>{people[1]}));
    EXPECT_EQ(people[0]->currentPos, (TowerCoordsFloorTile{g + 2, 11}));
    EXPECT_EQ(people[2]->currentPos, (TowerCoordsFloorTile{g + 2, 11}));
}

TEST_F(BuildingMechanicsTest, StairsWithoutADestinationSetThePersonDownAtTheirBaseEntrance) {
    TowerBuildingBaseRaw& stairs = Place(C::BUILD_STAIRS, g + 1, 10);
    TowerCharacterRaw& p = Inside(stairs);
    // Entering does not set a destination, so the person has none when the crossing time is up.
    // The stairs must then use their own position and log the case instead of moving the person to
    // the null coordinates.
    ASSERT_EQ(p.verticalDestCoords, TowerCoordsFloorTile::NULL_COORDS);
    p.timeOnCurrentBuilding = 10.0f;
    stairs.TickBuildingBaseSimulation();
    EXPECT_EQ(p.moveState, Move::IDLE);
    EXPECT_EQ(p.currentPos, stairs.positionCoords) << "never at no position";
    EXPECT_TRUE(t.log.Contains("(NonExcep) stairs exit without destination"));
}

// --- Billboards ---

// The match's step skips buildings with nothing to do between quarter hours; whatever gives one
// work must bring it back at once.
TEST_F(BuildingMechanicsTest, BuildingsSkippedBetweenQuarterHoursTakeUpNewWorkInTheNextSecond) {
    TowerBuildingBaseRaw& cafe = Place(C::BUILD_CAFE_MEDIUM, g + 2, 0);
    TowerBuildingBaseRaw& stairs = Place(C::BUILD_STAIRS, g + 1, 10);
    TowerBuildingBaseRaw& billboard = Place(C::BUILD_BILLBOARD, g + 6, 10);
    const TowerBuildingCacheManager& cache = m->BuildingsCache();
    const auto isIdle = [&](const TowerBuildingBaseRaw& b) { return cache.IsInnerTickIdle(b.buildingId); };
    EXPECT_FALSE(isIdle(cafe)) << "a new building ticks at least once";
    // This is the match's walk over its buildings, not a step on one building. It also updates
    // which of them are idle, so the answers below change only after it has run.
    m->TickBuildingInnerMechanics();
    EXPECT_TRUE(isIdle(cafe));
    EXPECT_TRUE(isIdle(stairs));
    EXPECT_FALSE(isIdle(billboard)) << "its check of the stairs runs on the real clock";

    // Joining the queue: let in at the next second.
    TowerCharacterRaw& guest = Queued(cafe);
    // Joining the queue ends the idle state at once, before any walk. Otherwise the café would be
    // skipped until the next quarter hour and the guest would wait that long.
    EXPECT_FALSE(isIdle(cafe));
    m->TickBuildingInnerMechanics();
    EXPECT_EQ(guest.moveState, Move::INSIDE_BUILDING);
    EXPECT_TRUE(isIdle(cafe)) << "nobody left queuing";

    // Entering the stairs: set down once the traversal time is up, although nobody queues.
    TowerCharacterRaw& climber = Inside(stairs);
    climber.verticalDestCoords = {g + 2, 11};
    EXPECT_FALSE(isIdle(stairs));
    for (int second = 1; second <= 10 && climber.moveState == Move::INSIDE_BUILDING; ++second) {
        climber.timeOnCurrentBuilding += 1.0f;
        m->TickBuildingInnerMechanics();
    }
    EXPECT_EQ(climber.moveState, Move::IDLE);
    EXPECT_EQ(climber.currentPos, (TowerCoordsFloorTile{g + 2, 11}));
    // One more walk passes with nobody on the stairs before they are expected to be idle again.
    m->TickBuildingInnerMechanics();
    EXPECT_TRUE(isIdle(stairs));

    // An idle building still earns at a quarter hour.
    ASSERT_TRUE(isIdle(cafe));
    // The guest is still inside, so the café owes 25 * 0.25 = 6.25, or about 6.43 with the
    // modifier. Neither the empty stairs nor the billboard adds anything to the difference.
    const double money = m->currentMoney;
    m->SimulationInfo().isCurrentTickNewSimQuarterHour = true;
    m->TickBuildingInnerMechanics();
    ClearTickFlags();
    EXPECT_NEAR(m->currentMoney - money, 25 * 0.25 * NO_HISTORY_MODIFIER, MONEY_TOLERANCE);
}

TEST_F(BuildingMechanicsTest, BillboardSellsStairsUnderItAtMostEveryTenRealSeconds) {
    TowerBuildingBaseRaw& billboard = Place(C::BUILD_BILLBOARD, g + 6, 10);
    // A cast to a reference throws if the mechanics are of another kind, so the test cannot go on
    // with the wrong object.
    auto& mech = dynamic_cast<TowerBuildingMechanicsBillboard&>(*billboard.innerMechanics);
    // The billboard's step and the removal of stairs are two separate calls, and both are needed
    // in each simulated second for a sale to happen.
    const auto step = [&] {
        billboard.TickBuildingBaseSimulation();
        mech.RemoveStairsUnderBillboardIfPending();
    };
    // This check finds nothing, since no stairs exist yet, but it starts the ten second wait.
    // Without it the stairs placed next would be sold in the first pass of the loop.
    step();  // the first check comes at once
    // These stairs start one floor below the billboard and reach up to its floor, where they share
    // tile 11 with it.
    TowerBuildingBaseRaw& built = Place(C::BUILD_STAIRS, g + 5, 11);
    const int builtId = built.buildingId;
    // The price is read while the stairs still exist, since the lookup after the sale finds
    // nothing to ask.
    const double salePrice = m->GetBuildingSellPrice(built);
    ASSERT_GT(salePrice, 0.0);
    const double money = m->currentMoney;
    for (int second = 1; second < 10; ++second) {
        // Only the real clock moves here, which shows that the wait is counted in real seconds and
        // not in simulated time.
        t.clock.AdvanceRealOnly(1.0);
        step();
        ASSERT_NE(m->GetBuildingById(builtId), nullptr) << "checked again only after 10 s, second " << second;
    }
    t.clock.AdvanceRealOnly(1.0);
    step();
    EXPECT_EQ(m->GetBuildingById(builtId), nullptr);
    // Stairs occupy two floors, so the upper one is checked too: the sale must free the tiles on
    // the billboard's own floor.
    EXPECT_EQ(m->GetFloor(g + 6)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, 11), nullptr);
    EXPECT_NEAR(m->currentMoney - money, salePrice, MONEY_TOLERANCE) << "refunded as a sale";

    // Stairs still being built are cancelled instead, with the cancellation refund.
    m->CreateBuildingOnTile(C::BUILD_STAIRS, {g + 5, 9}, false);
    TowerBuildingBaseRaw& building = *m->GetBuildingById(m->lastUsedBuildingId);
    ASSERT_TRUE(building.IsUnderBaseConstruction());
    const int buildingId = building.buildingId;
    const double refund = m->GetCurrentConstructionRefundValue(building, false);
    ASSERT_GT(refund, 0.0);
    const double before = m->currentMoney;
    t.clock.AdvanceRealOnly(10.0);
    step();
    EXPECT_EQ(m->GetBuildingById(buildingId), nullptr);
    EXPECT_NEAR(m->currentMoney - before, refund, MONEY_TOLERANCE);
    // Both refunds go to the match's money and must not be counted as income earned by the
    // billboard.
    EXPECT_EQ(billboard.totalRevenueEarned, 0.0);
}

TEST_F(BuildingMechanicsTest, BillboardLeavesStairsBesideItAlone) {
    TowerBuildingBaseRaw& billboard = Place(C::BUILD_BILLBOARD, g + 6, 10);
    // Tile 12 is the first one to the right of the billboard, so these stairs reach its floor
    // without sharing a tile. The other pair lies on the same tiles but ends at g + 4, two floors
    // too low.
    TowerBuildingBaseRaw& beside = Place(C::BUILD_STAIRS, g + 5, 12);
    TowerBuildingBaseRaw& below = Place(C::BUILD_STAIRS, g + 3, 10);
    const int besideId = beside.buildingId;
    const int belowId = below.buildingId;
    // The first step checks at once, so no time has to pass before the result means something.
    billboard.TickBuildingBaseSimulation();
    dynamic_cast<TowerBuildingMechanicsBillboard&>(*billboard.innerMechanics)
        .RemoveStairsUnderBillboardIfPending();
    EXPECT_NE(m->GetBuildingById(besideId), nullptr);
    EXPECT_NE(m->GetBuildingById(belowId), nullptr);
}

TEST_F(BuildingMechanicsTest, BillboardEarnsNothingFromPeopleEvenWithARevenue) {
    const TowerBuildingTemplate paying =
        MakeTemplate("BUILD_BILLBOARD_TEST", Inner::INNER_BILLBOARD, 2, 1, 3, 50);
    TowerBuildingBaseRaw billboard(*m, 900, paying, {g + 6, 20}, 0.0f, 0);
    Inside(billboard);
    // The hourly rate is confirmed to be 50 with somebody inside, so the zero below comes from the
    // billboard's mechanics and not from a missing rate or an empty building.
    ASSERT_EQ(billboard.GetCurrentRevenuePerPersonPerSimHour(), 50.0);
    EXPECT_EQ(EarnedAtQuarterHour(billboard), 0.0);
}

// The match's step: the stairs under the billboard come last in the list of buildings walked each
// second, and are sold during that walk.
TEST(TowerBuildingMechanics, MatchStepRemovesStairsUnderABillboardWithinTenSeconds) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(8);
    const int g = m.GroundFloorIndex();
    m.CreateBuildingOnTile(C::BUILD_BILLBOARD, {g + 6, 10}, true);
    m.CreateBuildingOnTile(C::BUILD_STAIRS, {g + 1, 20}, true);
    // These stairs lie far from the billboard and are kept as a comparison, to show that the walk
    // removes only the ones under it.
    const int elsewhereId = m.lastUsedBuildingId;
    // Two seconds give the billboard its first check before any stairs touch it, so that its next
    // check is still some seconds away when they appear.
    t.AdvanceSeconds(2);
    std::vector<int> stairsIds;
    // The two staircases cover tiles 9 to 10 and 11 to 12. They stand next to each other without
    // overlapping, and each shares one tile with the billboard, so a single check has to remove
    // both.
    for (int tile : {9, 11}) {
        m.CreateBuildingOnTile(C::BUILD_STAIRS, {g + 5, tile}, true);
        // Ids are stored instead of references, because the match removes these buildings during
        // its own walk.
        stairsIds.push_back(m.lastUsedBuildingId);
    }
    t.AdvanceSeconds(1);
    for (int id : stairsIds) {
        ASSERT_NE(m.GetBuildingById(id), nullptr) << "the billboard checked just before they came";
    }
    // Time advances in ten separate seconds, so the match walks its buildings each time and the
    // ten second wait is sure to end within the loop.
    for (int second = 0; second < 10; ++second) {
        t.AdvanceSeconds(1);
    }
    for (int id : stairsIds) {
        EXPECT_EQ(m.GetBuildingById(id), nullptr) << "stairs " << id;
    }
    ASSERT_NE(m.GetBuildingById(elsewhereId), nullptr);
    // Still being there is not enough: these stairs must also have finished, which shows that the
    // walk kept stepping them while others were removed from it.
    EXPECT_FALSE(m.GetBuildingById(elsewhereId)->IsUnderBaseConstruction()) << "the other stairs go on";
}

}  // namespace
