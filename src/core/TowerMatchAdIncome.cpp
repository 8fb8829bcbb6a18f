/*
 * Grows two separate ad incomes in blocks of real time and pays them out when collected.
 * UpdateIncomeBlocks runs a timer for each and passes a due block to the matching Increment
 * method, which adds a fraction of the income's limit to accumulators in the match's notification
 * state. The limits are worked out afresh on each call from the last complete day's revenue and
 * the present billboards, so they move as the tower changes. The Collect methods empty the
 * accumulators, sending gems to the prefs manager and money through GiveBillboardRevenue.
 */
#include "core/TowerMatchAdIncome.h"

#include <algorithm>
#include <cmath>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Inner = TowerBuildingInnerMechanicsType;

constexpr double BANNER_MINIMUM_REVENUE_PER_SIMDAY = 30'000.0;
constexpr double BANNER_DAILY_REVENUE_FACTOR_OF_DAILY_REVENUE = 1.0;
constexpr int BANNER_DAILY_GEM_INCOME = 4;
constexpr double BILLBOARD_NATIVE_MINIMUM_REVENUE_PER_SIMDAY = 30'000.0;
constexpr double BILLBOARD_NATIVE_DAILY_REVENUE_FACTOR_OF_DAILY_REVENUE = 0.5;
constexpr int BILLBOARD_NATIVE_DAILY_GEM_INCOME = 2;
constexpr float BILLBOARD_BASE_MODIFIER = 0.8f;
constexpr float EXTRA_AD_REVENUE_PER_BILLBOARD = 0.2f;
// An income day is one real hour: a 20 s block is 1/180 of it, so 180 blocks fill a limit that
// stays the same.
constexpr double SECONDS_PER_INCOME_DAY = 3'600.0;
constexpr float PERCENT = 100.0f;
// A frame whose backlog is above this catches up (the clock's pace limit).
constexpr float CATCHING_UP_BACKLOG_SECONDS =
    static_cast<float>(TowerConstants::SIMULATION_MAX_SECONDS_PER_UPDATE);

}  // namespace

// Both timers start at the present time, so the first blocks fall due 20 s after construction. The
// native timer copies the banner's, which works because the members are declared in that order.
TowerMatchAdIncome::TowerMatchAdIncome(TowerCurrentMatch& m)
    : match(m),
      lastCheckBannerIncomeTime(m.GetGame().Platform().realTime.GetRealtimeSinceStartup()),
      lastCheckNativeAdIncomeTime(lastCheckBannerIncomeTime) {}

bool TowerMatchAdIncome::IsCatchingUp() const {
    // The clock's own flag is the previous frame's; the first frame after an absence already sees the
    // backlog on the device clock.
    const TowerMatchClock& clock = match.Clock();
    if (clock.isGamePausedDueToSimulation) {
        return true;
    }
    const TowerDateTime now = match.GetGame().Platform().localClock.GetLocalNow();
    return now.SecondsSince(clock.lastProcessedDateTime) > CATCHING_UP_BACKLOG_SECONDS;
}

bool TowerMatchAdIncome::HasFinishedBillboard() const {
    for (const TowerBuildingBaseRaw* b :
         match.BuildingsCache().GetAllBuildingsOfInner(Inner::INNER_BILLBOARD)) {
        // A billboard with a module upgrade running does not count here, while
        // GetBillboardTotalIncomeModifier leaves out only deleted ones and those under base
        // construction.
        if (!b->Deleted() && !b->IsBuildingOrUpgradingModule()) {
            return true;
        }
    }
    return false;
}

