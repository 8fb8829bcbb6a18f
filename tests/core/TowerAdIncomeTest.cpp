/*
 * Follows ad income from its growth to its payout in a simulated match. Once a billboard is
 * finished, advancing the test game adds money to the banner and native amounts in 20-second
 * blocks, each up to its own limit. The collect actions then pay the amounts out, provided they
 * have reached a fifth of the limit. Several tests write the amounts straight into the
 * notification state, to stand just below a threshold without playing up to it.
 */
#include <gtest/gtest.h>

#include "base/TowerConstants.h"
#include "core/TowerCollectBannerIncomeAction.h"
#include "core/TowerCollectNativeIncomeAction.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;

// A finished billboard on the floor (billboards stand at least ten floors apart).
TowerBuildingBaseRaw& Billboard(TowerTestGame& t, TowerCurrentMatch& m, int floor) {
    if (!m.TryPlaceBuilding(C::BUILD_BILLBOARD, {floor, 10})) {
        throw TowerError("billboard refused");
    }
    // Must be read right after placing, while the last used id is still that of the new billboard.
    TowerBuildingBaseRaw& billboard = *m.GetBuildingById(m.lastUsedBuildingId);
    // Half a second of building time is left, so the one second advanced below finishes it.
    billboard.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    return billboard;
}

}  // namespace

