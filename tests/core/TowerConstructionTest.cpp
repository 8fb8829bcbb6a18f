/*
 * Checks the life of a building as the player pays for it: price and time, placement, module
 * upgrades, cancelling, selling, speeding up with gems and unlocking. Tests place buildings
 * through the match, advance simulated seconds to finish them, and compare the money or gems
 * before and after. Refused actions must leave both untouched. Many results depend on how many
 * buildings of a code exist and on how far the match has run, so the order in which a test places,
 * waits and reads prices is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerRefusalNames.h"
#include "support/TowerTestGame.h"

namespace {

// A fixture tower with the ground floor, `above` floors over it and `below` basements, all finished.
TowerCurrentMatch& TowerWithFloors(TowerTestGame& t, int above, int below = 0,
                                   TowerTowerSlot slot = TowerTowerSlot::TOWER_01) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above, below, slot);
    // Past the match's first five minutes, so the early free money stays out of the sums.
    t.AdvanceSeconds(std::max(0, 301 - m.Clock().totalPlayedRealSeconds));
    return m;
}

TowerBuildingBaseRaw& PlaceOrFail(TowerCurrentMatch& m, std::string_view code, int floor, int tile) {
    const bool placed = m.TryPlaceBuilding(code, {floor, tile});
    EXPECT_TRUE(placed) << code << " at " << floor << "," << tile;
    // The expectation above only records the failure. The throw is what stops the test, because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    if (!placed) {
        throw TowerError("placement refused in a test");
    }
    return *m.GetBuildingById(m.lastUsedBuildingId);
}

constexpr std::string_view SHOP = TowerConstants::BUILD_SHOP_SMALL;      // 25,000, 120 s, one module
constexpr std::string_view OFFICE = TowerConstants::BUILD_OFFICE_SMALL;  // 15,000, 60 s, two modules

}  // namespace

TEST(TowerConstruction, PriceGrowsFivePercentPerBuildingOfTheCode) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    const int g = m.GroundFloorIndex();
    EXPECT_DOUBLE_EQ(m.GetConstructionPriceNewBuildingOfTemplate(SHOP), 25'000.0);
    const double before = m.currentMoney;
    for (int i = 0; i < 4; ++i) {
        PlaceOrFail(m, SHOP, g + 1, i * 2);
    }
    // The growth is added, not compounded: four shops give 25,000 × (1 + 4 × 0.05) = 30,000, and
    // the time grows alike, 120 × 1.2 = 144 s. Shops still under construction already count, since
    // no time has passed.
    EXPECT_DOUBLE_EQ(m.GetConstructionPriceNewBuildingOfTemplate(SHOP), 30'000.0);
    EXPECT_FLOAT_EQ(m.GetConstructionTimeNewBuildingOfTemplate(SHOP), 144.0f);
    // Each shop is charged the price in force before it was placed, so the four factors sum to 4.3
    // and the total is 107,500.
    EXPECT_DOUBLE_EQ(m.currentMoney, before - 25'000.0 * (1.0 + 1.05 + 1.1 + 1.15));
    // A ramp's price depends on its floor, so asking for it without a location is an error.
    EXPECT_THROW(m.GetConstructionPriceNewBuildingOfTemplate(TowerConstants::BUILD_CAR_RAMP), TowerError);
}

TEST(TowerConstruction, CarRampPriceAndTimeGrowWithDepth) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    const int g = m.GroundFloorIndex();
    struct Case {
        int floor;
        double price;
        float seconds;
    };
    for (const Case c :
         {Case{g - 1, 5'000.0, 180.0f}, Case{g - 2, 5'000.0, 180.0f}, Case{g - 4, 65'000.0, 4'380.0f}}) {
        EXPECT_DOUBLE_EQ(
            m.GetConstructionPriceNewBuildingAtLocation(TowerConstants::BUILD_CAR_RAMP, {c.floor, 0}),
            c.price);
        EXPECT_FLOAT_EQ(
            m.GetConstructionTimeNewBuildingAtLocation(TowerConstants::BUILD_CAR_RAMP, {c.floor, 0}),
            c.seconds);
    }
}

TEST(TowerConstruction, TowerSurchargesApplyToEveryBuildingPlacedThere) {
    // The second fixture tower adds 15 % to prices and 10 % to times.
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch(TowerTowerSlot::TOWER_02);
    // Index 5 lies beyond the first two days, so no early-game construction time can mix with the
    // surcharge.
    m.Clock().currentRealHourIndex = 5;
    EXPECT_DOUBLE_EQ(m.GetConstructionPriceNewBuildingOfTemplate(SHOP), 25'000.0 * 1.15);
    EXPECT_FLOAT_EQ(m.GetConstructionTimeNewBuildingOfTemplate(SHOP), 132.0f);
    // Floor 0 lies GroundFloorIndex() floors below the ground, so that index is its depth. The
    // surcharge multiplies the whole price, depth part included.
    EXPECT_DOUBLE_EQ(m.GetConstructionPriceNewBuildingAtLocation(TowerConstants::BUILD_CAR_RAMP, {0, 0}),
                     (5'000.0 + 30'000.0 * (m.GroundFloorIndex() - 2)) * 1.15);
}

TEST(TowerConstruction, FirstTenSmallOfficesGoUpFastInTheFirstTwoDays) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 4);
    const int g = m.GroundFloorIndex();
    // Indexes 0 and 1 are the first two days. The helper has already advanced the match, so the
    // test makes sure it is still within them.
    ASSERT_LE(m.Clock().currentRealHourIndex, 1);
    EXPECT_FLOAT_EQ(m.GetConstructionTimeNewBuildingOfTemplate(OFFICE), 60.0f * 0.4f);
    for (int i = 0; i < 10; ++i) {
        // Offices are three tiles wide. The first nine take tiles 0 to 26 of one floor, and the
        // tenth, with i / 9 equal to 1, starts the next floor.
        PlaceOrFail(m, OFFICE, g + 1 + i / 9, (i % 9) * 3);
    }
    // The eleventh does not get it.
    EXPECT_FLOAT_EQ(m.GetConstructionTimeNewBuildingOfTemplate(OFFICE), 60.0f * 1.5f);
    // Index 2 is the third day, after the early period. No hotel has been built, so no growth is
    // in the 90 s either.
    m.Clock().currentRealHourIndex = 2;
    EXPECT_FLOAT_EQ(m.GetConstructionTimeNewBuildingOfTemplate(TowerConstants::BUILD_HOTEL_SMALL), 90.0f);
}

TEST(TowerConstruction, PlacementReplacesPlaceholdersAndCountsDown) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 4);
    EXPECT_TRUE(m.isPendingSaveNow);
    // The shop was placed at tile 4 and is two tiles wide, so tile 5 must point to the same
    // building.
    EXPECT_EQ(m.GetFloor(g + 1)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 5), &shop);
    EXPECT_FLOAT_EQ(shop.baseConstructionTimeLeftSecs, 120.0f);
    EXPECT_FLOAT_EQ(shop.totalConstructionTimeSecs, 120.0f);
    // Stopping one second early and then adding the last one shows that the shop finishes at 120 s
    // and not before.
    t.AdvanceSeconds(119);
    EXPECT_TRUE(shop.IsUnderBaseConstruction());
    t.AdvanceSeconds(1);
    EXPECT_FALSE(shop.IsUnderBaseConstruction());
    EXPECT_EQ(m.GetBuildingCount(SHOP, true), 1);
    // The same tile again: refused, and nothing spent.
    const double money = m.currentMoney;
    // Tile 5 is the shop's second tile, so the check has to cover the whole width and not just the
    // tile a building was placed on.
    EXPECT_FALSE(m.TryPlaceBuilding(SHOP, {g + 1, 5}));
    EXPECT_EQ(m.currentMoney, money);
    // A free building of the starting script finishes at the next construction tick.
    m.CreateBuildingOnTile(SHOP, {g + 2, 0}, true);
    TowerBuildingBaseRaw& free = *m.GetBuildingById(m.lastUsedBuildingId);
    // The time left is tiny but not zero, so the building still counts as under construction until
    // a tick finishes it.
    EXPECT_FLOAT_EQ(free.baseConstructionTimeLeftSecs, 0.001f);
    EXPECT_EQ(m.currentMoney, money);
    t.AdvanceSeconds(1);
    EXPECT_FALSE(free.IsUnderBaseConstruction());
    // Here an occupied tile is an error, while TryPlaceBuilding answers the same situation with
    // false.
    EXPECT_THROW(m.CreateBuildingOnTile(SHOP, {g + 2, 1}, true), TowerError) << "a tile held by a building";
}

TEST(TowerConstruction, UpgradesNeedAFinishedBuildingAValidModuleAndANextLevel) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 0);
    const double money = m.currentMoney;
    EXPECT_EQ(ReasonOf(m.GetModuleUpgradeRefusal(shop, 0)), "UNDER_CONSTRUCTION");
    EXPECT_FALSE(m.StartModuleUpgrade(shop, 0));
    EXPECT_EQ(m.currentMoney, money) << "nothing spent";
    EXPECT_TRUE(shop.IsUnderBaseConstruction()) << "the construction goes on";
    t.AdvanceSeconds(120);
    EXPECT_EQ(ReasonOf(m.GetModuleUpgradeRefusal(shop, 1)), "NO_SUCH_MODULE");
    // Module indexes start at 0, but the number carried for the text starts at 1, so index 1 is
    // reported as module 2.
    EXPECT_EQ(m.GetModuleUpgradeRefusal(shop, 1)->number, 2) << "the module the text names";
    EXPECT_EQ(ReasonOf(m.GetModuleUpgradeRefusal(shop, -1)), "NO_SUCH_MODULE");
    // The level is written directly to get past the top without paying for each step; the -1 put
    // back below means that no level has been bought.
    shop.moduleLevelIndexArray[0] = 9;
    EXPECT_EQ(ReasonOf(m.GetModuleUpgradeRefusal(shop, 0)), "MODULE_AT_TOP_LEVEL");
    shop.moduleLevelIndexArray[0] = -1;

    // Read before the upgrade starts. The level given is the current one, so -1 asks for the step
    // from nothing to level index 0.
    const double price = m.GetConstructionPriceUpgrade(SHOP, 0, -1);
    const float seconds = m.GetConstructionTimeUpgrade(SHOP, 0, -1);
    const double beforeUpgrade = m.currentMoney;
    ASSERT_TRUE(m.StartModuleUpgrade(shop, 0));
    EXPECT_EQ(m.currentMoney, beforeUpgrade - price);
    EXPECT_EQ(shop.moduleBeingUpgradedIndex, 0);
    EXPECT_FALSE(shop.CanCharacterJoinQueue()) << "closed while upgrading";
    EXPECT_EQ(ReasonOf(m.GetModuleUpgradeRefusal(shop, 0)), "UPGRADE_RUNNING");
    // The cast drops any fraction, so this relies on the upgrade taking a whole number of seconds.
    t.AdvanceSeconds(static_cast<int>(seconds));
    EXPECT_EQ(shop.moduleLevelIndexArray[0], 0);
    EXPECT_EQ(shop.moduleBeingUpgradedIndex, -1);
    // The sum counts levels and not indexes: index 0 is one level bought, and -1 adds nothing.
    EXPECT_EQ(shop.currentModuleLevelsSum, 1);
    EXPECT_TRUE(shop.CanCharacterJoinQueue());
}

TEST(TowerConstruction, LongUpgradesLeaveANoticeWhenTheyFinish) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 0);
    t.AdvanceSeconds(120);
    // The first level whose upgrade takes 300 s or more, and the one before it.
    int longLevel = -1;
    // Begins at -1, the step to the first level, and stops at the first step that takes 300 s or
    // more.
    while (m.GetConstructionTimeUpgrade(SHOP, 0, longLevel) < 300.0f) {
        ++longLevel;
    }
    // If the very first step were long, longLevel would stay -1 and the loop below would begin at
    // -2, which is no level.
    ASSERT_GE(longLevel, 0) << "the fixture's shop module needs a short and a long level";
    for (const int level : {longLevel - 1, longLevel}) {
        // Cleared in each round, so that a notice found later belongs to this upgrade.
        m.Presentation().pendingNotifyModuleUpgradeFinished.reset();
        shop.moduleLevelIndexArray[0] = level;
        ASSERT_TRUE(m.StartModuleUpgrade(shop, 0));
        // One second more than the truncated time, so a fraction cannot leave the upgrade
        // unfinished.
        t.AdvanceSeconds(static_cast<int>(m.GetConstructionTimeUpgrade(SHOP, 0, level)) + 1);
        ASSERT_EQ(shop.moduleLevelIndexArray[0], level + 1);
        EXPECT_EQ(m.Presentation().pendingNotifyModuleUpgradeFinished.has_value(), level == longLevel)
            << "level " << level;
        if (level == longLevel) {
            EXPECT_EQ(m.Presentation().pendingNotifyModuleUpgradeFinished->buildingId, shop.buildingId);
            EXPECT_EQ(m.Presentation().pendingNotifyModuleUpgradeFinished->moduleIndex, 0);
        }
    }
}

TEST(TowerConstruction, WholeFloorUpgradeStartsEverySameBuildingWhileTheMoneyLasts) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    for (int i = 0; i < 4; ++i) {
        PlaceOrFail(m, SHOP, g + 1, i * 2);
    }
    PlaceOrFail(m, OFFICE, g + 1, 10);
    // Long enough for all of them: the fourth shop, at 15 % growth, takes longest with 138 s.
    t.AdvanceSeconds(200);
    // Five buildings stand on the floor, but the office has another code and is not counted.
    EXPECT_EQ(m.GetCountOfPossibleUpgradesOnFloor(g + 1, SHOP, 0, -1), 4);
    const double price = m.GetConstructionPriceUpgrade(SHOP, 0, -1);
    // Enough for three upgrades with 1 left over, so the fourth shop is the one that goes without.
    // The call returns how many it started, and the money may not go below zero.
    m.currentMoney = price * 3 + 1.0;
    EXPECT_EQ(m.StartModuleUpgradeOnFloor(g + 1, SHOP, 0, -1), 3);
    EXPECT_NEAR(m.currentMoney, 1.0, 1e-6);
    EXPECT_EQ(m.GetCountOfPossibleUpgradesOnFloor(g + 1, SHOP, 0, -1), 4)
        << "counted regardless of upgrades running";
}

TEST(TowerConstruction, CancelRefundsNeverExceedThePricePaid) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    // With one shop standing, the next costs 25,000 × 1.05 = 26,250 and takes 126 s.
    PlaceOrFail(m, SHOP, g + 1, 0);  // another shop, so the price of the next is above the base
    const double before = m.currentMoney;
    const double paid = m.GetConstructionPriceNewBuildingOfTemplate(SHOP);
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 4);
    t.AdvanceSeconds(20);
    // A cancel within the first 30 s gives back everything, and 20 s have passed.
    EXPECT_DOUBLE_EQ(m.GetCurrentConstructionRefundValue(shop, true), 1.0);
    ASSERT_TRUE(m.CancelBuildingConstructionAndRevertMoney(shop));
    EXPECT_DOUBLE_EQ(m.currentMoney, before) << "cancelled in its first 30 s: exactly what it cost";
    t.Frame();  // the freed tiles get their placeholders back

    // Cancelled halfway after more than 30 s: 75 % of what it cost.
    const double paidAgain = m.GetConstructionPriceNewBuildingOfTemplate(SHOP);
    // The cancelled shop no longer counts towards the growth, so the price is back to that of a
    // second shop.
    EXPECT_DOUBLE_EQ(paidAgain, paid);
    TowerBuildingBaseRaw& again = PlaceOrFail(m, SHOP, g + 1, 4);
    const double afterPaying = m.currentMoney;
    // Half of 126 s and past the first 30, so the refund is 0.75 × 26,250 = 19,687.50. It is taken
    // from the price paid, which includes the growth.
    t.AdvanceSeconds(63);  // 63 of 126 s
    EXPECT_DOUBLE_EQ(m.GetCurrentConstructionRefundValue(again, true), 0.75);
    ASSERT_TRUE(m.CancelBuildingConstructionAndRevertMoney(again));
    EXPECT_DOUBLE_EQ(m.currentMoney, afterPaying + 0.75 * paid);
    t.Frame();
    EXPECT_TRUE(m.GetFloor(g + 1)
                    ->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 4)
                    ->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE));
    // The frame has just put placeholders back, so the id given out last belongs to one of them.
    EXPECT_FALSE(m.CancelBuildingConstructionAndRevertMoney(*m.GetBuildingById(m.lastUsedBuildingId)))
        << "a placeholder has nothing to cancel";
}

TEST(TowerConstruction, CancelledUpgradeKeepsItsLevelAndReopensTheBuilding) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 0);
    t.AdvanceSeconds(120);
    const double before = m.currentMoney;
    ASSERT_TRUE(m.StartModuleUpgrade(shop, 0));
    // Five seconds is still within the time in which a cancel returns the full price.
    t.AdvanceSeconds(5);
    ASSERT_TRUE(m.CancelModuleUpgradeAndRevertMoney(shop));
    EXPECT_DOUBLE_EQ(m.currentMoney, before);
    EXPECT_EQ(shop.moduleLevelIndexArray[0], -1);
    EXPECT_EQ(shop.moduleBeingUpgradedIndex, -1);
    EXPECT_FALSE(shop.IsBuildingOrUpgradingModule());
    EXPECT_TRUE(shop.CanCharacterJoinQueue()) << "the building takes visitors again";
    // No upgrade is running any more, so a second cancel is refused and cannot pay the refund
    // twice.
    EXPECT_FALSE(m.CancelModuleUpgradeAndRevertMoney(shop));
}

TEST(TowerConstruction, SellingReturnsHalfOfPriceAndModuleLevels) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& office = PlaceOrFail(m, OFFICE, g + 1, 0);
    EXPECT_FALSE(m.SellBuilding(office)) << "not while under construction";
    TowerBuildingBaseRaw* placeholder =
        m.GetFloor(g + 1)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 5);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(m.SellBuilding(*placeholder)) << "tile pieces are not for sale";
    // A refused sale must leave the piece where it is, and the same object is expected on the
    // tile.
    EXPECT_EQ(m.GetFloor(g + 1)->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 5),
              placeholder);
    t.AdvanceSeconds(60);
    // Written directly in place of four paid upgrades. Module 0 at index 2 stands for the steps
    // from -1, 0 and 1, module 1 at index 0 for the single step from -1, and the last slot adds
    // nothing.
    office.moduleLevelIndexArray = {2, 0, -1};
    const double expected =
        0.5 * (15'000.0 + m.GetConstructionPriceUpgrade(OFFICE, 0, -1) +
               m.GetConstructionPriceUpgrade(OFFICE, 0, 0) + m.GetConstructionPriceUpgrade(OFFICE, 0, 1) +
               m.GetConstructionPriceUpgrade(OFFICE, 1, -1));
    EXPECT_DOUBLE_EQ(m.GetBuildingSellPrice(office), expected);
    const double before = m.currentMoney;
    // Kept because the office is looked up once more after it has been sold.
    const int id = office.buildingId;
    ASSERT_TRUE(m.SellBuilding(office));
    EXPECT_DOUBLE_EQ(m.currentMoney, before + expected);
    // The sold building is gone from the lookup at once, without waiting for a frame; the
    // placeholders come back only with the frame below.
    EXPECT_EQ(m.GetBuildingById(id), nullptr);
    t.Frame();
    EXPECT_TRUE(m.GetFloor(g + 1)
                    ->GetBuildingOnTile(TowerBuildingLayerType::LAYER_0_BUILDINGS, 0)
                    ->IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE));
}

TEST(TowerConstruction, FinishingSoonerWithGems) {
    // Up to 180 s costs no gems. The values fit one gem for each started 2,100 s beyond that:
    // (5,000 - 180) / 2,100 is about 2.3, so 3 gems.
    EXPECT_EQ(TowerCurrentMatch::GetFinishNowGemsPrice(180.0f), 0);
    EXPECT_EQ(TowerCurrentMatch::GetFinishNowGemsPrice(181.0f), 1);
    EXPECT_EQ(TowerCurrentMatch::GetFinishNowGemsPrice(5'000.0f), 3);

    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& shop = PlaceOrFail(m, SHOP, g + 1, 0);
    shop.baseConstructionTimeLeftSecs = 5'000.0f;
    EXPECT_FALSE(m.AccelerateBuildingWithGems(shop)) << "no gems";
    // Being short of gems also asks for the shop panel to be shown, besides refusing.
    EXPECT_TRUE(t.game->isPendingShowShopPanel);

    TowerPrefsManager& prefs = t.game->PrefsManager();
    prefs.IncreasePremiumCurrency(1, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    ASSERT_TRUE(m.AccelerateBuildingWithGems(shop));
    EXPECT_EQ(prefs.GetPremiumCurrency(), 0) << "the one gem held is spent, never more";
    // Finishing would take three gems, but one is enough to begin: it takes 2,100 s off, and 5,000
    // becomes 2,900.
    EXPECT_FLOAT_EQ(shop.baseConstructionTimeLeftSecs, 2'900.0f);

    prefs.IncreasePremiumCurrency(5, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    shop.baseConstructionTimeLeftSecs = 181.0f;
    ASSERT_TRUE(m.AccelerateBuildingWithGems(shop));
    EXPECT_EQ(prefs.GetPremiumCurrency(), 4);
    // One gem covers 181 s, so four of the five stay. Half a second is left, and the building
    // finishes in the next tick and not inside the call.
    EXPECT_FLOAT_EQ(shop.baseConstructionTimeLeftSecs, 0.5f);
    t.AdvanceSeconds(1);
    EXPECT_FALSE(shop.IsUnderBaseConstruction());
    shop.baseConstructionTimeLeftSecs = 0.0f;
    EXPECT_FALSE(m.AccelerateBuildingWithGems(shop)) << "nothing left to speed up";
    EXPECT_EQ(prefs.GetPremiumCurrency(), 4);
    const auto names = t.analytics.AppEventNames();
    // The two successful calls are counted; the refusals for lack of gems and for lack of time
    // left add no event.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ACCELERATE_BUILDING_USING_GEMS"), 2);
}

TEST(TowerConstruction, UnlocksByFloorsAndByBuildingCount) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 1);
    const int g = m.GroundFloorIndex();
    // Brings the unlocks up to date with the single floor above ground before anything is asked.
    m.RecalculateBuildingUnlocks();
    EXPECT_FALSE(m.IsBuildingTypeUnlocked(TowerConstants::BUILD_CAFE_MEDIUM))
        << "needs 2 floors above ground";
    EXPECT_TRUE(m.IsBuildingTypeUnlocked(SHOP)) << "no rule: always unlocked";
    EXPECT_EQ(
        m.CheckIfCanBuildBuilding(TowerConstants::BUILD_CAFE_MEDIUM, {g + 1, 0}).GetGhostBuildInvalidReason(),
        TowerGhostBuildInvalidReason::BUILDING_STILL_LOCKED);

    m.StartFloorConstruction(g + 2, true);
    t.AdvanceSeconds(3);  // the finished pieces ask for a recalculation a second later
    // The recalculation is delayed, so the clock has to move on and one more frame has to run
    // before the unlock shows.
    t.clock.Advance(1.0);
    t.Frame();
    EXPECT_TRUE(m.IsBuildingTypeUnlocked(TowerConstants::BUILD_CAFE_MEDIUM));
    // The empty default makes a missing notice fail the comparison, where reading an empty
    // optional directly would be undefined.
    EXPECT_EQ(m.Presentation().pendingNotifyBuildingUnlocked.value_or(""), TowerConstants::BUILD_CAFE_MEDIUM);

    EXPECT_FALSE(m.IsBuildingTypeUnlocked(TowerConstants::BUILD_RESTAURANT_SIMPLE))
        << "needs two finished cafés";
    PlaceOrFail(m, TowerConstants::BUILD_CAFE_MEDIUM, g + 1, 0);
    PlaceOrFail(m, TowerConstants::BUILD_CAFE_MEDIUM, g + 1, 3);
    // Recalculated by hand to show that two cafés under construction do not satisfy the rule, and
    // not merely that nobody has looked yet.
    m.RecalculateBuildingUnlocks();
    EXPECT_FALSE(m.IsBuildingTypeUnlocked(TowerConstants::BUILD_RESTAURANT_SIMPLE))
        << "still under construction";
    // No recalculation is asked for here; the finished cafés bring it about themselves.
    t.AdvanceSeconds(200);
    EXPECT_TRUE(m.IsBuildingTypeUnlocked(TowerConstants::BUILD_RESTAURANT_SIMPLE));

    // A restarted tower locks everything again.
    TowerCurrentMatch& fresh = t.StartNewMatch();
    EXPECT_FALSE(fresh.IsBuildingTypeUnlocked(TowerConstants::BUILD_CAFE_MEDIUM));
}

TEST(TowerConstruction, EarlyUnlockForGems) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // The floors are started one after the other, with time for each to finish before the next one
    // goes on top.
    m.StartFloorConstruction(m.GroundFloorIndex(), true);
    t.AdvanceSeconds(2);
    m.StartFloorConstruction(m.GroundFloorIndex() + 1, true);
    t.AdvanceSeconds(2);
    const std::string_view hotel = TowerConstants::BUILD_HOTEL_SMALL;  // 3 floors above ground
    // Two floors missing, and the next floor is quick: 3 × 2 + 0 + 1.
    EXPECT_EQ(m.GetGemsPriceUnlockBuildingPrice(hotel), 7);
    EXPECT_EQ(m.GetGemsPriceUnlockBuildingPrice(SHOP), 0) << "no rule";
    TowerPrefsManager& prefs = t.game->PrefsManager();
    // Six gems are one short of the price of 7. The single gem added afterwards makes it exact and
    // leaves 0.
    prefs.IncreasePremiumCurrency(6, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    EXPECT_FALSE(m.UnlockBuildingWithGems(hotel));
    EXPECT_EQ(prefs.GetPremiumCurrency(), 6) << "too few gems: nothing spent";
    prefs.IncreasePremiumCurrency(1, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    ASSERT_TRUE(m.UnlockBuildingWithGems(hotel));
    EXPECT_EQ(prefs.GetPremiumCurrency(), 0);
    // The purchase is only recorded at first; the unlock itself follows once the match has ticked.
    EXPECT_FALSE(m.IsBuildingTypeUnlocked(hotel)) << "unlocked at the end of the next frame that ticks";
    t.AdvanceSeconds(1);
    EXPECT_TRUE(m.IsBuildingTypeUnlocked(hotel));
    // The purchase is kept by code in a list of its own, and this one entry shows that the refused
    // attempt did not add to it.
    EXPECT_EQ(m.purchasedUnlockedBuildings, std::vector<std::string>{std::string(hotel)});
    EXPECT_FALSE(m.UnlockBuildingWithGems(hotel)) << "already unlocked";
    EXPECT_LT(t.clock.GetRealtimeSinceStartup(), 10.0f) << "bought in the game's first seconds";
}

TEST(TowerConstruction, SpendingTakesAPositivePriceOnly) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    EXPECT_TRUE(m.SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_NEW_BUILDING, 1'000.0));
    // The match starts with 2,500,000, so 2,499,000 remain and the 3,000,000 asked for next cannot
    // be paid.
    EXPECT_EQ(m.currentMoney, 2'499'000.0);
    EXPECT_FALSE(m.SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_NEW_BUILDING, 3'000'000.0));
    // Too little money is an ordinary refusal, but a negative price is an error, as subtracting it
    // would add money.
    EXPECT_THROW(m.SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_NEW_BUILDING, -5.0), TowerError);
}