void TowerMatchAdIncome::UpdateIncomeBlocks() {
    const float now = match.GetGame().Platform().realTime.GetRealtimeSinceStartup();
    const auto block = static_cast<float>(INCOME_BLOCK_REAL_SECONDS);
    const bool isEarning = !IsCatchingUp() && HasFinishedBillboard();
    if (now - lastCheckBannerIncomeTime >= block) {
        // The timer restarts even if the block earns nothing, so blocks missed while hidden or
        // catching up are not made up later. It is set to now, not moved on by 20 s: a frame 65 s
        // after the last block gives one block, not three.
        lastCheckBannerIncomeTime = now;
        TowerPorts& ports = match.GetGame().Ports();
        // The toggle is what stops a full banner: IncrementBannerIncomeBlock turns it off at the
        // limit and collecting turns it on again.
        const bool isBannerShown = match.isMatchLive && !ports.tutorial.IsTutorialEnabled() &&
                                   match.Notifications().isBannerToggleEnabled &&
                                   ports.ads.IsBannerVisibleNow();
        if (isEarning && isBannerShown) {
            IncrementBannerIncomeBlock(INCOME_BLOCK_REAL_SECONDS);
        }
    }
    if (now - lastCheckNativeAdIncomeTime >= block) {
        lastCheckNativeAdIncomeTime = now;
        // No toggle or visibility test is needed here, because GetBillboardTotalIncomeModifier
        // counts only billboards that show an advert.
        if (isEarning) {
            IncrementNativeIncomeBlock(INCOME_BLOCK_REAL_SECONDS);
        }
    }
}

void TowerMatchAdIncome::IncrementBannerIncomeBlock(int totalRealTimeElapsedSeconds) {
    TowerMatchNotificationState& s = match.Notifications();
    const double limit = GetBannerIncomeLimit();
    if (s.bannerAccumulatedMoneyIncome < limit) {
        // The divisor is a double, so this is no integer division. With a limit of 30,000 a 20 s
        // block adds about 166.67 money and 0.022 gems.
        const double share = totalRealTimeElapsedSeconds / SECONDS_PER_INCOME_DAY;
        s.bannerAccumulatedMoneyIncome += limit * share;
        // Gems grow only while the money is below its limit, so filling up from empty at a steady
        // limit earns about four.
        s.bannerAccumulatedGemIncome += static_cast<float>(BANNER_DAILY_GEM_INCOME * share);
        if (s.bannerAccumulatedMoneyIncome >= limit) {
            s.bannerAccumulatedMoneyIncome = limit;
            s.isBannerToggleEnabled = false;
        }
    } else {
        // The limit can drop below what is already stored, say 40,000 against a new limit of
        // 30,000. The stored money is kept and only growth stops.
        s.isBannerToggleEnabled = false;
    }
}

void TowerMatchAdIncome::IncrementNativeIncomeBlock(int totalRealTimeElapsedSeconds) {
    TowerMatchNotificationState& s = match.Notifications();
    // One limit for growing and for the collect button (both with the modifier): with the bare daily
    // value as the cap, a modifier above 5 left the income stuck below the button's 20 %.
    const double limit = GetNativeIncomeLimit();
    if (s.nativeAccumulatedMoneyIncome < limit) {
        const double share = totalRealTimeElapsedSeconds / SECONDS_PER_INCOME_DAY;
        s.nativeAccumulatedMoneyIncome += limit * share;
        s.nativeAccumulatedGemIncome += static_cast<float>(BILLBOARD_NATIVE_DAILY_GEM_INCOME * share);
        // Set again with each block, so the flag clears by itself when the limit has risen above
        // the stored money.
        s.isNativeIncomeAtLimit = s.nativeAccumulatedMoneyIncome >= limit;
        if (s.isNativeIncomeAtLimit) {
            s.nativeAccumulatedMoneyIncome = limit;
        }
    } else {
        s.isNativeIncomeAtLimit = true;
    }
}

float TowerMatchAdIncome::GetTowerBillboardBonusFactor() const {
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    const bool applies = def.templateBonusType == TowerOverallBonusType::EXTRA_REVENUE_BILLBOARD ||
                         def.templateBonusType == TowerOverallBonusType::EXTRA_REVENUE_ALL_BUILDINGS;
    // The bonus counts the first run as one: a value of 10 after two restarts gives 10 × 3
    // percent, a factor of 1.3.
    return applies ? 1.0f + static_cast<float>(def.templateBonusValue * (match.numRestarts + 1)) / PERCENT
                   : 1.0f;
}

float TowerMatchAdIncome::GetRestartBonusFactor() const {
    return 1.0f + static_cast<float>(match.numRestarts * TowerConstants::TOWER_RESTART_INCOME_BONUS_PERCENT) /
                      PERCENT;
}