TEST(TowerAdIncome, BlocksComeEvery20SecondsOnlyWithAFinishedBillboardAndStopAtTheLimit) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const TowerMatchAdIncome& ads = m.AdIncome();
    t.AdvanceSeconds(60);
    EXPECT_EQ(ads.GetCurrentBannerAccumIncome(), 0.0) << "no billboard, no ad income";
    EXPECT_EQ(ads.GetCurrentNativeAccumIncome(), 0.0);
    Billboard(t, m, m.unlockedFloorIndexMax);
    // No day earned yet: 30,000 a day for both, times 1 for one billboard without bonuses.
    EXPECT_NEAR(ads.GetBannerIncomeLimit(), 30'000.0, 1e-6);
    EXPECT_NEAR(ads.GetNativeIncomeLimit(), 30'000.0, 1e-6);
    // Income may already have come in while the billboard was being finished, so growth is
    // measured from here and not from zero.
    const double banner = ads.GetCurrentBannerAccumIncome();
    const double native = ads.GetCurrentNativeAccumIncome();
    t.AdvanceSeconds(200);
    // A block is the limit times 20 / 3,600, here 30,000 * 20 / 3,600 = 166.67, so 200 seconds
    // bring 1,666.67.
    EXPECT_NEAR(ads.GetCurrentBannerAccumIncome() - banner, 10 * 30'000.0 * 20 / 3'600, 1e-6) << "ten blocks";
    EXPECT_NEAR(ads.GetCurrentNativeAccumIncome() - native, 10 * 30'000.0 * 20 / 3'600, 1e-6);
    EXPECT_TRUE(m.Notifications().isBannerToggleEnabled);

    // Only 10 short of the limit, while the next block is worth 166.67, so the sum has to be cut
    // off at 30,000.
    m.Notifications().bannerAccumulatedMoneyIncome = 29'990.0;
    t.AdvanceSeconds(20);
    EXPECT_DOUBLE_EQ(ads.GetCurrentBannerAccumIncome(), ads.GetBannerIncomeLimit()) << "capped at the limit";
    EXPECT_TRUE(ads.IsBannerAccumIncomeFull());
    EXPECT_FALSE(m.Notifications().isBannerToggleEnabled) << "a full banner stops";
    t.AdvanceSeconds(100);
    EXPECT_DOUBLE_EQ(ads.GetCurrentBannerAccumIncome(), ads.GetBannerIncomeLimit());
}

TEST(TowerAdIncome, CollectingSplitsTheMoneyOverTheBillboardsPaysWholeGemsAndNothingTwice) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(12);
    const int g = m.GroundFloorIndex();
    // Floors g + 1 and g + 12 are eleven apart, which satisfies the spacing between billboards and
    // explains the twelve free floors.
    TowerBuildingBaseRaw& low = Billboard(t, m, g + 1);
    TowerBuildingBaseRaw& high = Billboard(t, m, g + 12);
    // Check returns the refusal, if there is one, so a true result means the action is not
    // allowed.
    EXPECT_TRUE(TowerCollectBannerIncomeAction{}.Check(m)) << "nothing yet";
    TowerMatchNotificationState& s = m.Notifications();
    s.bannerAccumulatedMoneyIncome = 0.1 * m.AdIncome().GetBannerIncomeLimit();
    const TowerActionCheck below = TowerCollectBannerIncomeAction{}.Check(m);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->reason, TowerActionRefusalReason::INCOME_BELOW_COLLECT_SHARE)
        << "a fifth of the limit first";

    s.bannerAccumulatedMoneyIncome = 10'000.0;
    // Only whole gems are paid: 2.75 gives 2 and leaves 0.75. The toggle is switched off by hand
    // so that the test can see collecting switch it on.
    s.bannerAccumulatedGemIncome = 2.75f;
    s.isBannerToggleEnabled = false;
    // Balances are read after the billboards were placed and just before the action, so the
    // differences below are the action's alone.
    const double money = m.currentMoney;
    const int gems = t.game->PrefsManager().GetPremiumCurrency();
    const double lowBefore = low.totalRevenueEarned;
    const double highBefore = high.totalRevenueEarned;
    const TowerActionOutcome collected = TowerRunAction(TowerCollectBannerIncomeAction{}, m);
    ASSERT_TRUE(collected.IsDone());
    EXPECT_DOUBLE_EQ(collected.result.money, 10'000.0);
    EXPECT_EQ(collected.result.gems, 2);
    EXPECT_DOUBLE_EQ(m.currentMoney, money + 10'000.0);
    EXPECT_DOUBLE_EQ(low.totalRevenueEarned - lowBefore, 5'000.0) << "an equal share each";
    EXPECT_DOUBLE_EQ(high.totalRevenueEarned - highBefore, 5'000.0);
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), gems + 2);
    EXPECT_FLOAT_EQ(s.bannerAccumulatedGemIncome, 0.75f) << "the part of a gem stays";
    EXPECT_TRUE(s.isBannerToggleEnabled) << "collecting switches the banner back on";
    EXPECT_TRUE(TowerCollectBannerIncomeAction{}.Check(m)) << "nothing collected twice";
}

TEST(TowerAdIncome, WithoutBillboardsAdMoneyIsTheTowersOwn) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
    const double money = m.currentMoney;
    // With no billboard there is nothing to divide by, so the whole amount must still reach the
    // match's money.
    m.AdIncome().GiveBillboardRevenue(1'234.0);
    EXPECT_DOUBLE_EQ(m.currentMoney, money + 1'234.0);
}

// With a large modifier the native income grew only to the bare daily value while its button waited
// for a fifth of the modified one: one limit serves both now.
TEST(TowerAdIncome, NativeIncomeGrowsToTheModifiedLimitItsButtonAsksAFifthOf) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    Billboard(t, m, m.unlockedFloorIndexMax);
    m.numRestarts = 20;  // the restart factor alone is 9
    const TowerMatchAdIncome& ads = m.AdIncome();
    EXPECT_NEAR(ads.GetBillboardTotalIncomeModifier(true), 9.0f, 1e-4);
    // 30,000 a day times the factor 9. The factor is a float, hence the wide tolerance.
    EXPECT_NEAR(ads.GetNativeIncomeLimit(), 270'000.0, 0.1);
    m.Notifications().nativeAccumulatedMoneyIncome = 30'000.0;
    t.AdvanceSeconds(20);
    EXPECT_GT(ads.GetCurrentNativeAccumIncome(), 30'000.0) << "past the bare daily value";
    // The button asks for a fifth of 270,000, which is 54,000. One block at this limit is 270,000
    // * 20 / 3,600 = 1,500, so 53,000 is refused now and 54,500 is enough after 20 seconds. A
    // block at the bare daily value, 166.67, would not get there.
    m.Notifications().nativeAccumulatedMoneyIncome = 53'000.0;
    EXPECT_TRUE(TowerCollectNativeIncomeAction{}.Check(m));
    t.AdvanceSeconds(20);
    EXPECT_TRUE(ads.IsBillboardNativeAccumIncomeAbove20Percent());
    EXPECT_FALSE(TowerCollectNativeIncomeAction{}.Check(m)) << "the button shows and works";
    // One short of the limit, so the next block must stop exactly on it and raise the flag that
    // collecting clears.
    m.Notifications().nativeAccumulatedMoneyIncome = 269'999.0;
    t.AdvanceSeconds(20);
    EXPECT_NEAR(ads.GetCurrentNativeAccumIncome(), ads.GetNativeIncomeLimit(), 1e-6);
    EXPECT_TRUE(m.Notifications().isNativeIncomeAtLimit);
    const TowerActionOutcome collected = TowerRunAction(TowerCollectNativeIncomeAction{}, m);
    ASSERT_TRUE(collected.IsDone());
    EXPECT_FALSE(m.Notifications().isNativeIncomeAtLimit);
    EXPECT_EQ(ads.GetCurrentNativeAccumIncome(), 0.0);
}

TEST(TowerAdIncome, NoIncomeWhileCatchingUp) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    Billboard(t, m, m.unlockedFloorIndexMax);
    t.AdvanceSeconds(40);
    const double banner = m.AdIncome().GetCurrentBannerAccumIncome();
    const double native = m.AdIncome().GetCurrentNativeAccumIncome();
    ASSERT_GT(banner, 0.0);
    // Back after five hours on a slow device: a second of real time per frame, so the 20 s checks come
    // due many times while the match catches up.
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddWholeSeconds(5 * 3'600));
    int framesCatchingUp = 0;
    do {
        t.clock.Advance(1.0);
        t.Frame();
        // Only frames spent catching up are counted and compared, since income may grow again as
        // soon as the pause ends. The frame limit in the loop's condition keeps a match that never
        // catches up from hanging the test.
        framesCatchingUp += m.Clock().isGamePausedDueToSimulation ? 1 : 0;
        if (m.Clock().isGamePausedDueToSimulation) {
            ASSERT_DOUBLE_EQ(m.AdIncome().GetCurrentBannerAccumIncome(), banner) << "an absence earns none";
            ASSERT_DOUBLE_EQ(m.AdIncome().GetCurrentNativeAccumIncome(), native);
        }
    } while (m.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f && framesCatchingUp < 10'000);
    // At one second per frame, more than 40 frames span at least two of the 20-second checks, so
    // the unchanged amounts above mean something.
    EXPECT_GT(framesCatchingUp, 40);
    t.AdvanceSeconds(20);
    EXPECT_GT(m.AdIncome().GetCurrentBannerAccumIncome(), banner) << "earning again once caught up";
}