float TowerMatchAdIncome::GetBillboardTotalIncomeModifier(bool isNativeAd) const {
    int billboards = 0;
    int incomeBonusPercent = 0;
    ITowerAdsPort& ads = match.GetGame().Ports().ads;
    for (const TowerBuildingBaseRaw* b :
         match.BuildingsCache().GetAllBuildingsOfInner(Inner::INNER_BILLBOARD)) {
        if (b->Deleted() || b->IsUnderBaseConstruction()) {
            continue;
        }
        // The ads port is asked only for native income; for the banner each standing billboard
        // counts, whatever it shows.
        if (isNativeAd && !ads.IsNativeAdShownOnBillboard(b->buildingId)) {
            continue;
        }
        ++billboards;
        // Percentages are added up over the billboards, not averaged: two with 10 % each raise the
        // whole income by 20 %.
        incomeBonusPercent +=
            b->GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_INCOME);
    }
    // Three billboards give 0.8 + 0.6 = 1.4, and with 20 % income bonus in total 1.68 before the
    // tower and restart bonuses. With no billboard the third factor is still 0.8, so the limit
    // does not fall to zero.
    return GetRestartBonusFactor() * GetTowerBillboardBonusFactor() *
           (BILLBOARD_BASE_MODIFIER + EXTRA_AD_REVENUE_PER_BILLBOARD * static_cast<float>(billboards)) *
           (1.0f + static_cast<float>(incomeBonusPercent) / PERCENT);
}

double TowerMatchAdIncome::GetBaseUnmodifiedBannerMoneyValuePerDay() const {
    const double lastDay = match.MatchReporting().GetTowerLastCompleteSimDayRevenue();
    // A tower without a complete day's revenue, or with a poor one, gets the minimum.
    return std::max(BANNER_MINIMUM_REVENUE_PER_SIMDAY,
                    lastDay * BANNER_DAILY_REVENUE_FACTOR_OF_DAILY_REVENUE);
}

int TowerMatchAdIncome::GetBaseUnmodifiedBannerGemValuePerDay() {
    return BANNER_DAILY_GEM_INCOME;
}

double TowerMatchAdIncome::GetBaseUnmodifiedBillboardNativeMoneyValuePerDay() const {
    const double lastDay = match.MatchReporting().GetTowerLastCompleteSimDayRevenue();
    // Half the day's revenue counts: 100,000 gives 50,000, while 40,000 would give 20,000 and is
    // lifted to 30,000.
    return std::max(BILLBOARD_NATIVE_MINIMUM_REVENUE_PER_SIMDAY,
                    lastDay * BILLBOARD_NATIVE_DAILY_REVENUE_FACTOR_OF_DAILY_REVENUE);
}

int TowerMatchAdIncome::GetBaseUnmodifiedBillboardNativeGemValuePerDay() {
    return BILLBOARD_NATIVE_DAILY_GEM_INCOME;
}

double TowerMatchAdIncome::GetBannerIncomeLimit() const {
    return GetBaseUnmodifiedBannerMoneyValuePerDay() * GetBillboardTotalIncomeModifier(false);
}

double TowerMatchAdIncome::GetNativeIncomeLimit() const {
    return GetBaseUnmodifiedBillboardNativeMoneyValuePerDay() * GetBillboardTotalIncomeModifier(true);
}

bool TowerMatchAdIncome::IsBannerAccumIncomeFull() const {
    // Compared with the limit of this moment, so the answer can change without a new block when a
    // billboard is built or removed.
    return match.Notifications().bannerAccumulatedMoneyIncome >= GetBannerIncomeLimit();
}

bool TowerMatchAdIncome::IsBannerAccumIncomeAbove20Percent() const {
    // With a limit of 30,000 this turns true at 6,000.
    return match.Notifications().bannerAccumulatedMoneyIncome >=
           COLLECT_SHARE_OF_LIMIT * GetBannerIncomeLimit();
}

bool TowerMatchAdIncome::IsBillboardNativeAccumIncomeAbove20Percent() const {
    return match.Notifications().nativeAccumulatedMoneyIncome >=
           COLLECT_SHARE_OF_LIMIT * GetNativeIncomeLimit();
}

double TowerMatchAdIncome::GetCurrentBannerAccumIncome() const {
    return match.Notifications().bannerAccumulatedMoneyIncome;
}

double TowerMatchAdIncome::GetCurrentNativeAccumIncome() const {
    return match.Notifications().nativeAccumulatedMoneyIncome;
}

int TowerMatchAdIncome::GetCurrentBannerAccumGemsInt() const {
    // The cast drops the fraction just as collecting does, so the number shown is the number paid.
    return static_cast<int>(match.Notifications().bannerAccumulatedGemIncome);
}

int TowerMatchAdIncome::GetCurrentNativeAccumGemsInt() const {
    return static_cast<int>(match.Notifications().nativeAccumulatedGemIncome);
}

TowerAdIncomeCollected TowerMatchAdIncome::CollectAccumulatedBannerIncome() {
    TowerMatchNotificationState& s = match.Notifications();
    TowerAdIncomeCollected paid;
    // Only whole gems are paid: 2.7 pays 2 and leaves 0.7 to grow on, and below one gem the
    // fraction stays untouched.
    if (s.bannerAccumulatedGemIncome >= 1.0f) {
        paid.gems = static_cast<int>(s.bannerAccumulatedGemIncome);
        match.GetGame().PrefsManager().IncreasePremiumCurrency(
            paid.gems, TowerPremiumCurrencySourceType::OBTAINED_FROM_BANNER);
        s.bannerAccumulatedGemIncome -= static_cast<float>(paid.gems);
    }
    if (s.bannerAccumulatedMoneyIncome > 0.0) {
        s.isBannerToggleEnabled = true;
        // The amount is copied before the accumulator is cleared, since both the payment and the
        // returned result need it.
        paid.money = s.bannerAccumulatedMoneyIncome;
        s.bannerAccumulatedMoneyIncome = 0.0;
        GiveBillboardRevenue(paid.money);
    }
    return paid;
}

TowerAdIncomeCollected TowerMatchAdIncome::CollectAccumulatedNativeIncome() {
    TowerMatchNotificationState& s = match.Notifications();
    TowerAdIncomeCollected paid;
    if (s.nativeAccumulatedGemIncome >= 1.0f) {
        paid.gems = static_cast<int>(s.nativeAccumulatedGemIncome);
        match.GetGame().PrefsManager().IncreasePremiumCurrency(
            paid.gems, TowerPremiumCurrencySourceType::OBTAINED_FROM_NATIVE_ADS);
        s.nativeAccumulatedGemIncome -= static_cast<float>(paid.gems);
    }
    if (s.nativeAccumulatedMoneyIncome > 0.0) {
        // Cleared together with the money, so the flag does not stay set until the next block.
        s.isNativeIncomeAtLimit = false;
        paid.money = s.nativeAccumulatedMoneyIncome;
        s.nativeAccumulatedMoneyIncome = 0.0;
        GiveBillboardRevenue(paid.money);
    }
    return paid;
}

void TowerMatchAdIncome::GiveBillboardRevenue(double refValue) {
    std::vector<TowerBuildingBaseRaw*> billboards;
    for (TowerBuildingBaseRaw* b : match.BuildingsCache().GetAllBuildingsOfInner(Inner::INNER_BILLBOARD)) {
        // One marked deleted leaves the reports at the next frame; its share would be lost with it.
        if (!b->Deleted()) {
            // The billboards are gathered before paying because each share depends on their final
            // number.
            billboards.push_back(b);
        }
    }
    if (billboards.empty()) {
        // This also keeps the division below from having a zero divisor.
        match.IncreaseCashFromRevenue(refValue, TowerMoneyTransactionType::INCOME_FROM_ADS);
        return;
    }
    // 30,000 over three billboards becomes three bookings of 10,000, each at its own billboard's
    // position.
    const double share = refValue / static_cast<double>(billboards.size());
    for (TowerBuildingBaseRaw* b : billboards) {
        match.IncreaseCashFromRevenue(share, TowerMoneyTransactionType::INCOME_FROM_ADS, *b,
                                      b->positionCoords);
    }
}
